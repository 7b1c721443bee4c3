/*
 * Measures ever shorter candidates built from the split path and returns the first that fits, so
 * as many trailing folders survive as the width allows. The text is measured in pixels with the
 * caller's metrics, so the label must draw with that same font.
 */
#include "ui/MinimizeName.h"

#include <QFontMetrics>
#include <QStringList>

namespace velkaro {

namespace {

const QString kEllipsis = QStringLiteral("...");
const QChar kDelimiter = QLatin1Char('/');

bool fits(const QString& text, const QFontMetrics& metrics, int maxWidth) {
  return metrics.horizontalAdvance(text) <= maxWidth;
}

}  // namespace

QString MinimizeName(const QString& path, const QFontMetrics& metrics, int maxWidth) {
  if (path.isEmpty() || fits(path, metrics, maxWidth)) return path;

  // The root is this platform's "drive"; a trailing delimiter belongs to the
  // last element, so "/a/b/" keeps "b/".
  const bool rooted = path.startsWith(kDelimiter);
  QString rest = rooted ? path.mid(1) : path;
  const bool trailing = rest.endsWith(kDelimiter);
  if (trailing) rest.chop(1);
  QStringList folders = rest.split(kDelimiter);
  QString last = folders.takeLast();
  if (last.isEmpty()) return path;  // the root alone: nothing to shorten
  if (trailing) last += kDelimiter;
  const QString root = rooted ? QString(kDelimiter) : QString();

  // For "/a/b/c/d" the candidates are "/.../b/c/d", "/.../c/d" and "/.../d".
  for (qsizetype cut = 1; cut <= folders.size(); ++cut) {
    QStringList kept = folders.mid(cut);
    kept.prepend(kEllipsis);
    kept.append(last);
    const QString candidate = root + kept.join(kDelimiter);
    if (fits(candidate, metrics, maxWidth)) return candidate;
  }
  // A path without folders, such as "/name", skips this, since an ellipsis would stand for
  // nothing.
  if (!folders.isEmpty()) {
    const QString withoutRoot = kEllipsis + kDelimiter + last;
    if (fits(withoutRoot, metrics, maxWidth)) return withoutRoot;
  }
  return last;
}

}  // namespace velkaro
