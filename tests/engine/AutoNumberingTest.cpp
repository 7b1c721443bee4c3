#include "engine/AutoNumbering.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <vector>

#include "engine/MemoryFileLookup.h"
#include "engine/NamePipeline.h"
#include "platform/ListedFileLookup.h"
#include "support/TempDir.h"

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
    e.NewName = set.Umbenennen ? base + std::string(parts.Extension) : e.CurrentName.str();
    e.TargetFolder = set.AutoVerzeichnis ? subfolder : folder;
  }
}

// One random case: a Set, the files already there (paths below folder) and
// the list. Bases that clash without regard to case, one that looks like a
// numbered candidate, an empty one; extensions that differ only in case.
// With ownBases, half the bases come from a wider pool, so that many stand
// alone in the run and some meet one other (again also only without regard
// to case, and beyond ASCII).
struct TNumberingCase {
  TRenameSet set;
  std::vector<std::string> files;
  std::vector<TNameEntry> entries;
};

TNumberingCase RandomCase(std::mt19937& random, bool ownBases = false) {
  static const std::vector<std::string> common = {"Foto", "foto", "FOTO", "Foto 001", "Bild", "\xC3\x84rger", "\xC3\xA4rger", ""};
  static const std::vector<std::string> own = {"Einzel", "EINZEL", "\xC3\x84inzel", "\xC3\xA4inzel"};
  static const std::vector<std::string> extensions = {".jpg", ".JPG", ".png", ""};
  auto pick = [&](const auto& list) { return list[random() % list.size()]; };
  bool ownBase = false;  // whether pickBase gave one of the wider pool
  auto pickBase = [&]() -> std::string {
    ownBase = ownBases && random() % 2;
    if (ownBase) return pick(own) + std::to_string(random() % 60);
    return pick(common);
  };
  TNumberingCase c;
  c.set.KillEnde = "-";
  c.set.AutoNum = true;
  c.set.AutoVerzeichnis = random() % 2;
  c.set.Umbenennen = random() % 4 != 0;
  c.set.ChangeNum = static_cast<int16_t>(1 + random() % 3);
  const int onDisk = static_cast<int>(random() % 30);
  for (int i = 0; i < onDisk; ++i) {
    const std::string base = pickBase();
    const std::string where = random() % 2 || base.empty() ? "" : base + "/";
    std::string number = std::to_string(1 + random() % 25);
    if (random() % 2) number.insert(0, c.set.ChangeNum > 1 ? c.set.ChangeNum - 1 : 1, '0');
    c.files.push_back(where + base + " " + number + pick(extensions));
  }
  c.entries.resize(random() % 150);
  for (size_t i = 0; i < c.entries.size(); ++i) {
    if (!ownBases) {
      c.entries[i].CurrentName = pickBase() + "-" + std::to_string(i) + pick(extensions);
    } else {
      // Often the first candidates of a base of the wider pool are on disk.
      const std::string base = pickBase(), extension = pick(extensions);
      c.entries[i].CurrentName = base + "-" + std::to_string(i) + extension;
      for (int n = 1; n <= 2 && ownBase && random() % 2; ++n)
        c.files.push_back((c.set.AutoVerzeichnis ? base + "/" : "") + base + " " + FormatNumber(n, c.set.ChangeNum) + extension);
    }
    c.entries[i].Checked = random() % 5 != 0;
  }
  return c;
}

void ExpectSameNumbers(TNumberingCase& c, const std::string& folder, const IFileLookup& reference,
                       const IFileLookup& files, int round) {
  std::vector<TNameEntry> expected = c.entries;
  ReferencePreview(expected, c.set, folder, reference);
  BuildPreview(c.entries, c.set, folder, files);
  for (size_t i = 0; i < c.entries.size(); ++i) {
    ASSERT_EQ(c.entries[i].NewName, expected[i].NewName) << "round " << round << " entry " << i;
    ASSERT_EQ(c.entries[i].TargetFolder, expected[i].TargetFolder) << "round " << round << " entry " << i;
  }
}

TEST(AutoNumbering, GivesTheSameNumbersAsTheRuleTakenStepByStep) {
  const std::string folder = "/Bilder/";
  std::mt19937 random(20261222);
  for (int round = 0; round < 600; ++round) {
    // Half the rounds with many bases of their own, which skip the tables.
    TNumberingCase c = RandomCase(random, round >= 300);
    TMemoryFileLookup files;
    for (const std::string& f : c.files) files.Add(folder + f);
    ExpectSameNumbers(c, folder, files, files, round);
  }
}

// The same on a real folder: the rule asks the disk per candidate, the
// preview reads each folder once.
TEST(AutoNumbering, GivesTheSameNumbersOnDiskFromOneReadOfEachFolder) {
  std::mt19937 random(20261224);
  for (int round = 0; round < 120; ++round) {
    // Half the rounds with many bases of their own, which skip the tables.
    TNumberingCase c = RandomCase(random, round >= 60);
    test::TempDir dir;
    for (const std::string& f : c.files) {
      if (const size_t slash = f.find('/'); slash != std::string::npos) ::mkdir(dir.file(f.substr(0, slash)).c_str(), 0777);
      dir.write(f);
    }
    const std::string folder = dir.path() + "/";
    ExpectSameNumbers(c, folder, TDiskFileLookup{}, TListedFileLookup(folder), round);
  }
}

TEST(AutoNumbering, ManyFilesOfOneBaseCountOnPastThePadding) {
  TMemoryFileLookup files;
  for (int n = 1; n <= 1500; n += 2) files.Add("/F/a " + FormatNumber(n, 3) + ".jpg");
  TAutoNumbering numbering(3, "/F/", false, files);
  std::vector<std::string> got;
  for (int i = 0; i < 1000; ++i) {
    std::string base = "a";
    numbering.Number(base, ".jpg");
    got.push_back(base);
  }
  // The odd numbers up to 1499 are on disk; the even ones come first.
  EXPECT_EQ(got[0], "a 002");
  EXPECT_EQ(got[748], "a 1498");
  EXPECT_EQ(got[749], "a 1500");
  EXPECT_EQ(got[750], "a 1501");
  EXPECT_EQ(got[999], "a 1750");
}

}  // namespace
}  // namespace velkaro
