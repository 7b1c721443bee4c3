#pragma once
// One row of the entry list. It lives here, beside the pipeline that fills its
// columns, so the engine needs nothing from the file layer.
#include <string>

namespace velkaro {

struct TNameEntry {
  std::string CurrentName;   // column "Original": the file's name in the current folder
  std::string NewName;       // column "Neu"
  std::string TargetFolder;  // column "mit Verzeichnis"
  bool Checked = false;      // takes part in preview and apply
  bool Selected = false;     // mirrors the list view's selection
};

}  // namespace velkaro
