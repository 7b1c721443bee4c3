#pragma once
// The output of a run: one row per checked file, in list order, each with the
// file's name, the target as the batch forms it and how it went. Written as
// "name TAB target-relative-to-the-folder TAB status" lines.
#include <cstddef>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace velkaro::cli {

enum class TRowStatus { Ok, Same, Failed, Cancelled };

class TCliRows {
 public:
  // folder ends in the path delimiter; targets below it are written relative.
  explicit TCliRows(std::string folder) : folder_(std::move(folder)) {}

  void Reserve(std::size_t rows);
  // target is the full path the batch moves the file to; status starts as Ok
  // or, when the file stays where it is, Same.
  void Add(std::string name, std::string target);

  std::size_t Count() const { return names_.size(); }
  const std::string& Name(std::size_t row) const { return names_[row]; }
  const std::string& Target(std::size_t row) const { return targets_[row]; }
  void SetFailed(std::size_t row, std::string systemText);
  // A row the batch did not reach because it was stopped (Ctrl+C).
  void SetCancelled(std::size_t row);
  TRowStatus Status(std::size_t row) const { return statuses_[row]; }
  // Whether every row is ok or same.
  bool AllFine() const { return failures_.empty() && !anyCancelled_; }

  // All lines; false when the stream would not take them.
  bool Write(std::FILE* out) const;

 private:
  std::string folder_;
  std::vector<std::string> names_;
  std::vector<std::string> targets_;
  std::vector<TRowStatus> statuses_;
  std::unordered_map<std::size_t, std::string> failures_;
  bool anyCancelled_ = false;
};

}  // namespace velkaro::cli
