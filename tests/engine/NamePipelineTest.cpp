#include "engine/NamePipeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <memory>
#include <vector>

#include "engine/AutoNumbering.h"
#include "engine/MemoryFileLookup.h"
#include "engine/Text.h"
#include "platform/Path.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

// Ends in a slash, while several tests pass "/Bilder" without one; the expected target folders are
// the same for both.
const std::string kFolder = "/Bilder/";

// The Set the tables start from: renaming on, no subfolders, every rule off.
TRenameSet TableSet() {
  TRenameSet set;
  // Fields not set here keep the defaults of TRenameSet. The numbering tests rely on one of them:
  // they leave ChangeNum alone and expect three digits, as in "Foto 002.jpg".
  set.Umbenennen = true;
  set.AutoVerzeichnis = false;
  return set;
}

TNameEntry Checked(std::string name) {
  TNameEntry e;
  e.CurrentName = std::move(name);
  e.Checked = true;
  return e;
}

TNameEntry PreviewOne(const std::string& name, const TRenameSet& set) {
  // One entry and no files at all, so neither the disk nor an earlier entry can take a number
  // away; a numbered case gets the first one.
  std::vector<TNameEntry> entries{Checked(name)};
  BuildPreview(entries, set, kFolder, TMemoryFileLookup{});
  return entries[0];
}

struct RuleCase {
  std::string name;
  std::function<void(TRenameSet&)> rules;
  std::string newName;
  std::string targetFolder;
};

// Each case from the table's Set, one entry at a time.
template <std::size_t N>
void ExpectRuleCases(const RuleCase (&cases)[N]) {
  for (const RuleCase& c : cases) {
    // A fresh Set for each case, so that a rule switched on by one cannot leak into the next.
    TRenameSet set = TableSet();
    c.rules(set);
    const TNameEntry e = PreviewOne(c.name, set);
    EXPECT_EQ(e.NewName, c.newName) << c.name;
    EXPECT_EQ(e.TargetFolder, c.targetFolder) << c.name;
  }
}

TEST(NamePipeline, AppliesEachRuleAsTheTableShows) {
  // KillAnfang cuts through the first match: "urlaub_2003-07" becomes "2003-07", and the pair "-"
  // to "." then makes "2003.07". ER and DU work pair by pair on the result so far, so "ab" goes to
  // "bb" by the first pair and to "aa" by the second. A base that ends up empty gets no number, as
  // ".htaccess" shows. With Umbenennen off the name stays, but the changed base still names the
  // subfolder.
  const RuleCase cases[] = {
      {"urlaub_2003-07.jpg", [](TRenameSet& s) { s.KillAnfang = "_"; s.ER = "-"; s.DU = "."; }, "2003.07.jpg", "/Bilder/"},
      {"2003-07_urlaub.jpg", [](TRenameSet& s) { s.KillAnfang = "-_"; }, "urlaub.jpg", "/Bilder/"},
      {"abc_def", [](TRenameSet& s) { s.KillAnfang = "z"; }, "abc_def", "/Bilder/"},
      {"Datei_alt_v2.txt", [](TRenameSet& s) { s.KillEnde = "_"; }, "Datei_alt.txt", "/Bilder/"},
      {"a__b__c.txt", [](TRenameSet& s) { s.KillChar = "_"; }, "abc.txt", "/Bilder/"},
      {"x abc.txt", [](TRenameSet& s) { s.KillChar = "x"; }, "abc.txt", "/Bilder/"},
      {"Bericht 2004 final.doc", [](TRenameSet& s) { s.LoescheAnfang = 8; s.LoescheEnde = 6; }, "2004.doc", "/Bilder/"},
      {"abcd", [](TRenameSet& s) { s.LoescheEnde = 99; }, "", "/Bilder/"},
      {"ab.txt", [](TRenameSet& s) { s.ER = "ab"; s.DU = "ba"; }, "aa.txt", "/Bilder/"},
      {"abcdef", [](TRenameSet& s) { s.InsertSpace = 3; }, "abc def", "/Bilder/"},
      {"abc", [](TRenameSet& s) { s.InsertSpace = 3; }, "abc", "/Bilder/"},
      {"MeinUrlaubAmMeer.jpg", [](TRenameSet& s) { s.Trennen = true; }, "Mein Urlaub Am Meer.jpg", "/Bilder/"},
      {"MyFILE2Go.txt", [](TRenameSet& s) { s.Trennen = true; }, "My F I L E2 Go.txt", "/Bilder/"},
      {"hallo welt.txt", [](TRenameSet& s) { s.gross = true; }, "Hallo Welt.txt", "/Bilder/"},
      {"mein-foto.jpg", [](TRenameSet& s) { s.gross = true; }, "Mein-foto.jpg", "/Bilder/"},
      {"hallo welt.txt", [](TRenameSet& s) { s.Upper = true; }, "HALLO WELT.txt", "/Bilder/"},
      {"a.b.c", [](TRenameSet& s) { s.Upper = true; }, "A.B.c", "/Bilder/"},
      {"hallo welt.txt", [](TRenameSet& s) { s.Tauschen = true; }, "welt hallo.txt", "/Bilder/"},
      {"a b c.txt", [](TRenameSet& s) { s.Tauschen = true; }, "b c a.txt", "/Bilder/"},
      {".htaccess", [](TRenameSet& s) { s.AutoNum = true; }, ".htaccess", "/Bilder/"},
      {"x.txt", [](TRenameSet& s) { s.LoescheAnfang = 5; s.AutoNum = true; }, ".txt", "/Bilder/"},
      {"Foto-1.jpg", [](TRenameSet& s) { s.KillEnde = "-"; s.AutoVerzeichnis = true; s.Umbenennen = false; },
       "Foto-1.jpg", "/Bilder/Foto/"},
      {"Foto-1.jpg", [](TRenameSet& s) { s.KillEnde = "-"; s.AutoNum = true; s.ChangeNum = 1; }, "Foto 1.jpg", "/Bilder/"},
  };
  ExpectRuleCases(cases);
}

TEST(NamePipeline, FurtherEdgesOfSingleRules) {
  // ER and DU of different length change nothing, and the length counts characters: "ä€" and "ae"
  // are two each, although the first takes five bytes. Tauschen moves what stands before the first
  // space to the end and the result is trimmed, so " ab cd" moves an empty word and comes out as
  // "ab cd". With an empty base the subfolder is empty too, hence "/Bilder//". If Upper ran before
  // Trennen, "meinFoto" would be split before each letter.
  const RuleCase cases[] = {
      {"a  b", [](TRenameSet& s) { s.Tauschen = true; }, "b a", "/Bilder/"},
      {" ab cd", [](TRenameSet& s) { s.Tauschen = true; }, "ab cd", "/Bilder/"},
      {"ab ", [](TRenameSet& s) { s.Tauschen = true; }, "ab", "/Bilder/"},
      {"a b  c d.txt", [](TRenameSet& s) { s.KillChar = " "; }, "abcd.txt", "/Bilder/"},
      {"abc.txt", [](TRenameSet& s) { s.ER = "abc"; s.DU = "xy"; }, "abc.txt", "/Bilder/"},
      {"abc.txt", [](TRenameSet& s) { s.ER = "abc"; }, "abc.txt", "/Bilder/"},
      {"-x.txt", [](TRenameSet& s) { s.KillEnde = "-"; s.AutoVerzeichnis = true; }, ".txt", "/Bilder//"},
      // The rules' own order: Trennen runs before Upper and Tauschen.
      {"meinFoto", [](TRenameSet& s) { s.Trennen = true; s.Upper = true; s.Tauschen = true; }, "FOTO MEIN", "/Bilder/"},
      // The characters of KillAnfang work one after the other on the cut base.
      {"a-b_c-d", [](TRenameSet& s) { s.KillAnfang = "_-"; }, "d", "/Bilder/"},
      {"a-b_c-d", [](TRenameSet& s) { s.KillEnde = "_-"; }, "a", "/Bilder/"},
      // A position beyond the name does nothing; a space never goes at the end.
      {"ab.txt", [](TRenameSet& s) { s.InsertSpace = 100; }, "ab.txt", "/Bilder/"},
      {"ab.txt", [](TRenameSet& s) { s.LoescheAnfang = 99; }, ".txt", "/Bilder/"},
      // gross only after a plain space; Trennen needs a non-space before the capital.
      {"a\tb c", [](TRenameSet& s) { s.gross = true; }, "A\tb C", "/Bilder/"},
      {"A B", [](TRenameSet& s) { s.Trennen = true; }, "A B", "/Bilder/"},
      // Umlauts are no letters: no case change, no split.
      {"\xC3\xA4pfel \xC3\xB6l\xC3\x84", [](TRenameSet& s) { s.gross = true; s.Upper = true; s.Trennen = true; },
       "\xC3\xA4PFEL \xC3\xB6L\xC3\x84", "/Bilder/"},
      // Counts are characters, not bytes.
      {"\xC3\xA4\xC3\xB6\xC3\xBC.txt", [](TRenameSet& s) { s.LoescheAnfang = 1; s.LoescheEnde = 1; }, "\xC3\xB6.txt", "/Bilder/"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC", [](TRenameSet& s) { s.InsertSpace = 1; }, "\xC3\xA4 \xC3\xB6\xC3\xBC", "/Bilder/"},
      {"\xC3\xA4-\xE2\x82\xAC", [](TRenameSet& s) { s.ER = "\xC3\xA4\xE2\x82\xAC"; s.DU = "ae"; }, "a-e", "/Bilder/"},
      {"x\xC3\xA4y\xC3\xA4z", [](TRenameSet& s) { s.KillChar = "\xC3\xA4"; }, "xyz", "/Bilder/"},
  };
  ExpectRuleCases(cases);
}

// Numbering across entries, with Foto 001.jpg already in the folder.
struct NumberingRow {
  std::string name;
  bool checked;
  // Expected name without subfolders; the next two fields are for the run with AutoVerzeichnis,
  // the target being relative to the list's folder.
  std::string flatName;
  std::string subfolderName;
  std::string subfolderTarget;
};
// The disk is asked for the name with its extension, while numbers handed out in the run count
// without it. In the flat run 001 is taken for .jpg only, so the .png gets it. In the subfolder
// nothing is on disk, and the .png gets 003 because 001 and 002 went to the two .jpg entries.
const NumberingRow kNumberingRows[] = {
    {"Foto-1.jpg", true, "Foto 002.jpg", "Foto 001.jpg", "Foto/"},
    {"Foto-2.jpg", true, "Foto 003.jpg", "Foto 002.jpg", "Foto/"},
    {"Foto-3.png", true, "Foto 001.png", "Foto 003.png", "Foto/"},
    {"Notiz.txt", false, "Notiz.txt", "Notiz.txt", ""},
};

void CheckNumberingTable(const std::string& folder, const IFileLookup& files) {
  for (const bool subfolders : {false, true}) {
    // Held by pointer here, where most tests use plain entries, so the table also covers a list of
    // owners.
    std::vector<std::unique_ptr<TNameEntry>> entries;
    for (const NumberingRow& row : kNumberingRows) {
      entries.push_back(std::make_unique<TNameEntry>(Checked(row.name)));
      entries.back()->Checked = row.checked;
    }
    TRenameSet set = TableSet();
    set.KillEnde = "-";
    set.AutoNum = true;
    set.AutoVerzeichnis = subfolders;
    EXPECT_TRUE(BuildPreview(entries, set, folder, files));
    for (size_t i = 0; i < entries.size(); ++i) {
      const NumberingRow& row = kNumberingRows[i];
      EXPECT_EQ(entries[i]->NewName, subfolders ? row.subfolderName : row.flatName) << row.name;
      // The callers pass the folder without a trailing slash, so the preview has to add it before
      // the subfolder name.
      EXPECT_EQ(entries[i]->TargetFolder, IncludeTrailingDelimiter(folder) + (subfolders ? row.subfolderTarget : ""))
          << row.name;
      EXPECT_EQ(entries[i]->Checked, row.checked);
    }
  }
}

TEST(NamePipeline, NumbersAcrossEntriesAgainstAFolderInMemory) {
  TMemoryFileLookup files;
  files.Add("/Bilder/Foto 001.jpg");
  CheckNumberingTable("/Bilder", files);
}

TEST(NamePipeline, NumbersAcrossEntriesAgainstARealFolder) {
  test::TempDir dir;
  dir.write("Foto 001.jpg");
  // Were it counted, the first entry of the flat run would get 003 instead of 002.
  dir.mkdir("Foto 002.jpg");  // a folder of a candidate's name does not count
  CheckNumberingTable(dir.path(), TDiskFileLookup{});
}

TEST(NamePipeline, NumberingIgnoresCaseForAllLettersButTheDiskOnlyForExactNames) {
  TMemoryFileLookup files;
  files.Add("/Bilder/\xC3\xA4pfel 001.jpg");
  // The first entry finds "ÄPFEL 001.jpg" free, as the file on disk is spelled with small letters.
  // The second cannot have 001, which now counts as handed out in any spelling. The third finds
  // 001 and 002 both gone.
  std::vector<TNameEntry> entries{Checked("\xC3\x84PFEL.jpg"), Checked("\xC3\xA4pfel.png"), Checked("\xC3\xA4pfel.jpg")};
  TRenameSet set = TableSet();
  set.AutoNum = true;
  BuildPreview(entries, set, kFolder, files);
  EXPECT_EQ(entries[0].NewName, "\xC3\x84PFEL 001.jpg");  // the disk compares exactly
  EXPECT_EQ(entries[1].NewName, "\xC3\xA4pfel 002.png");  // the handed-out list does not
  EXPECT_EQ(entries[2].NewName, "\xC3\xA4pfel 003.jpg");
}

// A list of several times kPreviewProgressStep entries: one base in three
// spellings runs through all of it and must count on in list order; bases of
// their own in between, some with their first candidate on disk, and
// unchecked rows. Progress is told once per step, in order.
TEST(NamePipeline, ALongListNumbersInListOrderAndTellsEachStep) {
  // The 77 entries after the last full step must not cause a report of their own, so three calls
  // are expected.
  const size_t count = 3 * kPreviewProgressStep + 77;
  const char* const spellings[] = {"Foto", "FOTO", "foto"};
  std::vector<TNameEntry> entries(count);
  TMemoryFileLookup files;
  for (size_t i = 0; i < count; ++i) {
    const std::string own = "Bild" + std::to_string(i);
    // Odd rows share the base "Foto" in a spelling chosen by i % 3, even rows have a base of their
    // own: row 4 is "Bild4-x.jpg" and becomes "Bild4".
    entries[i] = Checked(i % 2 ? std::string(spellings[i % 3]) + "-" + std::to_string(i) + ".jpg" : own + "-x.jpg");
    entries[i].Checked = i % 7 != 0;
    // The file lies in the base's own subfolder, where the preview looks when AutoVerzeichnis is
    // on. These rows must therefore move on to 002.
    if (i % 4 == 0) files.Add("/Bilder/" + own + "/" + own + " 001.jpg");
  }
  TRenameSet set = TableSet();
  set.KillEnde = "-";
  set.AutoNum = true;
  set.AutoVerzeichnis = true;
  std::vector<TNameEntry*> rows;
  // The pointers lead into entries, which must not change its size from here on.
  for (TNameEntry& e : entries) rows.push_back(&e);
  std::vector<size_t> told;
  const TPreviewProgress progress = [&](size_t done, size_t total) {
    EXPECT_EQ(total, count);
    told.push_back(done);
  };
  EXPECT_TRUE(RunPreview(rows, set, "/Bilder", files, &progress));
  EXPECT_EQ(told, (std::vector<size_t>{kPreviewProgressStep, 2 * kPreviewProgressStep, 3 * kPreviewProgressStep}));
  uint64_t fotos = 0;
  for (size_t i = 0; i < count; ++i) {
    const TNameEntry& e = entries[i];
    if (!e.Checked) {
      ASSERT_EQ(e.NewName, e.CurrentName) << i;
      ASSERT_EQ(e.TargetFolder, "/Bilder/") << i;
    } else if (i % 2) {
      const std::string base = spellings[i % 3];
      // One counter serves all three spellings, although each has a subfolder of its own, since
      // handed-out numbers are compared without regard to case. It rises only for checked rows, so
      // an unchecked one leaves no gap.
      ASSERT_EQ(e.NewName, base + " " + FormatNumber(++fotos, 3) + ".jpg") << i;
      ASSERT_EQ(e.TargetFolder, "/Bilder/" + base + "/") << i;
    } else {
      const std::string own = "Bild" + std::to_string(i);
      ASSERT_EQ(e.NewName, own + (i % 4 == 0 ? " 002.jpg" : " 001.jpg")) << i;
      ASSERT_EQ(e.TargetFolder, "/Bilder/" + own + "/") << i;
    }
  }
}

TEST(NamePipeline, UncheckedEntriesKeepTheirNamesAndNoNumber) {
  std::vector<TNameEntry> entries{Checked("b-1.txt"), Checked("b-2.txt")};
  entries[0].Checked = false;
  // Left over as if from an earlier run. The preview must overwrite both values even though the
  // entry is unchecked.
  entries[0].NewName = "stale";
  entries[0].TargetFolder = "/elsewhere/";
  TRenameSet set = TableSet();
  set.KillEnde = "-";
  set.AutoNum = true;
  EXPECT_TRUE(BuildPreview(entries, set, "/Bilder", TMemoryFileLookup{}));
  EXPECT_EQ(entries[0].NewName, "b-1.txt");
  EXPECT_EQ(entries[0].TargetFolder, "/Bilder/");
  // The number is 001 because the unchecked entry before it used none.
  EXPECT_EQ(entries[1].NewName, "b 001.txt");

  entries[1].Checked = false;
  // The result is false when no entry is checked, yet the names and folders are still brought up
  // to date, as the next two checks show. An empty list gives false as well.
  EXPECT_FALSE(BuildPreview(entries, set, "/Bilder", TMemoryFileLookup{}));
  EXPECT_EQ(entries[1].NewName, "b-2.txt");
  EXPECT_EQ(entries[1].TargetFolder, "/Bilder/");

  std::vector<TNameEntry> none;
  EXPECT_FALSE(BuildPreview(none, set, "/Bilder", TMemoryFileLookup{}));
}

TEST(NamePipeline, ASecondRunStartsAgainFromTheCurrentNames) {
  std::vector<TNameEntry> entries{Checked("a-b-c.txt"), Checked("a-b-d.txt")};
  entries[1].Selected = true;
  TRenameSet set = TableSet();
  set.KillEnde = "-";
  set.AutoNum = true;
  set.AutoVerzeichnis = true;
  for (int run = 0; run < 2; ++run) {
    BuildPreview(entries, set, kFolder, TMemoryFileLookup{});
    // KillEnde cuts at the last "-", so "a-b-c" gives "a-b". A second run that began from "a-b
    // 001" would cut down to "a", and one that remembered the handed-out numbers would go on with
    // 003.
    EXPECT_EQ(entries[0].NewName, "a-b 001.txt");
    EXPECT_EQ(entries[1].NewName, "a-b 002.txt");
    EXPECT_EQ(entries[1].TargetFolder, "/Bilder/a-b/");
    EXPECT_EQ(entries[1].CurrentName, "a-b-d.txt");
    EXPECT_TRUE(entries[1].Selected && entries[1].Checked);
    EXPECT_FALSE(entries[0].Selected);
  }
}

TEST(NamePipeline, TakesEntriesByReferencePointerOrOwner) {
  TRenameSet set = TableSet();
  set.Upper = true;
  TNameEntry a = Checked("a"), b = Checked("b");
  std::vector<TNameEntry*> pointers{&a, &b};
  EXPECT_TRUE(BuildPreview(pointers, set, kFolder, TMemoryFileLookup{}));
  EXPECT_EQ(a.NewName.str() + b.NewName.str(), "AB");

  std::vector<std::unique_ptr<TNameEntry>> owned;
  owned.push_back(std::make_unique<TNameEntry>(Checked("c")));
  // Only the list is const here; the entries behind the pointers can still be written.
  const auto& constOwned = owned;
  EXPECT_TRUE(BuildPreview(constOwned, set, kFolder, TMemoryFileLookup{}));
  EXPECT_EQ(owned[0]->NewName, "C");
}

// True when every character of s is a valid UTF-8 sequence.
bool AllValid(const std::string& s) {
  // A byte that belongs to no valid sequence is decoded to a code of its own, which IsByteCode
  // recognises. An empty text passes.
  for (const char32_t c : Decode(s))
    if (IsByteCode(c)) return false;
  return true;
}

TEST(NamePipeline, BadNamesAreHandledWithoutHarm) {
  // A stray byte in a rule matches a stray byte in a name, but not the same byte inside a whole
  // character. The literals are split after the escapes because a following a, b or c would be
  // read as another hex digit. Trimming removes newlines too, while gross starts a word only after
  // a space, so the b after the newline stays small.
  const RuleCase cases[] = {
      // Not UTF-8: unchanged without rules, one character per stray byte with them.
      {"\xFF\xFE" "abc\x80.txt", [](TRenameSet&) {}, "\xFF\xFE" "abc\x80.txt", "/Bilder/"},
      {"\xFF\xFE" "abc.txt", [](TRenameSet& s) { s.LoescheAnfang = 1; s.Upper = true; }, "\xFE" "ABC.txt", "/Bilder/"},
      {"\xC3" "x" "\xA4.txt", [](TRenameSet& s) { s.KillChar = "\xA4"; }, "\xC3" "x.txt", "/Bilder/"},
      {"\xC3\xA4.txt", [](TRenameSet& s) { s.KillChar = "\xA4"; }, "\xC3\xA4.txt", "/Bilder/"},  // a byte of ä is not a character
      {"\xC3\xA4.txt", [](TRenameSet& s) { s.ER = "\xC3"; s.DU = "x"; }, "\xC3\xA4.txt", "/Bilder/"},
      // Spaces only, newlines and other control characters.
      {"   .txt", [](TRenameSet& s) { s.AutoNum = true; }, ".txt", "/Bilder/"},
      {"   ", [](TRenameSet& s) { s.AutoNum = true; s.AutoVerzeichnis = true; }, "", "/Bilder//"},
      {"\nFoto\n.jpg", [](TRenameSet& s) { s.AutoNum = true; }, "Foto 001.jpg", "/Bilder/"},
      {"a\nb.txt", [](TRenameSet& s) { s.gross = true; s.Trennen = true; }, "A\nb.txt", "/Bilder/"},
  };
  ExpectRuleCases(cases);
}

// Stray bytes that a rule brings side by side form a character from then on,
// which no later rule splits or sees as bytes.
TEST(NamePipeline, StrayBytesJoinedByARuleAreOneCharacterForTheRulesAfterIt) {
  const RuleCase cases[] = {
      // x, E2 82 | AC, a, b: the removal joins a euro sign, which the space then passes.
      {"x\xE2\x82-\xAC" "ab.txt", [](TRenameSet& s) { s.KillChar = "-"; s.InsertSpace = 2; },
       "x\xE2\x82\xAC ab.txt", "/Bilder/"},
      // A character before the joined one stays as it was.
      {"\xC3\xB6\xE2\x82-\xAC.txt", [](TRenameSet& s) { s.KillChar = "-"; s.InsertSpace = 1; },
       "\xC3\xB6 \xE2\x82\xAC.txt", "/Bilder/"},
      // Four bytes joined out of four strays.
      {"\xF0-\x9F-\x98-\x80" "z.txt", [](TRenameSet& s) { s.KillChar = "-"; s.InsertSpace = 1; },
       "\xF0\x9F\x98\x80 z.txt", "/Bilder/"},
      // The joined character is one for the replacement too.
      {"\xC3-\xA4" "b.txt", [](TRenameSet& s) { s.KillChar = "-"; s.ER = "\xC3\xA4"; s.DU = "a"; }, "ab.txt",
       "/Bilder/"},
      // A stray byte left over after the joined character stays one of its own.
      {"a\xC3-\xA4\xA4" "b.txt", [](TRenameSet& s) { s.KillChar = "-"; s.InsertSpace = 3; },
       "a\xC3\xA4\xA4 b.txt", "/Bilder/"},
      // E0 80 80 is no character (overlong), so its bytes stay three.
      {"\xE0-\x80\x80.txt", [](TRenameSet& s) { s.KillChar = "-"; s.InsertSpace = 1; }, "\xE0 \x80\x80.txt",
       "/Bilder/"},
      // Stray bytes the replacement puts side by side join as well.
      {"xbay.txt", [](TRenameSet& s) { s.ER = "ab"; s.DU = "\xA4\xC3"; s.InsertSpace = 2; },
       "x\xC3\xA4 y.txt", "/Bilder/"},
      // The subfolder is named after the joined base.
      {"\xC3-\xA4" "b.txt", [](TRenameSet& s) { s.KillChar = "-"; s.InsertSpace = 1; s.AutoVerzeichnis = true; },
       "\xC3\xA4 b.txt", "/Bilder/\xC3\xA4 b/"},
  };
  ExpectRuleCases(cases);

  // Numbering folds the joined character as the letter it is: "Ä" and "ä" are one base.
  TRenameSet set = TableSet();
  set.KillChar = "-";
  set.AutoNum = true;
  std::vector<TNameEntry> entries{Checked("\xC3-\x84.txt"), Checked("\xC3\xA4.txt")};
  BuildPreview(entries, set, kFolder, TMemoryFileLookup{});
  EXPECT_EQ(entries[0].NewName, "\xC3\x84 001.txt");
  EXPECT_EQ(entries[1].NewName, "\xC3\xA4 002.txt");
}

TEST(NamePipeline, LongNamesAndHugeRuleTextsNeverSplitACharacter) {
  // 255 bytes: 127 two-byte characters and one ASCII letter.
  std::string longName;
  // Starts with Ω and alternates with ä, so neighbouring characters differ and a cut at a wrong
  // place can be seen.
  for (int i = 0; i < 127; ++i) longName += (i % 2 ? "\xC3\xA4" : "\xCE\xA9");
  longName += "x";
  ASSERT_EQ(longName.size(), 255u);

  auto tenThousand = [](const std::string& twoChars) {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += twoChars;
    return s;
  };
  TRenameSet huge = TableSet();
  huge.KillAnfang = tenThousand("\xE2\x82\xAC" "q");
  huge.KillEnde = tenThousand("\xF0\x9D\x84\x9E" "w");
  huge.KillChar = tenThousand("\xC3\xB6" "x");
  // ER and DU get the same number of characters, 10000 each, so the replacement is really carried
  // out.
  huge.ER = tenThousand("\xCE\xA9" "a");
  huge.DU = tenThousand("\xC3\xBC" "b");
  huge.InsertSpace = 100;
  huge.LoescheAnfang = 3;
  huge.LoescheEnde = 7;
  huge.Trennen = huge.gross = huge.Upper = huge.Tauschen = huge.AutoNum = huge.AutoVerzeichnis = true;

  const std::string names[] = {longName, longName + ".txt", "\xC3\xA4 \xE2\x82\xAC x.\xC3\xB6", "\xCE\xA9"};
  for (const std::string& name : names) {
    // No exact result is expected, only that names and folders still consist of whole characters
    // after all the rules together.
    const TNameEntry e = PreviewOne(name, huge);
    EXPECT_TRUE(AllValid(e.NewName.str())) << name;
    EXPECT_TRUE(AllValid(e.TargetFolder.str())) << name;
  }
  // Plain rules on the long name: characters, not bytes, are cut.
  TRenameSet cut = TableSet();
  // Of the 128 characters the first Ω and the final x go, leaving 126. The space put in after 99
  // of them makes 127 and stands at index 99.
  cut.LoescheAnfang = 1;
  cut.LoescheEnde = 1;
  cut.InsertSpace = 99;
  const TNameEntry e = PreviewOne(longName, cut);
  const TText chars = Decode(e.NewName.str());
  EXPECT_EQ(chars.size(), 127u);
  EXPECT_TRUE(AllValid(e.NewName.str()));
  EXPECT_EQ(e.NewName.view().substr(0, 4), "\xC3\xA4\xCE\xA9");
  EXPECT_EQ(chars[99], U' ');
}

}  // namespace
}  // namespace velkaro

namespace velkaro {
namespace {

// An all-ASCII base is worked on as bytes. A replacement pair that turns a
// byte no name holds into "é" sends every base down the decoded path instead,
// changing no result: both paths must give the same names and folders.
TEST(NamePipeline, ASCIIBasesComeOutAsTheDecodedPathGivesThem) {
  // The fixed seed gives the same cases in each run, so a failing round can be repeated by its
  // number.
  std::mt19937 random(20261224);
  const std::string alphabet = "aAbBzZ  -_.~#0123";
  auto text = [&](size_t most) {
    std::string s(random() % (most + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 400; ++round) {
    TRenameSet set;
    set.LoescheAnfang = static_cast<int16_t>(random() % 3);
    set.LoescheEnde = static_cast<int16_t>(random() % 3);
    set.KillAnfang = text(2);
    set.KillEnde = text(2);
    set.KillChar = text(2);
    set.ER = text(3);
    // Lengths often agree this way, but not always, so rounds with a working map and rounds
    // without one both occur.
    set.DU = random() % 2 ? text(set.ER.size()) : text(3);
    set.InsertSpace = static_cast<int16_t>(random() % 5);
    set.Trennen = random() % 2;
    set.gross = random() % 2;
    set.Upper = random() % 2;
    set.Tauschen = random() % 2;
    set.AutoNum = random() % 2;
    set.AutoVerzeichnis = random() % 2;
    set.Umbenennen = random() % 4 != 0;
    set.ChangeNum = static_cast<int16_t>(1 + random() % 2);
    TRenameSet decoded = set;
    // With the lengths still unequal, the pair added below would be ignored along with the rest.
    // Emptying both leaves that pair as the whole map.
    if (set.ER.size() != set.DU.size()) decoded.ER = decoded.DU = "";  // no map at all, as before
    // The alphabet has no such byte, so the pair meets nothing in a name. Its other half is one
    // character in two bytes, which keeps ER and DU equally long in characters.
    decoded.ER += '\x01';
    decoded.DU += "\xC3\xA9";
    std::vector<TNameEntry> bytes(random() % 12);
    for (TNameEntry& e : bytes) e = Checked(text(14) + (random() % 2 ? ".jpg" : ""));
    // Copied before the first preview runs, so both start from the same untouched entries.
    std::vector<TNameEntry> chars = bytes;
    BuildPreview(bytes, set, kFolder, TMemoryFileLookup{});
    BuildPreview(chars, decoded, kFolder, TMemoryFileLookup{});
    for (size_t i = 0; i < bytes.size(); ++i) {
      ASSERT_EQ(bytes[i].NewName, chars[i].NewName) << "round " << round << ": " << bytes[i].CurrentName;
      ASSERT_EQ(bytes[i].TargetFolder, chars[i].TargetFolder) << "round " << round << ": " << bytes[i].CurrentName;
    }
  }
}

}  // namespace
}  // namespace velkaro
