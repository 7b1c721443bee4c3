/*
 * Makes and removes the temporary folder that a test works in, with helpers to fill it and look
 * into it. Setting up throws on failure, while cleaning up ignores errors.
 */
#include "support/TempDir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>

namespace velkaro::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
  // path.
  std::string tmpl = (fs::temp_directory_path() / "velkaro-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Read-only folders left by a test would stop the removal; open them up first.
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Done before the iterator steps into the folder. Links are skipped because chmod follows them
    // and could change a folder outside.
    if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
  }
  ::chmod(path_.c_str(), 0700);
  fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& relative) const { return path_ + "/" + relative; }

std::string TempDir::write(const std::string& relative, const std::string& content) const {
  const std::string p = file(relative);
  std::ofstream out(p, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + p);
  out << content;
  return p;
}

std::string TempDir::mkdir(const std::string& relative) const {
  const std::string p = file(relative);
  fs::create_directories(p);
  return p;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // An empty file sets the fail bit of s, but the content is still "" and the result true.
  s << in.rdbuf();
  content = s.str();
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a dangling one exists.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace velkaro::test
