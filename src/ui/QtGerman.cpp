/*
 * Ends either with an installed translator or with null and nothing left behind.
 */
#include "ui/QtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velkaro {

QTranslator* InstallQtGermanTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);  // lives as long as the application
  if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Deleting it also takes it off app's list of children, so it is not freed twice.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace velkaro
