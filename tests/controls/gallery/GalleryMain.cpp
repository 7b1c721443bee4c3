// controls-gallery [--grab out.png]: every own control in its main states.
#include "Gallery.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace velkaro::gallery {

// The page files register while static objects are still being initialised, in no fixed order
// between files. A list local to this function is built on the first call, so it exists whichever
// file comes first.
static std::vector<Page>& pages() {
  static std::vector<Page> all;
  return all;
}

bool RegisterPage(Page page) {
  pages().push_back(std::move(page));
  return true;
}

QPixmap PaleTile() {
  QImage tile(48, 36, QImage::Format_RGB32);
  tile.fill(qRgb(246, 246, 246));
  // A fixed scatter of small blocks in pale greys: no randomness, same image every run.
  for (int i = 0; i < 40; ++i) {
    // The blocks are 3 by 2 pixels, so x may reach 45 and y 33 and still end inside the 48 by 36
    // tile. For i = 2 this gives x 28, y 12 and grey 245.
    const int x = (i * 37) % 46, y = (i * 23) % 34, grey = 231 + (i * 7) % 25;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 3; ++dx) tile.setPixel(x + dx, y + dy, qRgb(grey, grey, grey));
  }
  return QPixmap::fromImage(tile);
}

}  // namespace velkaro::gallery

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  using namespace velkaro::gallery;
  auto all = pages();
  std::sort(all.begin(), all.end(), [](const Page& a, const Page& b) { return a.order < b.order; });

  QWidget window;
  window.setWindowTitle(QStringLiteral("controls-gallery"));
  auto* row = new QHBoxLayout(&window);
  for (const Page& p : all) {
    auto* box = new QGroupBox(p.title, &window);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(p.make(box));
    row->addWidget(box, 0, Qt::AlignTop);
  }
  window.adjustSize();
  window.show();

  const QStringList args = app.arguments();
  const int grab = args.indexOf(QStringLiteral("--grab"));
  if (grab >= 0 && grab + 1 < args.size()) {
    // Lets the pending show and layout events run before the picture is taken. A "--grab" without
    // a file name after it never gets here and opens the window as usual.
    QApplication::processEvents();
    return window.grab().save(args.at(grab + 1)) ? 0 : 1;
  }
  return app.exec();
}
