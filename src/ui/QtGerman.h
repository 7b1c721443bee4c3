#pragma once
// Qt's own texts (file dialogs, message box buttons, the edits' context menu)
// in German, whatever the user's locale: the program's own texts are German,
// and a dialog that says "Look in" and "Cancel" beside them would not fit.
class QCoreApplication;
class QTranslator;

namespace velkaro {

// Loads Qt's German translation from Qt's translations folder and installs it
// in app, which owns it. Nothing when it is not there (the package with Qt's
// translations is missing); Qt's texts then stay English.
QTranslator* InstallQtGermanTranslation(QCoreApplication& app);

}  // namespace velkaro
