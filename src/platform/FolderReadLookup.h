#pragma once
// "Does this file exist" for one preview run, answered from one read of each
// folder involved instead of one lookup per name. Numbering asks for many
// names that do not exist; asking the kernel for each would fill its cache
// with negative entries and cost far more than the rest of the preview.
//
// A folder's read keeps a hash of every name. A name not among them does not
// exist; a name among them is asked of the disk, so a hash that two names
// share never makes a difference, and neither do links. The answer is the one
// FileExists gives, exactly:
// - on file systems that could match a name other than byte for byte (case
//   folding, unknown kinds) every name is asked of the disk;
// - so is every name in a folder that cannot be read;
// - a subfolder of the root that the root's read does not list is not read at
//   all: it holds no files.
// The disk is taken not to change while the run lasts; use one object per run.
// What a run read of the root may be kept for the next run (TKeptFolderReads).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FileExists.h"
#include "platform/FolderNames.h"

namespace velkaro {

class TKeptFolderReads;

class TFolderReadLookup final : public IFileLookup {
 public:
  // root: the folder whose subfolders are known from its own read (F).
  // kept, when given, outlives the lookup: the root's reads are taken from it
  // and left in it for the next run. listed, when given, is an earlier read
  // of every name of the root (the listing's); it serves in place of a read
  // of the root under the same rule as a kept read. Both must outlive the
  // lookup.
  explicit TFolderReadLookup(std::string root = {}, TKeptFolderReads* kept = nullptr,
                             const TFolderSnapshot* listed = nullptr);
  ~TFolderReadLookup() override;
  bool FileExists(const std::string& path) const override;
  // False for a subfolder of the root that the root's read does not list.
  bool MayHoldFiles(const std::string& folder) const override;
  // False for the root when its read lists no folder (links and names of
  // unknown type count as ones).
  bool MayHoldFolders(const std::string& folder) const override;

  // The hashes of a folder's names, made once from all of them. It keeps 16
  // bits of each, so a name that is not there is now and then taken for one
  // that is (about one question in 20,000) and asked of the disk; one that is
  // there is never missed. Small enough to stay in the caches: a million
  // names take 4 MiB.
  class THashes {
   public:
    THashes() = default;
    explicit THashes(const std::vector<std::uint64_t>& hashes);
    bool Contains(std::uint64_t hash) const;
    bool Empty() const { return empty_; }

   private:
    std::vector<std::uint16_t> tags_;  // 0 marks an empty slot
    bool empty_ = true;
    std::size_t mask_ = 0;
  };

 private:
  struct TFolder;
  enum class TKind { Files, Folders };
  // Whether a name of that d_type may be one of the kind: a link or an entry
  // of unknown type may be either.
  static bool Counts(unsigned char type, TKind kind);
  TFolder& Folder(std::string_view path) const;
  const TFolder& Read(TFolder& folder, std::string_view path, TKind kind) const;
  // The root's read of that kind from kept_, when it is still right.
  bool TakeKept(TFolder& root, TKind kind) const;
  // The listing's names in place of a read of the root, when still right.
  bool TakeListed(TFolder& root, TKind kind) const;
  void Keep(const TFolder& root, TKind kind) const;
  void StampRoot() const;
  // Whether dir (ending in the delimiter) is a subfolder of the root that the
  // root's read does not list.
  bool RootLacks(std::string_view dir) const;

  std::string root_;  // ends in the delimiter, or empty
  mutable std::unordered_map<std::string, std::unique_ptr<TFolder>> folders_;
  mutable std::string lastPath_;
  mutable TFolder* last_ = nullptr;
  TKeptFolderReads* kept_;
  const TFolderSnapshot* listed_;
  mutable std::optional<TFolderStamp> rootStamp_;  // taken before the root's first read
  mutable bool rootStamped_ = false;
};

// The root's reads, kept from one preview run to the next: a run takes them
// again while the root's stamp shows that no name came or went since just
// before they were made, and had settled then (typing with "Auto Update" runs
// a preview per pause, each asking about the same folder).
class TKeptFolderReads {
 private:
  friend class TFolderReadLookup;
  std::string root_;
  std::optional<TFolderStamp> stamp_;
  std::shared_ptr<const TFolderReadLookup::THashes> files_, folders_;  // null: not kept
};

}  // namespace velkaro
