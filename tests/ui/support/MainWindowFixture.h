#pragma once
// A real main window over temporary folders: one stands for the program's own
// folder (Standard.flt, velkaro.ini), one for the folder the user lists. The
// modal dialogs answer from a script and record what was asked.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "controls/Label3D.h"
#include "support/TempDir.h"
#include "ui/EntryListModel.h"
#include "ui/EntryListView.h"
#include "ui/ModalDialogs.h"
#include "ui/Velkaro_U.h"

namespace velkaro::test {

class TScriptedDialogs final : public IModalDialogs {
 public:
  std::optional<QString> BrowseForFolder(QWidget*, const QString& startPath) override {
    browseStarts.push_back(startPath);
    return next(folders);
  }
  std::optional<QString> OpenSetFile(QWidget*) override {
    ++openCalls;
    if (whileOpen) whileOpen();
    return next(openFiles);
  }
  std::optional<QString> SaveSetFile(QWidget*) override {
    ++saveCalls;
    return next(saveFiles);
  }
  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }

  // Answers, first one first; an empty string or an empty queue answers
  // like Cancel.
  std::deque<QString> folders, openFiles, saveFiles;
  QStringList browseStarts;
  int openCalls = 0;
  std::function<void()> whileOpen;  // runs inside the open dialog, as its own event loop would
  int saveCalls = 0;
  QStringList messages;

 private:
  static std::optional<QString> next(std::deque<QString>& queue) {
    if (queue.empty()) return std::nullopt;
    const QString answer = queue.front();
    queue.pop_front();
    if (answer.isEmpty()) return std::nullopt;
    return answer;
  }
};

class MainWindowFixture : public ::testing::Test {
 protected:
  ~MainWindowFixture() override {
    if (form) form->hide();
  }

  // Creates the window, runs the start and shows it.
  void startWindow() {
    form = std::make_unique<TForm1>(exe.path(), dialogs);
    form->Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // Creates and lists `folder` through the folder browser.
  void listFolder(const std::string& folder) {
    dialogs.folders.push_back(QString::fromStdString(folder));
    click(form->Dir);
  }

  void click(QAbstractButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void click(TLabel3D* label) { QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center()); }
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(form.get(), Qt::Key(k), mods);
  }

  // The list view's row of an entry, by current name; -1 when not listed.
  int rowOf(const std::string& name) const {
    for (std::size_t row = 0; row < form->List().Count(); ++row)
      if (form->List().At(row).CurrentName == name) return int(row);
    return -1;
  }
  QRect rowRect(int row) const { return form->LV->visualRect(form->ListModel().index(row, 1)); }
  void clickRow(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(form->LV->viewport(), Qt::LeftButton, mods, rowRect(row).center());
  }
  void doubleClickRow(int row) {
    const QPoint at = rowRect(row).center();
    QTest::mouseClick(form->LV->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(form->LV->viewport(), Qt::LeftButton, {}, at);
  }
  void clickHeader(int column) {
    QHeaderView* header = form->LV->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  std::vector<std::string> namesInOrder() const {
    std::vector<std::string> names;
    for (std::size_t row = 0; row < form->List().Count(); ++row) names.push_back(form->List().At(row).CurrentName.str());
    return names;
  }

  static QString caption(const TLabel3D* label) { return label->Caption(); }

  TempDir exe;    // the program's own folder
  TempDir files;  // the folder the user lists
  TScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace velkaro::test
