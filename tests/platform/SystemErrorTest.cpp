#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace velkaro {
namespace {

constexpr const char* kUnknown = "Unbekannter Fehler ";

// Sets the locale for one scope (the character set too, which the C library
// converts its messages to) and puts back the C locale after it.
class MessageLocale {
 public:
  explicit MessageLocale(const char* name) : ok_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~MessageLocale() { std::setlocale(LC_ALL, "C"); }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

TEST(SystemErrorText, IsGermanUnderEveryLocale) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {EEXIST, "Die Datei existiert bereits"},
      {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
      {EACCES, "Keine Berechtigung"},
      {ENOTEMPTY, "Das Verzeichnis ist nicht leer"},
      {987654, "Unbekannter Fehler 987654"},  // a code nobody has words for is still named
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    MessageLocale scope(locale);
    ASSERT_TRUE(scope.ok()) << locale;
    for (const Case& c : cases) EXPECT_EQ(SystemErrorText(c.code), c.text) << locale << ", code " << c.code;
  }
}

// Every error a rename, a link, a new folder, a read or a write of the
// program's files can end with has its German words.
TEST(SystemErrorText, KnowsEveryCodeOfTheFileOperations) {
  for (const int code : {EPERM, ENOENT, EINTR, EIO, ENXIO, EBADF, EAGAIN, ENOMEM, EACCES, EFAULT, EBUSY, EEXIST,
                         EXDEV, ENODEV, ENOTDIR, EISDIR, EINVAL, ENFILE, EMFILE, ETXTBSY, EFBIG, ENOSPC, EROFS,
                         EMLINK, EPIPE, ENAMETOOLONG, ENOLCK, ENOSYS, ENOTEMPTY, ELOOP, EOVERFLOW, EILSEQ,
                         EOPNOTSUPP, ETIMEDOUT, ESTALE, EUCLEAN, EREMOTEIO, EDQUOT, ENOMEDIUM, ECANCELED}) {
    EXPECT_EQ(SystemErrorText(code).rfind(kUnknown, 0), std::string::npos) << "no German text for code " << code;
  }
}

// Our words are the C library's own German words, checked against its
// German catalogue wherever the machine has one.
TEST(SystemErrorText, IsTheCLibrarysGermanWording) {
#ifdef VELKARO_LOCALE_DIR
  ::setenv("LOCPATH", VELKARO_LOCALE_DIR, 1);  // the German locale the test run built
#endif
  MessageLocale scope("de_DE.UTF-8");
  if (!scope.ok()) GTEST_SKIP() << "no German locale installed";
  if (std::string(std::strerror(EEXIST)) == "File exists") GTEST_SKIP() << "the C library's German messages are not installed";
  int compared = 0;
  for (int code = 1; code < 200; ++code) {
    const std::string ours = SystemErrorText(code);
    if (ours.rfind(kUnknown, 0) == 0) continue;
    EXPECT_EQ(ours, std::strerror(code)) << "code " << code;
    ++compared;
  }
  EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace velkaro
