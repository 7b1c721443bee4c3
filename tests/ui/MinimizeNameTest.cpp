/*
 * Checks how a path is shortened to a pixel width: folders give way to "..." from the left until
 * only the last name remains, which is returned even if it is too wide. Limits meant to fit
 * exactly are measured with the same metrics that MinimizeName receives, so the tests do not
 * depend on the glyph widths of the installed font.
 */
#include "ui/MinimizeName.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace velkaro {
namespace {

QFontMetrics labelMetrics() {
  QFont font;
  font.setPixelSize(11);
  return QFontMetrics(font);
}

TEST(MinimizeNameTest, ShortensStepByStepAsTheWidthShrinks) {
  // Each form is the answer for a limit of exactly its own width: the
  // longer forms before it no longer fit.
  const QString path = QStringLiteral("/home/anna/Fotos/Bilder/Urlaub");
  const QString steps[] = {
      path,
      QStringLiteral("/.../anna/Fotos/Bilder/Urlaub"),
      QStringLiteral("/.../Fotos/Bilder/Urlaub"),
      QStringLiteral("/.../Bilder/Urlaub"),
      QStringLiteral("/.../Urlaub"),
      QStringLiteral(".../Urlaub"),
      QStringLiteral("Urlaub"),
  };
  const QFontMetrics fm = labelMetrics();
  for (const QString& expected : steps)
    EXPECT_EQ(MinimizeName(path, fm, fm.horizontalAdvance(expected)), expected);
  // No form fits into 0 pixels, so the shortest one comes back instead of an empty text.
  EXPECT_EQ(MinimizeName(path, fm, 0), QStringLiteral("Urlaub"));
}

TEST(MinimizeNameTest, SpecialShapes) {
  struct Case {
    QString path;
    int width;  // -1: far too narrow
    QString expected;
  };
  const QFontMetrics fm = labelMetrics();
  const Case cases[] = {
      {QString(), 0, QString()},
      {QStringLiteral("/"), -1, QStringLiteral("/")},
      {QStringLiteral("/Urlaub"), -1, QStringLiteral("Urlaub")},
      {QStringLiteral("/a/b/Urlaub/"), fm.horizontalAdvance(QStringLiteral("/.../Urlaub/")),
       QStringLiteral("/.../Urlaub/")},
      {QStringLiteral("rel/a/Urlaub"), fm.horizontalAdvance(QStringLiteral(".../a/Urlaub")),
       QStringLiteral(".../a/Urlaub")},
      {QStringLiteral("/ä/ö/Grüße"), 1000, QStringLiteral("/ä/ö/Grüße")},
  };
  // A width of -1 becomes a limit of 1 pixel, so "/Urlaub" loses even its slash, while "/" has
  // nothing to drop.
  for (const Case& c : cases)
    EXPECT_EQ(MinimizeName(c.path, fm, c.width < 0 ? 1 : c.width), c.expected) << c.path.toStdString();
}

}  // namespace
}  // namespace velkaro
