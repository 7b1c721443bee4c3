// Velkaro: rename many files of one folder in one go.
#include <QApplication>
#include <QLabel>
#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // system error texts in the user's language
  QApplication app(argc, argv);
  QLabel placeholder(QStringLiteral("Velkaro – das Hauptfenster folgt."));
  placeholder.setMinimumSize(320, 80);
  placeholder.setAlignment(Qt::AlignCenter);
  placeholder.setWindowTitle(QStringLiteral("Velkaro"));
  placeholder.show();
  return app.exec();
}
