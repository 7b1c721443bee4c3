/*
 * Tests the set file format in memory and on disk. Small helpers build files byte by byte, so
 * decoding is checked against hand-made layouts, not just against the encoder's own output. A
 * recording target turns each decoded field into one text, which lets a test check order, count
 * and value by index. The cases on disk add what surrounds decoding: the reset before the fields,
 * the finish after them, the size bound, and saves that either replace the file whole or leave it
 * as it was.
 */
#include "persist/SetFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "FolderListing.h"
#include "RecordingSetTarget.h"
#include "persist/PersistError.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using test::RecordingSetTarget;

// Each value is cut to one byte, so callers can write 0x80 to 0xFF as plain ints. Zeros are kept
// as well, which a string literal passed as a C string would lose.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Gives the four bytes lowest first: 1000 becomes E8 03 00 00. Going through uint32_t makes the
// shifts well defined for negative values, so -1 becomes four FF bytes. The int() casts are needed
// because a braced list of int accepts no narrowing from unsigned.
std::string Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return Bytes({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
}

// A file with the reset values except for the given texts and flag bytes.
std::string SetBytes(const std::vector<std::string>& texts = {"", "", "", "", ""},
                     const std::string& flags = Bytes({0, 0, 0, 1, 0, 0, 0, 0, 0})) {
  // Four numbers take 16 bytes, five empty texts 20 and the flags 9, so the default is 45 bytes.
  // Lengths count bytes, not characters. Passing fewer flags makes a file that ends early, which
  // one test below relies on.
  std::string s = Int32(0) + Int32(0) + Int32(3) + Int32(1000);
  for (const std::string& t : texts) s += Int32(static_cast<int32_t>(t.size())) + t;
  return s + flags;
}

// Every value differs from the reset one, AutoVerzeichnis by being false since it starts true. The
// numbers stay inside the ranges TRenameSetTarget clamps to, otherwise a saved set could not
// compare equal after loading. The text lengths are also counted in a size check below, so
// changing them means changing that sum.
TRenameSet EveryFieldChanged() {
  TRenameSet s;
  s.InsertSpace = 7;
  s.LoescheAnfang = 2;
  s.ChangeNum = 5;
  s.ChangeTime = 2500;
  s.KillAnfang = "-";
  s.KillEnde = "([";
  s.KillChar = "äöü";
  s.ER = "_.";
  s.DU = "  ";
  s.Trennen = s.gross = s.Upper = s.AutoNum = s.AutoUpdate = s.AutoDel = s.Tauschen = s.Umbenennen = true;
  s.AutoVerzeichnis = false;
  s.LoescheEnde = 9;
  return s;
}

// Returns a marker instead of an empty text when nothing is raised, so a missing error cannot
// match an empty message. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EPersistError& e) {
    return e.what();
  }
  return "(no error)";
}

// Starting from a set with every field changed shows up a field the reset forgets. Umbenennen is
// cleared by hand because the reset leaves it alone.
TEST(SetFileEncode, ResetSetIsTheFortyFiveBytesOfTheExample) {
  TRenameSet set = EveryFieldChanged();
  ResetSet(set);
  set.Umbenennen = false;
  // In order: three numbers 0, 0 and 3, then 1000 as E8 03 00 00, five zero lengths of four bytes
  // each, and nine flags of which only the fourth, AutoVerzeichnis, is 1.
  const std::string expected = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0xE8, 3, 0, 0}) +
                               std::string(20, '\0') + Bytes({0, 0, 0, 1, 0, 0, 0, 0, 0});
  EXPECT_EQ(EncodeSet(set), expected);
}

TEST(SetFileEncode, TextsStandBehindTheirLengthAndGrowTheFile) {
  TRenameSet set;
  set.KillChar = "ab";
  const std::string bytes = EncodeSet(set);
  ASSERT_EQ(bytes.size(), 47u);
  // KillChar is the third text: 16 bytes of numbers and two empty lengths of 4 bytes put its own
  // length at offset 24 and its first character at 28.
  EXPECT_EQ(bytes.substr(24, 6), Bytes({2, 0, 0, 0, 'a', 'b'}));

  set = EveryFieldChanged();
  EXPECT_EQ(EncodeSet(set).size(), 45u + 1 + 2 + 3 + 2 + 2);  // "äöü" is three Windows-1252 bytes
  EXPECT_EQ(EncodeSet(set).substr(0, 4), Bytes({7, 0, 0, 0}));
}

// As the Windows program writes them wherever it can, and always read back as
// they were: a KillChar "äö" makes a file of 47 bytes, as on Windows.
TEST(SetFileEncode, TextsAreStoredInWindows1252WhereverTheyFit) {
  const struct {
    std::string text;
    std::string stored;
  } cases[] = {
      {"ab", "ab"},
      {"äö", "\xE4\xF6"},
      {"Größe", "Gr\xF6\xDF" "e"},
      {"€ „ Ÿ", "\x80 \x84 \x9F"},                          // the 80..9F block
      {"\u0081\u008D", "\x81\x8D"},                          // unassigned bytes, as they are read
      {"äĀ", "äĀ"},                                            // one character without a form: all UTF-8
      {"日本", "日本"},
      {"\u0080", "\u0080"},                                    // a C1 control, not the euro sign
      {"Ã¤", "Ã¤"},                                            // its 1252 bytes would read as "ä"
      {"\xE4", "\xE4"},                                        // not UTF-8 at all: as it stands
  };
  // The encoder may use the one-byte form only if the decoder would turn it back into the same
  // text. "Ã¤" would be stored as C3 A4, which is valid UTF-8 for "ä", so it has to stay in UTF-8.
  for (const auto& c : cases) {
    TRenameSet set;
    set.KillChar = c.text;
    const std::string bytes = EncodeSet(set);
    // With the other texts empty, everything beyond the 45 fixed bytes belongs to KillChar, so
    // size minus 45 is its stored length.
    EXPECT_EQ(bytes.substr(28, bytes.size() - 45), c.stored) << c.text;
    RecordingSetTarget target;
    DecodeSet(bytes, target);
    // Index 6 is KillChar, after four numbers and two texts. The lone byte E4 is the one case that
    // does not come back as given: it is written unchanged and read as Windows-1252.
    EXPECT_EQ(target.Calls.at(6), "KillChar=" + (c.text == "\xE4" ? std::string("ä") : c.text));
  }
  TRenameSet set;
  set.KillChar = "äö";
  EXPECT_EQ(EncodeSet(set).size(), 47u);
}

// The fields hold 16 bits but take 32 in the file, so the upper half must repeat the sign: -32768
// is 0x8000 and is written 00 80 FF FF. Encoding does not clamp; ChangeTime goes out below its
// smallest allowed value.
TEST(SetFileEncode, NegativeNumbersAreSignExtended) {
  TRenameSet set;
  set.InsertSpace = -1;
  set.ChangeTime = -32768;
  const std::string bytes = EncodeSet(set);
  EXPECT_EQ(bytes.substr(0, 4), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytes.substr(12, 4), Bytes({0x00, 0x80, 0xFF, 0xFF}));
}

// The flags alternate and the texts all differ, so two neighbouring fields read in the wrong order
// would change the list. Decoding alone calls neither BeginLoad, Reset nor FinishLoad.
TEST(SetFileDecode, CallsComeInFileOrder) {
  RecordingSetTarget target;
  DecodeSet(SetBytes({"a", "b", "c", "d", "e"}, Bytes({1, 0, 1, 0, 1, 0, 1, 0, 1})), target);
  const std::vector<std::string> expected = {
      "InsertSpace=0", "LoescheAnfang=0", "ChangeNum=3", "ChangeTime=1000", "KillAnfang=a",
      "KillEnde=b",    "KillChar=c",      "ER=d",        "DU=e",            "Trennen=1",
      "gross=0",       "Upper=1",         "AutoVerzeichnis=0", "AutoNum=1", "AutoUpdate=0",
      "AutoDel=1",     "Tauschen=0",      "Umbenennen=1"};
  EXPECT_EQ(target.Calls, expected);
}

// The upper two bytes are dropped rather than checked: 05 00 01 00 is 65541 as a 32-bit number but
// reads as 5, and FF 7F FF FF reads as 32767 although its upper half looks negative.
TEST(SetFileDecode, OnlyTheLowHalfOfANumberCounts) {
  const struct {
    std::string bytes;
    int16_t value;
  } cases[] = {
      {Bytes({0x00, 0x00, 0x01, 0x00}), 0},      {Bytes({0x05, 0x00, 0x01, 0x00}), 5},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1},     {Bytes({0xE8, 0x03, 0x00, 0x00}), 1000},
      {Bytes({0x00, 0x80, 0x00, 0x00}), -32768}, {Bytes({0xFF, 0x7F, 0xFF, 0xFF}), 32767},
  };
  for (const auto& c : cases) {
    RecordingSetTarget target;
    // Dropping the first four bytes removes the default InsertSpace, and the case's bytes take its
    // place.
    DecodeSet(c.bytes + SetBytes().substr(4), target);
    EXPECT_EQ(target.Calls.front(), "InsertSpace=" + std::to_string(c.value));
  }
}

// A flag is true only for the exact value 1, so 2 and FF count as false, unlike a C++ conversion
// to bool.
TEST(SetFileDecode, OnlyTheFlagByteOneIsSet) {
  const struct {
    int byte;
    const char* call;
  } cases[] = {{0, "Trennen=0"}, {1, "Trennen=1"}, {2, "Trennen=0"}, {0xFF, "Trennen=0"}};
  for (const auto& c : cases) {
    RecordingSetTarget target;
    DecodeSet(SetBytes({"", "", "", "", ""}, Bytes({c.byte, 0, 0, 1, 0, 0, 0, 0, 0})), target);
    EXPECT_EQ(target.Calls.at(9), c.call) << "byte " << c.byte;
  }
}

// The choice of encoding is made once for the whole text. "ä" followed by the byte E4 is C3 A4 E4,
// not valid UTF-8 as a whole, so even its valid start is read byte by byte and gives "Ã¤ä".
TEST(SetFileDecode, TextsThatAreNotUtf8AreTakenAsWindows1252) {
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {"", ""},
      {"Größe", "Größe"},                          // valid UTF-8 stays
      {"\xE4", "ä"},                               // 1252 umlaut
      {"Gr\xF6\xDF" "e", "Größe"},
      {"\x80 \x84 \x9F", "€ „ Ÿ"},                 // the 80..9F block
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // unassigned bytes
      {"\xC3\x28", "Ã("},                          // broken sequence
      {"\xC0\xAF", "À¯"},                          // overlong form
      {"\xED\xA0\x80", "í\u00A0€"},           // a surrogate
      {"ä\xE4", "Ã¤ä"},                            // one bad byte turns the whole text
  };
  for (const auto& c : cases) {
    RecordingSetTarget target;
    DecodeSet(SetBytes({c.stored, "", "", "", ""}), target);
    EXPECT_EQ(target.Calls.at(4), "KillAnfang=" + c.read);
  }
}

// A "durch" of one NUL byte once renamed "a.txt" to "a": no text takes a NUL in.
TEST(SetFileDecode, TextsEndAtTheirFirstNul) {
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {std::string("\0", 1), ""},
      {std::string("ab\0cd", 5), "ab"},
      {std::string("\xE4\0\xFC", 3), "ä"},  // the rest decides nothing either
  };
  for (const auto& c : cases) {
    RecordingSetTarget target;
    // DU is the last text, so the flags follow it directly. If reading stopped at the NUL instead
    // of taking the full stored length, the leftover bytes would be read as flags.
    DecodeSet(SetBytes({"", "", "", "", c.stored}), target);
    EXPECT_EQ(target.Calls.at(8), "DU=" + c.read);
    EXPECT_EQ(target.Calls.at(9), "Trennen=0");  // the field after is read where it stands
  }
}

// Fields before the faulty one have already reached the target when the error is raised; there is
// no rollback. The faulty field itself is not assigned, not even in part.
TEST(SetFileDecode, ShortOrBrokenContentStopsAtTheFaultyField) {
  // KillChar's length stands at 24 to 27 and "xy" at 28 and 29. A cut at 26 thus falls inside the
  // length and one at 29 inside the text, both after six complete fields.
  const std::string full = SetBytes({"", "", "xy", "", ""}, Bytes({1, 1, 1, 1, 1, 1, 1, 1, 1}));
  const struct {
    const char* what;
    std::string content;
    size_t fieldsAssigned;
  } cases[] = {
      {"empty file", "", 0},
      {"inside the first number", full.substr(0, 2), 0},
      {"after the numbers", full.substr(0, 16), 4},
      {"inside a length", full.substr(0, 26), 6},
      {"inside a text", full.substr(0, 29), 6},
      {"after Tauschen", full.substr(0, full.size() - 1), 17},
      {"negative length", full.substr(0, 16) + Int32(-1) + "abc", 4},
      {"most negative length", full.substr(0, 16) + Int32(INT32_MIN), 4},
      {"length beyond the file", full.substr(0, 16) + Int32(INT32_MAX) + "abc", 4},
      {"length one past the end", full.substr(0, 16) + Int32(4) + "abc", 4},
  };
  for (const auto& c : cases) {
    RecordingSetTarget target;
    EXPECT_EQ(ErrorOf([&] { DecodeSet(c.content, target); }), "Stream-Read-Fehler") << c.what;
    EXPECT_EQ(target.Calls.size(), c.fieldsAssigned) << c.what;
  }
}

TEST(SetFileDecode, BytesAfterTheLastFieldAreIgnored) {
  RecordingSetTarget plain, longer;
  DecodeSet(SetBytes(), plain);
  // The added Int32(-1) would be a faulty length if anything tried to read on as a field.
  DecodeSet(SetBytes() + "trailing bytes" + Int32(-1), longer);
  EXPECT_EQ(longer.Calls, plain.Calls);
}

// The cases sit on the limits and just beyond them: 101 is held as 100 for InsertSpace, 0 as 1 for
// ChangeNum, and 50 as 100 for ChangeTime. The clamping belongs to this target; a recording target
// sees the raw number.
TEST(RenameSetTarget, ClampsNumbersAsTheUpDownsDo) {
  const struct {
    TSetField field;
    int16_t TRenameSet::*member;
    int16_t stored;
    int16_t held;
  } cases[] = {
      {TSetField::InsertSpace, &TRenameSet::InsertSpace, 100, 100},
      {TSetField::InsertSpace, &TRenameSet::InsertSpace, 101, 100},
      {TSetField::InsertSpace, &TRenameSet::InsertSpace, -1, 0},
      {TSetField::LoescheAnfang, &TRenameSet::LoescheAnfang, 100, 99},
      {TSetField::ChangeNum, &TRenameSet::ChangeNum, 0, 1},
      {TSetField::ChangeNum, &TRenameSet::ChangeNum, 31, 30},
      {TSetField::ChangeTime, &TRenameSet::ChangeTime, 50, 100},
      {TSetField::ChangeTime, &TRenameSet::ChangeTime, 32767, 5000},
  };
  for (const auto& c : cases) {
    TRenameSet set;
    TRenameSetTarget(set).AssignNumber(c.field, c.stored);
    EXPECT_EQ(set.*c.member, c.held) << test::FieldName(c.field) << " " << c.stored;
  }
}

class SetFileOnDisk : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so the folder listings below hold only what that test
  // made.
  test::TempDir dir;
};

// LoescheEnde is 9 in the saved set and 4 in the receiving one, and must end up 0: the file does
// not carry it, and the load resets it.
TEST_F(SetFileOnDisk, SavedSetComesBackButLoescheEnde) {
  const std::string path = dir.file("Mein Set.flt");
  const TRenameSet saved = EveryFieldChanged();
  SaveSet(path, saved);

  TRenameSet loaded;
  loaded.LoescheEnde = 4;
  TRenameSetTarget target(loaded);
  LoadSet(path, target);
  TRenameSet expected = saved;
  expected.LoescheEnde = 0;
  EXPECT_EQ(loaded, expected);
}

TEST_F(SetFileOnDisk, LoadResetsThenAssignsThenFinishes) {
  const std::string path = dir.write("a.flt", SetBytes());
  RecordingSetTarget target;
  LoadSet(path, target);
  // BeginLoad and Reset, then four numbers, five texts and nine flags, then FinishLoad.
  ASSERT_EQ(target.Calls.size(), 2u + 18u + 1u);
  EXPECT_EQ(target.Calls[0], "BeginLoad");
  EXPECT_EQ(target.Calls[1], "Reset");
  EXPECT_EQ(target.Calls[2], "InsertSpace=0");
  EXPECT_EQ(target.Calls.back(), "FinishLoad");
}

// The target is begun and reset before the file is opened, so even a missing file leaves two calls
// behind. FinishLoad is reached only after a complete read, and a target must not count on it
// after BeginLoad.
TEST_F(SetFileOnDisk, FailedLoadsStopBeforeFinishing) {
  const std::string folder = dir.mkdir("folder.flt");
  const std::string truncated = dir.write("short.flt", SetBytes().substr(0, 44));
  const std::string fifo = dir.file("fifo.flt");  // would block a plain open for reading
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A real set with a tail: one byte beyond the bound, and a sparse 64 GiB.
  const std::string oversized = dir.write("big.flt", SetBytes() + std::string(kMaxSetFileBytes - 44, '\0'));
  // Extending by truncate sets the size without writing data, so the test stays cheap while a
  // loader that read the whole file first would not.
  const std::string giant = dir.write("giant.flt", SetBytes());
  ASSERT_EQ(::truncate(giant.c_str(), 64LL << 30), 0);
  const struct {
    std::string path;
    std::string error;
    size_t calls;  // BeginLoad and Reset, then the fields read
  } cases[] = {
      {dir.file("missing.flt"), "Datei " + dir.file("missing.flt") + " kann nicht geöffnet werden", 2},
      {folder, "Datei " + folder + " kann nicht geöffnet werden", 2},
      {fifo, "Datei " + fifo + " kann nicht geöffnet werden", 2},
      {"/dev/zero", "Datei /dev/zero kann nicht geöffnet werden", 2},  // never ends
      {truncated, "Stream-Read-Fehler", 2 + 17},
      {oversized, "Datei " + oversized + " ist zu groß", 2},
      {giant, "Datei " + giant + " ist zu groß", 2},
  };
  for (const auto& c : cases) {
    RecordingSetTarget target;
    EXPECT_EQ(ErrorOf([&] { LoadSet(c.path, target); }), c.error);
    ASSERT_EQ(target.Calls.size(), c.calls) << c.path;
    EXPECT_EQ(target.Calls[1], "Reset");
    EXPECT_NE(target.Calls.back(), "FinishLoad");
  }
}

// Only a path with nothing at it counts as absent, and then the target gets no call at all, not
// even Reset. A link whose goal is missing is itself something in that place, so it raises the
// open error; a link to a real set loads normally.
TEST_F(SetFileOnDisk, AnAbsentSetIsNoErrorWhereAnythingInItsPlaceIs) {
  RecordingSetTarget untouched;
  EXPECT_FALSE(LoadSetIfPresent(dir.file("missing.flt"), untouched));
  EXPECT_TRUE(untouched.Calls.empty());

  const std::string dangling = dir.file("dangling.flt");
  ASSERT_EQ(::symlink("missing.flt", dangling.c_str()), 0);
  const std::string linked = dir.file("linked.flt");
  ASSERT_EQ(::symlink(dir.write("a.flt", SetBytes()).c_str(), linked.c_str()), 0);
  RecordingSetTarget target;
  EXPECT_EQ(ErrorOf([&] { LoadSetIfPresent(dangling, target); }), "Datei " + dangling + " kann nicht geöffnet werden");
  RecordingSetTarget loaded;
  EXPECT_TRUE(LoadSetIfPresent(linked, loaded));
  EXPECT_EQ(loaded.Calls.back(), "FinishLoad");
}

// The bound is inclusive. The padding brings the file to exactly kMaxSetFileBytes and is ignored
// as bytes after the last field.
TEST_F(SetFileOnDisk, AFileOfExactlyTheBoundStillLoads) {
  const std::string path = dir.write("a.flt", SetBytes() + std::string(kMaxSetFileBytes - SetBytes().size(), 'x'));
  RecordingSetTarget target;
  EXPECT_EQ(ErrorOf([&] { LoadSet(path, target); }), "(no error)");
  EXPECT_EQ(target.Calls.back(), "FinishLoad");
}

// Eight flags instead of nine leave out only Umbenennen, which keeps the value it had before the
// load because the reset does not touch it. AutoVerzeichnis is false although a reset makes it
// true, which shows the fields before the fault were taken from the file.
TEST_F(SetFileOnDisk, FileEndingAfterTauschenKeepsUmbenennenAndReportsTheError) {
  const std::string path = dir.write("a.flt", SetBytes({"", "", "", "", ""}, Bytes({0, 0, 0, 0, 0, 0, 0, 1})));
  TRenameSet set;
  set.Umbenennen = true;
  set.LoescheEnde = 3;
  set.KillChar = "x";
  TRenameSetTarget target(set);
  EXPECT_EQ(ErrorOf([&] { LoadSet(path, target); }), "Stream-Read-Fehler");
  EXPECT_TRUE(set.Tauschen);
  EXPECT_FALSE(set.AutoVerzeichnis);
  EXPECT_TRUE(set.Umbenennen);
  EXPECT_EQ(set.LoescheEnde, 0);
  EXPECT_EQ(set.KillChar, "");
}

// The old content is much longer than the 45 new bytes, so any remainder of it would show in the
// comparison.
TEST_F(SetFileOnDisk, SaveReplacesTheWholeOldContentAndKeepsItsMode) {
  const std::string path = dir.write("a.flt", std::string(500, 'x'));
  ::chmod(path.c_str(), 0640);
  SaveSet(path, TRenameSet{});
  std::string content;
  ASSERT_TRUE(test::ReadWholeFile(path, content));
  EXPECT_EQ(content, EncodeSet(TRenameSet{}));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"a.flt"});
}

// The three paths fail differently: a plain file used as a folder, a folder that does not exist,
// and a folder standing where the file should go. All give the same error naming the requested
// path.
TEST_F(SetFileOnDisk, SaveThatCannotCreateTheFileWritesNothing) {
  const std::string file = dir.write("file");
  const std::string folder = dir.mkdir("folder.flt");
  const std::string cases[] = {file + "/a.flt", dir.file("missing/a.flt"), folder};
  for (const std::string& path : cases) {
    EXPECT_EQ(ErrorOf([&] { SaveSet(path, TRenameSet{}); }),
              "Datei " + path + " kann nicht erstellt werden");
  }
  EXPECT_EQ(test::FolderNames(dir.path()), (std::vector<std::string>{"file", "folder.flt"}));
  EXPECT_TRUE(test::FolderNames(folder).empty());
}

TEST_F(SetFileOnDisk, FailedWriteLeavesTheOldFileWhole) {
  const std::string old = EncodeSet(EveryFieldChanged());
  const std::string path = dir.write("a.flt", old);
  {
    // Ten bytes is less than the 45 a set needs, so the write must fail partway. The old file is
    // written before this block, since the limit applies to the whole process until the block
    // ends.
    test::FileSizeLimit limit(10);
    EXPECT_EQ(ErrorOf([&] { SaveSet(path, TRenameSet{}); }), "Stream-Write-Fehler");
  }
  std::string content;
  ASSERT_TRUE(test::ReadWholeFile(path, content));
  EXPECT_EQ(content, old);
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"a.flt"});
}

}  // namespace
}  // namespace velkaro
