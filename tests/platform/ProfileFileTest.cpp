/*
 * Feeds small ini texts to TProfileFile and checks what comes back. Text enters by Parse or Load,
 * lookups and edits then work on the object in memory, and Serialize or Save turns it into text
 * again. The tests of edits compare the whole serialized text, so a line changed by mistake fails
 * as surely as a missing one. The tests on disk add a temporary folder and a limit on file size,
 * which makes a save fail halfway without a full disk.
 */
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace velkaro {
namespace {

TEST(ProfileFileRead, FindsValuesAsWindowsAndPeopleWriteThem) {
  const struct {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    // nullopt says that the key was not found, "" that it was found with nothing after the "=".
    std::optional<std::string> value;
  } cases[] = {
      {"plain", "[S]\nk=v\n", "S", "k", "v"},
      {"CR LF", "[S]\r\nk=v\r\nl=w\r\n", "S", "k", "v"},
      {"doubled CR", "[S]\nk=v\r\r\n", "S", "k", "v"},
      {"byte-order mark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
      {"blanks around =", "[S]\n\t k \t=  v w \n", "S", "k", "v w"},
      {"blanks in the header", "  [ S ]  \nk=v\n", "S", "k", "v"},
      {"names fold ASCII case", "[sEcTiOn]\nKeY=v\n", "Section", "key", "v"},
      {"backslashes stand", "[S]\nk=C:\\Fotos\\neu\\\n", "S", "k", "C:\\Fotos\\neu\\"},
      {"= inside the value", "[S]\nk=a=b\n", "S", "k", "a=b"},
      {"empty value", "[S]\nk=\n", "S", "k", ""},
      {"quotes taken off", "[S]\nk=\"a b\"\n", "S", "k", "a b"},
      {"escapes inside quotes", "[S]\nk=\"a\\nb\\\\c\\\"\\d\"\n", "S", "k", "a\nb\\c\"\\d"},
      {"one quote is a plain one", "[S]\nk=\"\n", "S", "k", "\""},
      {"first of a repeated key", "[S]\nk=1\nk=2\n", "S", "k", "1"},
      {"first of a repeated section", "[S]\nk=1\n[S]\nk=2\nl=3\n", "S", "l", std::nullopt},
      {"comment is no key", "[S]\n;k=v\n", "S", ";k", std::nullopt},
      {"line without =", "[S]\nk\n", "S", "k", std::nullopt},
      {"key of another section", "[T]\nk=v\n[S]\n", "S", "k", std::nullopt},
      {"key before any section", "k=v\n[S]\n", "S", "k", std::nullopt},
      {"no such section", "[T]\nk=v\n", "S", "k", std::nullopt},
      {"last line without line end", "[S]\nk=v", "S", "k", "v"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TProfileFile::Parse(c.file).ReadValue(c.section, c.key), c.value) << c.what;
}

TEST(ProfileFileRead, SectionListsItsKeysInFileOrder) {
  // "b" finds [B] despite the case. Its comment and the line without "=" give no entry, while "1="
  // gives one with an empty value, so 2, 1 and 4 remain, in the order of the lines and not of the
  // numbers.
  const TProfileFile p = TProfileFile::Parse("[A]\nx=1\n[B]\n2=b\n; note\n1=\nnoise\n4=d\n[C]\ny=2\n");
  EXPECT_EQ(p.ReadSection("b"), (TProfileKeys{{"2", "b"}, {"1", ""}, {"4", "d"}}));
  EXPECT_TRUE(p.SectionExists("C"));
  EXPECT_FALSE(p.SectionExists("D"));
  EXPECT_TRUE(p.ReadSection("D").empty());
  EXPECT_EQ(p.ReadString("D", "x", "fallback"), "fallback");
}

// In the first case only "K=old" changes, and it takes the spelling of the key passed in. The
// byte-order mark, the CR LF line ends, the empty line and the blanks round the other section's "k
// = old " must come out as they went in.
TEST(ProfileFileWrite, ChangesOnlyWhatIsWritten) {
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"value changed in place, rest kept",
       "\xEF\xBB\xBF; head\r\n[T]\r\nk = old \r\n[S]\r\n\r\nK=old\r\n", 
       "\xEF\xBB\xBF; head\r\n[T]\r\nk = old \r\n[S]\r\n\r\nk=new\r\n"},
      {"new key after the section's last key",
       "[S]\na=1\n; about T\n\n[T]\nb=2\n", "[S]\na=1\nk=new\n; about T\n\n[T]\nb=2\n"},
      {"new key in a section without keys", "[S]\n[T]\n", "[S]\nk=new\n[T]\n"},
      {"new section at the end", "[T]\nb=2", "[T]\nb=2\n[S]\nk=new\n"},
      {"empty file", "", "[S]\nk=new\n"},
  };
  for (const auto& c : cases) {
    TProfileFile p = TProfileFile::Parse(c.before);
    p.WriteString("S", "k", "new");
    EXPECT_EQ(p.Serialize(), c.after) << c.what;
  }
}

// A value gets quotes only where the bare text would not read back the same: a blank at either
// end, a CR or LF, or a quote at both ends. So "b" c stays bare, since it does not end in a quote.
// Backslashes are doubled only inside quotes. The last case shows why line ends are escaped:
// written raw, the value would add a section header and a key of its own.
TEST(ProfileFileWrite, EveryValueReadsBackAsItWasWritten) {
  const struct {
    std::string value;
    std::string line;
  } cases[] = {
      {"", "k="},
      {"C:\\Fotos\\", "k=C:\\Fotos\\"},
      {"a \"b\" c", "k=a \"b\" c"},
      {"\"b\" c", "k=\"b\" c"},
      {"\"quoted\"", "k=\"\\\"quoted\\\"\""},
      {"\"", "k=\""},
      {" lead", "k=\" lead\""},
      {"trail\t", "k=\"trail\t\""},
      {"two\nlines", "k=\"two\\nlines\""},
      {"cr\r", "k=\"cr\\r\""},
      {"a\\n\r\nb", "k=\"a\\\\n\\r\\nb\""},
      {"[S]\nk=evil", "k=\"[S]\\nk=evil\""},
  };
  for (const auto& c : cases) {
    TProfileFile p;
    p.WriteString("S", "k", c.value);
    EXPECT_EQ(p.Serialize(), "[S]\n" + c.line + "\n");
    EXPECT_EQ(TProfileFile::Parse(p.Serialize()).ReadValue("S", "k"), c.value) << c.line;
  }
}

// Both names fold case, so "s" and "k" remove the line K=2 of [S], while the k of [T] stays. A
// section that does not exist is no error and is not created.
TEST(ProfileFileWrite, DeleteKeyRemovesOnlyThatLine) {
  TProfileFile p = TProfileFile::Parse("[S]\na=1\nK=2\nc=3\n[T]\nk=4\n");
  p.DeleteKey("s", "k");
  p.DeleteKey("missing", "k");
  EXPECT_EQ(p.Serialize(), "[S]\na=1\nc=3\n[T]\nk=4\n");
}

// In the first case 1 and 2 get new values and 4 goes, with the comments before and after left
// standing. A repeated section loses its keys too, even under another case, but its header stays.
TEST(ProfileFileWrite, ReplaceSectionLeavesExactlyTheGivenKeys) {
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"keys go where the old ones stood", "[L]\n; list\n1=a\n2=b\n4=d\n; end\n[T]\nx=1\n",
       "[L]\n; list\n1=x\n2=y\n; end\n[T]\nx=1\n"},
      {"repeated section emptied", "[L]\n1=a\n[T]\nx=1\n[l]\n3=c\n", "[L]\n1=x\n2=y\n[T]\nx=1\n[l]\n"},
      {"section without keys", "[L]\n[T]\n", "[L]\n1=x\n2=y\n[T]\n"},
      {"new section", "[T]\n", "[T]\n[L]\n1=x\n2=y\n"},
  };
  for (const auto& c : cases) {
    TProfileFile p = TProfileFile::Parse(c.before);
    p.ReplaceSection("L", {{"1", "x"}, {"2", "y"}});
    EXPECT_EQ(p.Serialize(), c.after) << c.what;
  }
  TProfileFile p = TProfileFile::Parse("[L]\n1=a\n2=b\n");
  // An empty list takes the keys away and keeps the section.
  p.ReplaceSection("L", {});
  EXPECT_EQ(p.Serialize(), "[L]\n");
}

// Writes beyond a few bytes fail with EFBIG while it lives; works for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, so this has
    // to come before the limit is lowered.
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit goes down. The hard one stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order: the signal gets its old handler back only when the small limit is
  // gone.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit old_{};
  void (*handler_)(int) = nullptr;
};

class ProfileFileOnDisk : public ::testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(ProfileFileOnDisk, LoadTellsMissingFromUnreadable) {
  // Starts with content, so that the failed load can be seen to drop it.
  TProfileFile p = TProfileFile::Parse("[S]\nk=v\n");
  EXPECT_EQ(p.Load(dir.file("missing.ini")), TProfileFile::TLoadResult::Missing);
  EXPECT_FALSE(p.SectionExists("S"));
  // The parent here is a plain file, not a folder, and that counts as missing too.
  EXPECT_EQ(p.Load(dir.write("f") + "/x.ini"), TProfileFile::TLoadResult::Missing);
  EXPECT_EQ(p.Load(dir.mkdir("folder.ini")), TProfileFile::TLoadResult::Unreadable);
  // A plain blocking open of a FIFO without a writer would wait forever, so this also shows that
  // Load returns.
  const std::string fifo = dir.file("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(p.Load(fifo), TProfileFile::TLoadResult::Unreadable);
  EXPECT_EQ(p.Load(dir.write("a.ini", "[S]\r\nk=v\r\n")), TProfileFile::TLoadResult::Read);
  EXPECT_EQ(p.ReadString("S", "k"), "v");
}

TEST_F(ProfileFileOnDisk, SaveReplacesTheFileInOneStep) {
  const std::string path = dir.write("a.ini", "[S]\nk=old\n");
  TProfileFile p;
  ASSERT_EQ(p.Load(path), TProfileFile::TLoadResult::Read);
  p.WriteString("S", "k", "new value, longer than the old one");
  {
    // Eight bytes hold "[S]\nk=ne" and no more, so the write breaks off inside the value. The
    // block ends the limit before the next save.
    FileSizeLimit limit(8);
    EXPECT_EQ(p.Save(path).Result, TAtomicWriteResult::WriteFailed);
  }
  std::string content;
  ASSERT_TRUE(test::ReadWholeFile(path, content));
  // The failed save left the old file whole, not cut short or empty.
  EXPECT_EQ(content, "[S]\nk=old\n");

  EXPECT_EQ(p.Save(path).Result, TAtomicWriteResult::Ok);
  ASSERT_TRUE(test::ReadWholeFile(path, content));
  EXPECT_EQ(content, p.Serialize());

  // The two failures are told apart: no parent folder to create a file in, and a folder standing
  // where the file should go. Save does not make the missing parent.
  EXPECT_EQ(p.Save(dir.file("missing/a.ini")).Result, TAtomicWriteResult::CannotCreate);
  EXPECT_EQ(p.Save(dir.mkdir("folder.ini")).Result, TAtomicWriteResult::CannotReplace);
  EXPECT_FALSE(test::Exists(dir.file("missing")));
}

}  // namespace
}  // namespace velkaro
