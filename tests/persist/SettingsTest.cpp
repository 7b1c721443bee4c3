/*
 * Checks saving and loading of settings by comparing the exact text of an INI file as well as the
 * loaded values. Each test works on one path in its own temporary folder, either saving a
 * TSettings and reading the raw bytes back, or writing raw text and loading it. Comparing both
 * sides matters because a fault shared by writer and reader would survive a plain round trip.
 * Later tests cover failed saves and oversized files, where the file on disk must stay as it was.
 */
#include "persist/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "FileSizeLimit.h"
#include "FolderListing.h"
#include "persist/PersistError.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Must stay declared after dir, since members are initialised in declaration order and this one
  // calls dir.file.
  std::string ini = dir.file("velkaro.ini");

  std::string content() const {
    std::string text;
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(test::ReadWholeFile(ini, text));
    return text;
  }
  // Turns the outcome of a save into text, so a save that unexpectedly succeeds shows up as "(no
  // error)" in the comparison. Exceptions other than EPersistError pass through and fail the test.
  std::string saveError(const std::string& path, const TSettings& settings = {}) const {
    try {
      SaveSettings(path, settings);
    } catch (const EPersistError& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(SettingsFile, FirstStartHasNothingAndTheFirstCloseWritesBothSections) {
  EXPECT_EQ(LoadSettings(ini), TSettings{});
  SaveSettings(ini, TSettings{});
  EXPECT_EQ(content(), "[Initialisierung]\nPath=\n[RenameList]\n");
}

TEST_F(SettingsFile, FolderAndTemplatesAreWrittenAsKeyLines) {
  const TSettings settings{"C:\\Fotos", {"Urlaub #", "*_#"}};
  SaveSettings(ini, settings);
  EXPECT_EQ(content(), "[Initialisierung]\nPath=C:\\Fotos\n[RenameList]\n1=Urlaub #\n2=*_#\n");
  EXPECT_EQ(LoadSettings(ini), settings);
}

TEST_F(SettingsFile, NumberingByDateIsKeptBesideTheHistory) {
  TSettings settings{"/fotos", {"<Aufnahme> Urlaub ###"}};
  settings.SeriesByDate = true;
  SaveSettings(ini, settings);
  EXPECT_EQ(content(), "[Initialisierung]\nPath=/fotos\n[RenameList]\n1=<Aufnahme> Urlaub ###\n[Serie]\nNachAufnahmezeit=1\n");
  EXPECT_EQ(LoadSettings(ini), settings);
  // Off again: the key goes, and the file is what it was without the option.
  settings.SeriesByDate = false;
  SaveSettings(ini, settings);
  EXPECT_EQ(LoadSettings(ini), settings);
  EXPECT_EQ(content().find("NachAufnahmezeit"), std::string::npos);
  // Only the exact value "1" switches the option on; "11" would catch a comparison that looks at
  // the first character alone.
  for (const char* value : {"0", "ja", "", "11"}) {
    dir.write("velkaro.ini", std::string("[Serie]\nNachAufnahmezeit=") + value + "\n");
    EXPECT_FALSE(LoadSettings(ini).SeriesByDate) << value;
  }
}

TEST_F(SettingsFile, NaturalOrderHasAKeyOnlyWhileItIsOn) {
  TSettings on;
  on.Path = "/f";
  on.NaturalOrder = true;
  SaveSettings(ini, on);
  EXPECT_EQ(content(), "[Initialisierung]\nPath=/f\nNatuerlicheReihenfolge=1\n[RenameList]\n");
  EXPECT_TRUE(LoadSettings(ini).NaturalOrder);
  on.NaturalOrder = false;
  SaveSettings(ini, on);
  EXPECT_EQ(content(), "[Initialisierung]\nPath=/f\n[RenameList]\n");
  for (const char* value : {"0", "", "ja", "11"}) {
    dir.write("velkaro.ini", std::string("[Initialisierung]\nNatuerlicheReihenfolge=") + value + "\n");
    EXPECT_FALSE(LoadSettings(ini).NaturalOrder) << value;
  }
}

TEST_F(SettingsFile, ReadsWhatTheFileHolds) {
  // The templates are read by number from key 1 up to the first number missing, wherever the lines
  // stand: keys 1, 2 and 4 give two templates. A key with an empty value is skipped without ending
  // the run, so 1=a, 2=, 3=c gives a and c. The texts holding NUL bytes are built with an explicit
  // length, as a plain literal would stop at the first NUL.
  const struct {
    const char* what;
    std::string file;
    TSettings expected;
  } cases[] = {
      {"keys 1, 2 and 4", "[RenameList]\n1=a\n2=b\n4=d\n", {"", {"a", "b"}}},
      {"empty value skipped, run goes on", "[RenameList]\n1=a\n2=\n3=c\n", {"", {"a", "c"}}},
      {"no key 1", "[RenameList]\n2=b\n3=c\n", {"", {}}},
      {"leading zero is another key", "[RenameList]\n1=a\n02=b\n", {"", {"a"}}},
      {"keys out of order", "[RenameList]\n2=b\n1=a\n", {"", {"a", "b"}}},
      {"first of a repeated key", "[RenameList]\n1=a\n1=z\n2=b\n", {"", {"a", "b"}}},
      {"Windows file", "\xEF\xBB\xBF[Initialisierung]\r\nPath=C:\\Fotos\\\r\n[RenameList]\r\n1=#\r\n",
       {"C:\\Fotos\\", {"#"}}},
      {"names in any case, blanks", "[initialisierung]\n  PATH = /home/a b\n[renamelist]\n 1 = x #\n",
       {"/home/a b", {"x #"}}},
      {"duplicates kept", "[RenameList]\n1=#\n2=#\n", {"", {"#", "#"}}},
      {"no Path key", "[Initialisierung]\nOther=1\n", {"", {}}},
      {"garbage", std::string("\0\xFF[\n=\n]]=[\n\x01\x02", 13), {"", {}}},
      {"texts end at a NUL", std::string("[Initialisierung]\nPath=/a\0/b\n[RenameList]\n1=x\0y\n2=\0z\n3=#\n", 57),
       {"/a", {"x", "#"}}},
  };
  for (const auto& c : cases) {
    dir.write("velkaro.ini", c.file);
    EXPECT_EQ(LoadSettings(ini), c.expected) << c.what;
  }
}

TEST_F(SettingsFile, SaveLeavesExactlyTheKeysOfTheHistoryAndEverythingElse) {
  dir.write("velkaro.ini",
            "; kept\n[Fenster]\nLeft=10\n[RenameList]\n; templates\n1=a\n2=b\n3=c\n4=d\n5=e\n"
            "[Initialisierung]\nPath=/old\nExtra=x\n");
  // Three templates replace five: keys 1 to 3 are rewritten in place, 4 and 5 go, and comments,
  // foreign keys and the order of the sections stay.
  SaveSettings(ini, TSettings{"/new", {"x", "y", "z"}});
  EXPECT_EQ(content(),
            "; kept\n[Fenster]\nLeft=10\n[RenameList]\n; templates\n1=x\n2=y\n3=z\n"
            "[Initialisierung]\nPath=/new\nExtra=x\n");
}

TEST_F(SettingsFile, EmptyTemplateIsSavedThenDroppedAtTheNextStart) {
  dir.write("velkaro.ini", "[RenameList]\n1=a\n2=b\n4=d\n");
  // Loads only a and b, since key 3 is missing. The empty template added next therefore becomes
  // key 3, and the save also removes the unreachable 4=d.
  TSettings settings = LoadSettings(ini);
  settings.RenameList.push_back("");
  SaveSettings(ini, settings);
  EXPECT_EQ(content(), "[RenameList]\n1=a\n2=b\n3=\n[Initialisierung]\nPath=\n");

  settings = LoadSettings(ini);
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(settings.RenameList, (std::vector<std::string>{"a", "b"}));
  SaveSettings(ini, settings);
  EXPECT_EQ(content(), "[RenameList]\n1=a\n2=b\n[Initialisierung]\nPath=\n");
}

TEST_F(SettingsFile, ValuesThatPlainLinesCannotCarryComeBackWhole) {
  // Blanks at either end, line breaks and a leading quote each force the quoted form, in which
  // quotes and line breaks are escaped. The last template has a backslash and a quote only further
  // in, so it is written as it stands.
  const TSettings settings{"/tmp/zwei\nZeilen ", {" # ", "\"#\"", "a\r\nb", "C:\\x\\\""}};
  SaveSettings(ini, settings);
  EXPECT_EQ(LoadSettings(ini), settings);
  EXPECT_EQ(content(),
            "[Initialisierung]\nPath=\"/tmp/zwei\\nZeilen \"\n[RenameList]\n"
            "1=\" # \"\n2=\"\\\"#\\\"\"\n3=\"a\\r\\nb\"\n4=C:\\x\\\"\n");
}

TEST_F(SettingsFile, FailedSaveReportsThePathAndKeepsTheOldFile) {
  const std::string file = dir.write("file");
  const std::string folder = dir.mkdir("folder.ini");
  // Three ways to have no writable target: the parent is a file, the parent is missing, and the
  // path itself is a folder.
  for (const std::string& path : {file + "/velkaro.ini", dir.file("missing/velkaro.ini"), folder})
    EXPECT_EQ(saveError(path), "nach " + path + " kann nicht geschrieben werden");

  const std::string old = "[Initialisierung]\nPath=/keep\n[RenameList]\n1=a\n";
  dir.write("velkaro.ini", old);
  {
    // Lives only in this block, so the limit object is gone before the checks that follow.
    test::FileSizeLimit limit(10);
    EXPECT_EQ(saveError(ini, TSettings{"/new", {"b"}}), "nach " + ini + " kann nicht geschrieben werden");
  }
  EXPECT_EQ(content(), old);
  // The full listing also shows that a failed save leaves no extra file behind and does not create
  // the missing folder.
  EXPECT_EQ(test::FolderNames(dir.path()), (std::vector<std::string>{"file", "folder.ini", "velkaro.ini"}));
}

// A file beyond the bound is neither read at the start nor replaced at the
// end: the program starts with nothing and leaves the file as it found it.
TEST_F(SettingsFile, AFileFarLargerThanAnyRealOneIsLeftAlone) {
  const std::string head = "[Initialisierung]\nPath=/kept\n";
  struct Case {
    const char* what;
    long long size;
  };
  // 3LL << 30 is 3221225472, more than a signed 32-bit integer holds, so a size narrowed to one
  // would not pass unnoticed.
  const Case cases[] = {{"one byte beyond the bound", static_cast<long long>(kMaxSettingsBytes) + 1},
                        {"a sparse 3 GiB", 3LL << 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("velkaro.ini", head);
    // Growing the file by truncate appends zero bytes and leaves the valid head in place. A loader
    // that read it regardless would return "/kept", so the default settings expected below show
    // that it was refused.
    ASSERT_EQ(::truncate(ini.c_str(), c.size), 0);
    EXPECT_EQ(LoadSettings(ini), TSettings{});
    EXPECT_EQ(saveError(ini, TSettings{"/new", {}}), "nach " + ini + " kann nicht geschrieben werden");
    struct stat st;
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, c.size);
  }
  dir.write("velkaro.ini", head);
  ASSERT_EQ(::truncate(ini.c_str(), static_cast<long long>(kMaxSettingsBytes)), 0);
  EXPECT_EQ(LoadSettings(ini).Path, "/kept");  // the bound itself still reads
}

}  // namespace
}  // namespace velkaro
