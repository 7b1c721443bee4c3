#pragma once
// A fresh folder under the system's temp folder, removed with everything in it
// (read-only subfolders included) when the object goes.
#include <string>

namespace velkaro::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path, without a trailing delimiter.
  const std::string& path() const { return path_; }
  // path() + "/" + relative.
  std::string file(const std::string& relative) const;

  // Writes a file (creating nothing but the file) and returns its full path.
  std::string write(const std::string& relative, const std::string& content = {}) const;
  // Makes a subfolder and returns its full path.
  std::string mkdir(const std::string& relative) const;

 private:
  std::string path_;
};

// Whole content of a file, or nullopt-like empty + false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);
bool Exists(const std::string& path);

}  // namespace velkaro::test
