#pragma once
// A set target that writes down every call LoadSet makes, in order, as text:
// "BeginLoad", "Reset", "InsertSpace=5", "KillChar=ab", "Trennen=1", "FinishLoad".
#include <string>
#include <vector>

#include "persist/SetFile.h"

namespace velkaro::test {

inline const char* FieldName(TSetField f) { return SetFieldInfo(f).Name; }

class RecordingSetTarget : public ISetTarget {
 public:
  std::vector<std::string> Calls;

  void BeginLoad() override { Calls.push_back("BeginLoad"); }
  void Reset() override { Calls.push_back("Reset"); }
  void AssignNumber(TSetField f, int16_t v) override {
    Calls.push_back(std::string(FieldName(f)) + "=" + std::to_string(v));
  }
  void AssignText(TSetField f, const std::string& v) override {
    Calls.push_back(std::string(FieldName(f)) + "=" + v);
  }
  void AssignFlag(TSetField f, bool v) override {
    Calls.push_back(std::string(FieldName(f)) + "=" + (v ? "1" : "0"));
  }
  void FinishLoad() override { Calls.push_back("FinishLoad"); }
};

}  // namespace velkaro::test
