#include "platform/FileOps.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string_view>

#include "platform/BeneathFolder.h"
#include "platform/DirHandle.h"
#include "platform/FileOpsCalls.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"

namespace velkaro {

namespace {

// A path as the *at calls take it: relative to Dir unless it is absolute.
struct TPlace {
  int Dir;
  const char* Path;
};

TPlace AtWorkingFolder(const std::string& path) { return {AT_FDCWD, path.c_str()}; }

// The same folder, another name in it.
TPlace Beside(TPlace place, const std::string& path) { return {place.Dir, path.c_str()}; }

// renameat2 with its flags, through the system call where the C library
// lacks the function.
int Renameat2(int sourceDir, const char* source, int targetDir, const char* target, unsigned flags) {
#if defined(RENAME_NOREPLACE)
  return ::renameat2(sourceDir, source, targetDir, target, flags);
#elif defined(SYS_renameat2)
  return static_cast<int>(::syscall(SYS_renameat2, sourceDir, source, targetDir, target, flags));
#else
  errno = ENOSYS;
  return -1;
#endif
}

constexpr unsigned kRenameNoReplace = 1, kRenameExchange = 2;  // the kernel's RENAME_NOREPLACE, RENAME_EXCHANGE

int SystemRenameNoReplace(int sourceDir, const char* source, int targetDir, const char* target) {
  return Renameat2(sourceDir, source, targetDir, target, kRenameNoReplace);
}

int SystemLink(int sourceDir, const char* source, int targetDir, const char* target) {
  return ::linkat(sourceDir, source, targetDir, target, 0);
}
int SystemUnlink(int dir, const char* path) { return ::unlinkat(dir, path, 0); }

int SystemExchange(int firstDir, const char* first, int secondDir, const char* second) {
  return Renameat2(firstDir, first, secondDir, second, kRenameExchange);
}

constexpr TFileOpsCalls kSystemCalls{SystemRenameNoReplace, SystemLink, SystemUnlink, ::renameat, SystemExchange};
TFileOpsCalls calls = kSystemCalls;

// The answers of a file system that does not know the flag (FUSE mounts).
bool FlagUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP; }

// The answers of a file system without hard links (FAT: EPERM).
bool LinksUnsupported(int error) {
  return error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

std::string::size_type NameStart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string FolderOf(std::string_view path, std::string::size_type nameStart) {
  return nameStart == 0 ? std::string(".") : std::string(path.substr(0, nameStart));
}

bool LstatAt(TPlace place, struct stat& st) { return ::fstatat(place.Dir, place.Path, &st, AT_SYMLINK_NOFOLLOW) == 0; }

// Whether two spellings name one directory entry ("dir//a" and "dir/a"): the
// same final name in the same folder. A second hard link of the file does not
// count; it is another entry.
bool SameDirectoryEntry(TPlace source, TPlace target) {
  const std::string_view sourcePath(source.Path), targetPath(target.Path);
  const auto sourceName = NameStart(sourcePath);
  const auto targetName = NameStart(targetPath);
  if (sourcePath.substr(sourceName) != targetPath.substr(targetName)) return false;
  if (sourceName == sourcePath.size()) return false;
  struct stat a, b;
  if (::fstatat(source.Dir, FolderOf(sourcePath, sourceName).c_str(), &a, 0) != 0) return false;
  if (::fstatat(target.Dir, FolderOf(targetPath, targetName).c_str(), &b, 0) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the folder lists the path's last part byte for byte. A
// case-insensitive folder finds "FOTO.JPG" for "foto.jpg" but lists only one.
bool ListedAsSpelled(TPlace place) {
  const std::string_view path(place.Path);
  const auto nameStart = NameStart(path);
  const int fd = ::openat(place.Dir, FolderOf(path, nameStart).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // cannot tell: the cautious answer
  const TDirHandle dir(::fdopendir(fd));
  if (!dir) {
    ::close(fd);
    return true;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    if (path.substr(nameStart) == entry->d_name) return true;
  }
  return false;
}

// The target, found as the very file of the source: only another spelling of
// the source's entry, unless it is an entry of its own (a hard link). With one
// link there is no other entry.
bool IsOtherSpelling(const struct stat& found, TPlace target) {
  return found.st_nlink == 1 || !ListedAsSpelled(target);
}

// Blocks every signal that can be blocked while it lives, so that only SIGKILL
// or a crash can stop the process between two calls that belong together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

using TAbilities = TMoveFolder::TAbilities;
using TCan = TAbilities::TCan;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The rename itself, where nothing refuses a replacement: the target was
// found free an instant before (the race the header names).
int RenameChecked(TPlace source, TPlace target) {
  return calls.Rename(source.Dir, source.Path, target.Dir, target.Path) == 0 ? 0 : errno;
}

// Without the flag: a hard link refuses an existing name, so link + unlink
// never replaces. Without hard links: check, then rename.
int MoveWithoutFlag(TPlace source, TPlace target, TAbilities& can) {
  if (can.Links != TCan::No) {
    {
      SignalsHeld held;
      if (calls.Link(source.Dir, source.Path, target.Dir, target.Path) == 0) {
        can.Links = TCan::Yes;
        if (calls.Unlink(source.Dir, source.Path) == 0) return 0;
        const int error = errno;
        calls.Unlink(target.Dir, target.Path);
        return error;
      }
    }
    const int error = errno;
    if (!LinksUnsupported(error)) return error;
    can.Links = TCan::No;
  }
  // The failed rename or link has just looked the target up afresh (FUSE
  // asks its daemon for a call's target), so this lstat sees the folder as
  // it is.
  struct stat st;
  if (LstatAt(target, st)) return EEXIST;
  if (errno != ENOENT) return errno;
  return RenameChecked(source, target);
}

// Where neither the flag nor links exist: asking for the flag all the same
// is the check, since its refusal looks the target up afresh (EEXIST when it
// is there) and never renames, where an lstat is answered from the kernel's
// cache, which may still miss a name created under another case since.
// `ownFile`, when given, is the file being moved: a target that still shows
// it is a name this very move left an instant ago, and so free.
int MoveWithoutFlagOrLinks(TPlace source, TPlace target, const struct stat* ownFile) {
  struct stat t;
  if (ownFile && LstatAt(target, t) && SameFile(t, *ownFile)) return RenameChecked(source, target);
  if (calls.RenameNoReplace(source.Dir, source.Path, target.Dir, target.Path) == 0) return 0;
  const int error = errno;
  return FlagUnsupported(error) ? RenameChecked(source, target) : error;
}

// One move that never replaces, whatever the file system offers.
int Move(TPlace source, TPlace target, TAbilities& can, const struct stat* ownFile = nullptr) {
  if (can.Flag == TCan::No && can.Links == TCan::No) return MoveWithoutFlagOrLinks(source, target, ownFile);
  if (calls.RenameNoReplace(source.Dir, source.Path, target.Dir, target.Path) == 0) {
    can.Flag = TCan::Yes;
    return 0;
  }
  const int error = errno;
  if (!FlagUnsupported(error)) return error;  // EEXIST comes from the kernel and tells nothing of the flag
  can.Flag = TCan::No;
  return MoveWithoutFlag(source, target, can);
}

unsigned temporaryCounter = 0;

// The source's path with its last part replaced by a fresh temporary name.
std::string TemporaryBeside(std::string_view source, bool withOldName = true) {
  const auto nameStart = NameStart(source);
  return std::string(source.substr(0, nameStart)) +
         TemporaryName(source.substr(nameStart), temporaryCounter++, withOldName);
}

// Moves the file to a fresh temporary name beside it; the name in `temporary`.
int MoveToTemporary(TPlace source, std::string& temporary, TAbilities& can) {
  bool withOldName = true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryBeside(source.Path, withOldName);
    const int error = Move(source, Beside(source, temporary), can);
    if (error == ENAMETOOLONG && withOldName) {
      withOldName = false;
      continue;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// source -> temporary -> target; back to source when the second step fails.
// `file` is the source's file: the target still shows it until the cache
// learns of the first step.
int RenameThroughTemporary(TPlace source, TPlace target, const struct stat& file, TAbilities& can) {
  std::string temporary;
  if (const int error = MoveToTemporary(source, temporary, can); error != 0) return error;
  const int error = Move(Beside(source, temporary), target, can, &file);
  if (error != 0) Move(Beside(source, temporary), source, can, &file);  // failing that, the next listing puts it back
  return error;
}

// Whether this file system refuses a replacement itself: the file tried on a
// temporary name and straight back. Only asked when a target already exists,
// because then the kernel answers EEXIST before the file system is asked.
bool RefusesReplacementItself(TPlace source) {
  const std::string temporary = TemporaryBeside(source.Path);
  if (calls.RenameNoReplace(source.Dir, source.Path, source.Dir, temporary.c_str()) == 0) {
    calls.RenameNoReplace(source.Dir, temporary.c_str(), source.Dir, source.Path);
    return true;
  }
  return !FlagUnsupported(errno);
}

// The target exists: the same entry, the source under another case, the move
// that link + unlink left half done, or another file.
int ResolveExistingTarget(TPlace source, TPlace target, TAbilities& can) {
  struct stat s, t;
  if (SameDirectoryEntry(source, target)) return LstatAt(source, s) ? 0 : EEXIST;
  if (!LstatAt(source, s) || !LstatAt(target, t)) return EEXIST;
  if (!SameFile(s, t)) return EEXIST;
  if (IsOtherSpelling(t, target)) return RenameThroughTemporary(source, target, s, can);
  // Two entries of one file. Where link + unlink is the way files move, that is
  // a move killed halfway, and the rename asked for finishes it.
  if (t.st_nlink == 2 && !RefusesReplacementItself(source)) {
    return calls.Unlink(source.Dir, source.Path) == 0 ? 0 : errno;
  }
  return EEXIST;
}

int RenameAt(TPlace source, TPlace target, TAbilities& can) {
  const int error = Move(source, target, can);
  return error == EEXIST ? ResolveExistingTarget(source, target, can) : error;
}

// Where the batch's folder names a path: a path below it goes to the system
// as its last element in its own folder, that folder opened below the batch's
// without following a link (held in Opened while the call runs); any other
// path as it stands. Error is set when the path's folder cannot be reached so.
struct TPlaceIn {
  TOwnedFd Opened;
  std::string Name;
  TPlace Place{AT_FDCWD, nullptr};
  int Error = 0;
};

void PlaceIn(const std::string& folder, int fd, const std::string& path, TPlaceIn& in) {
  const bool below = fd >= 0 && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
  std::string_view rest = below ? std::string_view(path).substr(folder.size()) : std::string_view{};
  while (!rest.empty() && rest.front() == kPathDelimiter) rest.remove_prefix(1);
  if (rest.empty()) {
    in.Place = AtWorkingFolder(path);
    return;
  }
  // The last element keeps any closing delimiters: the system then asks for
  // a folder there, as it would with the whole path.
  std::size_t end = rest.size();
  while (end > 0 && rest[end - 1] == kPathDelimiter) --end;
  const std::size_t cut = rest.rfind(kPathDelimiter, end - 1);
  in.Name.assign(cut == std::string_view::npos ? rest : rest.substr(cut + 1));
  if (cut == std::string_view::npos) {
    in.Place = {fd, in.Name.c_str()};
    return;
  }
  in.Opened = OpenFolderBeneath(fd, rest.substr(0, cut));
  if (in.Opened.Fd() < 0) {
    in.Error = errno;
    return;
  }
  in.Place = {in.Opened.Fd(), in.Name.c_str()};
}

}  // namespace

bool IsOtherSpellingOf(const std::string& source, const std::string& target) {
  const TPlace from = AtWorkingFolder(source), to = AtWorkingFolder(target);
  if (SameDirectoryEntry(from, to)) return false;
  struct stat s, t;
  if (!LstatAt(from, s) || !LstatAt(to, t)) return false;
  return SameFile(s, t) && IsOtherSpelling(t, to);
}

TFileOpsCalls& FileOpsCalls() { return calls; }
const TFileOpsCalls& FileOpsSystemCalls() { return kSystemCalls; }

int RenameNoReplace(const std::string& source, const std::string& target) {
  if (HoldsNul(source) || HoldsNul(target)) return EINVAL;
  TAbilities unknown;
  return RenameAt(AtWorkingFolder(source), AtWorkingFolder(target), unknown);
}

int MakeDirectory(const std::string& path) {
  if (HoldsNul(path)) return EINVAL;
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

TMoveFolder::TMoveFolder(const std::string& folder) : folder_(IncludeTrailingDelimiter(folder)), open_(folder_) {}

int TMoveFolder::RenameNoReplace(const std::string& source, const std::string& target) const {
  if (HoldsNul(source) || HoldsNul(target)) return EINVAL;
  TPlaceIn from, to;
  PlaceIn(folder_, open_.Fd(), source, from);
  if (from.Error != 0) return from.Error;
  PlaceIn(folder_, open_.Fd(), target, to);
  if (to.Error != 0) return to.Error;
  // What was learnt holds for the folder itself; a subfolder may be another
  // file system's mount point.
  const bool inFolder = open_.Fd() >= 0 && from.Place.Dir == open_.Fd() && to.Place.Dir == open_.Fd();
  TAbilities unknown;
  return RenameAt(from.Place, to.Place, inFolder ? abilities_ : unknown);
}

int TMoveFolder::MakeDirectory(const std::string& path) const {
  if (HoldsNul(path)) return EINVAL;
  TPlaceIn in;
  PlaceIn(folder_, open_.Fd(), path, in);
  if (in.Error != 0) return in.Error;
  return ::mkdirat(in.Place.Dir, in.Place.Path, 0777) == 0 ? 0 : errno;
}

int TMoveFolder::ExchangeNames(const std::string& first, const std::string& second) const {
  if (HoldsNul(first) || HoldsNul(second)) return EINVAL;
  TPlaceIn a, b;
  PlaceIn(folder_, open_.Fd(), first, a);
  if (a.Error != 0) return a.Error;
  PlaceIn(folder_, open_.Fd(), second, b);
  if (b.Error != 0) return b.Error;
  return calls.Exchange(a.Place.Dir, a.Place.Path, b.Place.Dir, b.Place.Path) == 0 ? 0 : errno;
}

TFileIdentity TMoveFolder::Identity(const std::string& path) const {
  TPlaceIn in;
  PlaceIn(folder_, open_.Fd(), path, in);
  if (in.Error != 0) return {};
  return IdentityAt(in.Place.Dir, in.Place.Path);
}

}  // namespace velkaro
