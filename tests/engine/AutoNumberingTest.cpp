#include "engine/AutoNumbering.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/MemoryFileLookup.h"
#include "engine/NamePipeline.h"

namespace velkaro {
namespace {

TEST(AutoNumbering, PadsWithZerosUpToTheLeastNumberOfDigits) {
  struct Case { uint64_t n; int digits; std::string text; };
  const Case cases[] = {
      {7, 3, "007"}, {42, 3, "042"}, {1234, 3, "1234"}, {1, 1, "1"}, {5, 0, "5"}, {5, -4, "5"}, {12, 30, std::string(28, '0') + "12"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.n, c.digits), c.text) << c.n << " " << c.digits;
}

// The rule as written, one candidate after the other from 1, with a lookup per
// candidate and a linear search of the handed-out list. The Set holds only
// KillEnde "-" and the numbering options.
void ReferencePreview(std::vector<TNameEntry>& entries, const TRenameSet& set, const std::string& folder,
                      const IFileLookup& files) {
  std::vector<TText> handed;
  for (TNameEntry& e : entries) {
    if (!e.Checked) {
      e.NewName = e.CurrentName;
      e.TargetFolder = folder;
      continue;
    }
    const TNameParts parts = SplitExtension(e.CurrentName);
    std::string base(parts.Base.substr(0, parts.Base.rfind('-')));
    base = std::string(Trim(std::string_view(base)));
    const std::string subfolder = folder + base + "/";
    if (!base.empty()) {
      for (uint64_t n = 1;; ++n) {
        std::string number = std::to_string(n);
        if (number.size() < static_cast<size_t>(set.ChangeNum)) number.insert(0, set.ChangeNum - number.size(), '0');
        const std::string candidate = base + " " + number;
        if (files.FileExists((set.AutoVerzeichnis ? subfolder : folder) + candidate + std::string(parts.Extension)))
          continue;
        TText folded = Decode(candidate);
        FoldCase(folded);
        bool taken = false;
        for (const TText& h : handed) taken = taken || h == folded;
        if (taken) continue;
        handed.push_back(folded);
        base = candidate;
        break;
      }
    }
    e.NewName = set.Umbenennen ? base + std::string(parts.Extension) : e.CurrentName;
    e.TargetFolder = set.AutoVerzeichnis ? subfolder : folder;
  }
}

TEST(AutoNumbering, GivesTheSameNumbersAsTheRuleTakenStepByStep) {
  // Bases that clash without regard to case, one that looks like a numbered
  // candidate, an empty one; extensions that differ only in case.
  const std::vector<std::string> bases = {"Foto", "foto", "FOTO", "Foto 001", "Bild", "\xC3\x84rger", "\xC3\xA4rger", ""};
  const std::vector<std::string> extensions = {".jpg", ".JPG", ".png", ""};
  const std::string folder = "/Bilder/";
  std::mt19937 random(20261222);
  auto pick = [&](const auto& list) { return list[random() % list.size()]; };

  for (int round = 0; round < 300; ++round) {
    TRenameSet set;
    set.KillEnde = "-";
    set.AutoNum = true;
    set.AutoVerzeichnis = random() % 2;
    set.Umbenennen = random() % 4 != 0;
    set.ChangeNum = static_cast<int16_t>(1 + random() % 3);

    TMemoryFileLookup files;
    const int onDisk = static_cast<int>(random() % 30);
    for (int i = 0; i < onDisk; ++i) {
      const std::string base = pick(bases);
      const std::string where = random() % 2 ? folder : folder + base + "/";
      std::string number = std::to_string(1 + random() % 25);
      if (random() % 2) number.insert(0, set.ChangeNum > 1 ? set.ChangeNum - 1 : 1, '0');
      files.Add(where + base + " " + number + pick(extensions));
    }
    std::vector<TNameEntry> entries(random() % 150);
    for (size_t i = 0; i < entries.size(); ++i) {
      entries[i].CurrentName = pick(bases) + "-" + std::to_string(i) + pick(extensions);
      entries[i].Checked = random() % 5 != 0;
    }
    std::vector<TNameEntry> expected = entries;
    ReferencePreview(expected, set, folder, files);
    BuildPreview(entries, set, folder, files);
    for (size_t i = 0; i < entries.size(); ++i) {
      ASSERT_EQ(entries[i].NewName, expected[i].NewName) << "round " << round << " entry " << i;
      ASSERT_EQ(entries[i].TargetFolder, expected[i].TargetFolder) << "round " << round << " entry " << i;
    }
  }
}

TEST(AutoNumbering, ManyFilesOfOneBaseCountOnPastThePadding) {
  TMemoryFileLookup files;
  for (int n = 1; n <= 1500; n += 2) files.Add("/F/a " + FormatNumber(n, 3) + ".jpg");
  TAutoNumbering numbering(3, "/F/", false, files);
  const TText base = U"a";
  std::vector<std::string> got;
  for (int i = 0; i < 1000; ++i) got.push_back(numbering.Number(base, "a", ".jpg"));
  // The odd numbers up to 1499 are on disk; the even ones come first.
  EXPECT_EQ(got[0], "a 002");
  EXPECT_EQ(got[748], "a 1498");
  EXPECT_EQ(got[749], "a 1500");
  EXPECT_EQ(got[750], "a 1501");
  EXPECT_EQ(got[999], "a 1750");
}

}  // namespace
}  // namespace velkaro
