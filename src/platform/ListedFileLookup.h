#pragma once
// "Does this file exist" for one preview run, answered from one read of each
// folder involved instead of one lookup per name. Numbering asks for many
// names that do not exist; asking the kernel for each would fill its cache
// with negative entries and cost far more than the rest of the preview.
//
// A name a folder's read does not hold does not exist; one it holds is asked
// of the disk, so links make no difference. The answer is the one FileExists
// gives, exactly:
// - on file systems that could match a name other than byte for byte (case
//   folding, unknown kinds) every name is asked of the disk;
// - so is every name in a folder that cannot be read;
// - a subfolder of the root that the root's read does not list is not read at
//   all: it holds no files.
// The disk is taken not to change while the run lasts; use one object per run.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/FileExists.h"
#include "platform/FolderIndex.h"

namespace velkaro {

class TListedFileLookup final : public IFileLookup {
 public:
  // root: the folder whose subfolders are known from its own read (F).
  // rootNames, when given, keeps the root's names from one run to the next
  // (see FolderIndex) and must outlive the lookup; listed, when given, is an
  // earlier read of the root (the listing's), taken by the index's rule.
  explicit TListedFileLookup(std::string root = {}, TFolderIndex* rootNames = nullptr,
                             std::shared_ptr<const TFolderSnapshot> listed = nullptr);
  ~TListedFileLookup() override;
  bool FileExists(const std::string& path) const override;
  // False for a subfolder of the root that the root's read does not list.
  bool MayHoldFiles(const std::string& folder) const override;
  // False for the root when its read lists no folder (links and names of
  // unknown type count as ones).
  bool MayHoldFolders(const std::string& folder) const override;

 private:
  struct TFolder {
    TFolderIndex own;              // the read of a folder other than a kept root
    const TFolderIndex* names = nullptr;
    bool askDisk = false;          // the folder could not be read, or matches more than bytes
  };
  // The folder's read, made on the first question about it.
  const TFolder& Folder(std::string_view path) const;
  // Whether dir (ending in the delimiter) is a subfolder of the root that the
  // root's read does not list.
  bool RootLacks(std::string_view dir) const;

  std::string root_;  // ends in the delimiter, or empty
  mutable std::unordered_map<std::string, std::unique_ptr<TFolder>> folders_;
  mutable std::string lastPath_;
  mutable const TFolder* last_ = nullptr;
  TFolderIndex* rootNames_;
  std::shared_ptr<const TFolderSnapshot> listed_;
};

}  // namespace velkaro
