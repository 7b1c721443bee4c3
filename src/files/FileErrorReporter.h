#pragma once
// Where the apply operations send each failure. The error dialog implements it;
// tests record the reports.
#include <string>

namespace velkaro {

class IFileErrorReporter {
 public:
  virtual ~IFileErrorReporter() = default;
  // Stores the text and shows it unless silenced; returns when the user closed it.
  virtual void ReportFileError(const std::string& text) = 0;
  // The silence flag (the dialog's "Show" box: set means do not show).
  virtual bool Silenced() const = 0;
  virtual void SetSilenced(bool silenced) = 0;
};

}  // namespace velkaro
