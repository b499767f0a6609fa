// The New Project dialog: what it offers on opening, when OK is possible, the checks that keep it
// open, and the three ways it closes.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "GuiTestSupport.h"
#include "gui/project/NewProjectDialog.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// Keeps the order of the list, so that comparing the result checks the sorting as well as the
// entries.
QStringList Templates(const NewProjectDialog& dialog) {
  QStringList names;
  for (int i = 0; i < dialog.templates()->count(); ++i) names << dialog.templates()->item(i)->text();
  return names;
}

}  // namespace

// The tests work the dialog through its own widgets, against the temporary folder of a TestApp.
// Its prompter records messages in the order they come, so a refusal can be read afterwards
// instead of waiting for an answer.
class NewProjectDialogGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void openingStateAndEnablingOfOk() {
    test::TestApp t;
    const std::string projects = t.app().settings().QXPLocation + "Projects/";
    {
      // Built before any template file is written; the block ends its life before the second
      // dialog is made.
      NewProjectDialog noTemplates(t.app().settings(), t.app().prompter(),
                                   t.app().paths().sharedDirectory + "Templates/");
      // The entry for an empty project does not come from a file, so the list has a choice even
      // without templates.
      QCOMPARE(Templates(noTemplates), QStringList{"Empty Project"});
    }
    // The names differ in the case of their first letter on purpose: a plain byte comparison would
    // put "Game Loop.qxa" before "arcade.qxa". "Empty Project" is sorted among the files and not
    // pinned to the top.
    t.folder.Write("bin/Templates/Game Loop.qxa", "");
    t.folder.Write("bin/Templates/arcade.qxa", "");
    NewProjectDialog dialog(t.app().settings(), t.app().prompter(), t.app().paths().sharedDirectory + "Templates/");
    QCOMPARE(dialog.windowTitle(), QString("New Project"));
    QCOMPARE(Templates(dialog), (QStringList{"arcade.qxa", "Empty Project", "Game Loop.qxa"}));
    // The first row is preselected, whatever it is: here "arcade.qxa", not the empty project.
    QCOMPARE(dialog.templates()->currentRow(), 0);
    QCOMPARE(dialog.locationEdit()->text(), QString::fromStdString(projects));
    QVERIFY(dialog.createDirectory()->isChecked());
    // These settings hold no sticky includes, so there is nothing to add; the next test has some
    // and finds the box enabled and ticked.
    QVERIFY(!dialog.addStickyIncludes()->isEnabled() && !dialog.addStickyIncludes()->isChecked());
    // The doubled ampersand is Qt's way to show a single one; a lone "&" would mark a shortcut
    // letter.
    QCOMPARE(dialog.skipButton()->text(), QString("Skip && Create a new blank project"));

    QVERIFY(!dialog.okButton()->isEnabled());
    // OK needs both a name and a location: the name completes the pair here, and clearing the
    // location breaks it again.
    dialog.nameEdit()->setText("Pong");
    QVERIFY(dialog.okButton()->isEnabled());
    dialog.locationEdit()->clear();
    QVERIFY(!dialog.okButton()->isEnabled());

    QString startedIn;
    // Replaces the folder picker, which would wait for a user. It notes the folder it is told to
    // start in and answers with a path that has no slash at its end.
    dialog.chooseFolder = [&](const QString& start) {
      startedIn = start;
      return QString::fromStdString(t.folder.path() + "games");
    };
    QTest::mouseClick(dialog.findChild<QPushButton*>("browse"), Qt::LeftButton);
    // The location field is empty at this point, so browsing falls back to the projects folder.
    QCOMPARE(startedIn, QString::fromStdString(projects));
    // The dialog adds the closing slash that the chosen path lacked, and filling the field makes
    // OK possible again.
    QCOMPARE(dialog.locationEdit()->text(), QString::fromStdString(t.folder.path() + "games/"));
    QVERIFY(dialog.okButton()->isEnabled());
  }

  void okMakesTheProjectFolderAndGivesTheChoice() {
    test::TestApp t("OnStartup=0\r\nStickyIncludes=/lib/a.qxa#/lib/b.qxa\r\n");
    t.folder.Write("bin/Templates/Game Loop.qxa", "");
    NewProjectDialog dialog(t.app().settings(), t.app().prompter(), t.app().paths().sharedDirectory + "Templates/");
    QVERIFY(dialog.addStickyIncludes()->isEnabled() && dialog.addStickyIncludes()->isChecked());
    dialog.show();
    // With a single template file the sorted list is "Empty Project", "Game Loop.qxa", so row 1 is
    // the template.
    dialog.templates()->setCurrentRow(1);  // "Game Loop.qxa"
    dialog.nameEdit()->setText("Pong");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const NewProjectChoice& choice = dialog.choice();
    QVERIFY(choice.outcome == NewProjectChoice::Outcome::Create);
    QCOMPARE(QString::fromStdString(choice.name), QString("Pong"));
    // The create-directory box is ticked from the start, so the name becomes a folder below the
    // location: "Projects/" and "Pong" give "Projects/Pong/".
    QCOMPARE(QString::fromStdString(choice.folder), QString::fromStdString(t.folder.path() + "sdk/Projects/Pong/"));
    // OK has made the folder on disk by the time the dialog closes; the caller does not have to.
    QVERIFY(QFileInfo(QString::fromStdString(choice.folder)).isDir());
    QCOMPARE(QString::fromStdString(choice.templatePath),
             QString::fromStdString(t.app().paths().sharedDirectory + "Templates/Game Loop.qxa"));
    QVERIFY(choice.addStickyIncludes);
    QVERIFY(t.prompter.prompts.empty());

    // No row is chosen here, so the preselected first one, "Empty Project", counts; it gives an
    // empty template path.
    NewProjectDialog empty(t.app().settings(), t.app().prompter(), t.app().paths().sharedDirectory + "Templates/");
    empty.show();
    empty.nameEdit()->setText("Blank");
    // Without the box the location itself is the project's folder: the name "Blank" is not
    // appended, just the missing slash. The folder exists by now, since the first dialog made one
    // inside it.
    empty.createDirectory()->setChecked(false);
    empty.locationEdit()->setText(QString::fromStdString(t.folder.path() + "sdk/Projects"));
    QTest::mouseClick(empty.okButton(), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(empty.choice().folder), QString::fromStdString(t.folder.path() + "sdk/Projects/"));
    QCOMPARE(QString::fromStdString(empty.choice().templatePath), QString());
  }

  void refusedEntriesKeepTheDialogOpenUntilSkipOrCancel() {
    test::TestApp t;
    // A project file of the same name in the folder that OK would use is what makes the name count
    // as taken.
    t.folder.Write("sdk/Projects/Pong/Pong.qxpro", "");
    NewProjectDialog dialog(t.app().settings(), t.app().prompter(), t.app().paths().sharedDirectory + "Templates/");
    dialog.show();
    dialog.nameEdit()->setText("Pong");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(QString::fromStdString(t.prompter.prompts.at(0).text),
             QString("The selected project name already exists. Please choose another project name or "
                     "rename/move/delete the existing project first"));
    // With the box off the name adds no folder, so the location itself must exist, and "nowhere"
    // does not. This leads past the first refusal to the second.
    dialog.createDirectory()->setChecked(false);
    dialog.locationEdit()->setText(QString::fromStdString(t.folder.path() + "nowhere"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(QString::fromStdString(t.prompter.prompts.at(1).text), QString("The directory specified does not exist"));
    QCOMPARE(dialog.nameEdit()->text(), QString("Pong"));  // entries intact

    // Skip closes the dialog although the entries that OK has just refused are still in place.
    QTest::mouseClick(dialog.skipButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.choice().outcome == NewProjectChoice::Outcome::Skip);
    QCOMPARE(QString::fromStdString(dialog.choice().name), QString("Pong"));  // what the refused OK read

    NewProjectDialog cancelled(t.app().settings(), t.app().prompter(), t.app().paths().sharedDirectory + "Templates/");
    cancelled.show();
    // An ordinary project name here, not the button. It gives Cancel a folder that must not appear
    // on disk.
    cancelled.nameEdit()->setText("Skip");
    QTest::mouseClick(cancelled.cancelButton(), Qt::LeftButton);
    QVERIFY(cancelled.choice().outcome == NewProjectChoice::Outcome::Cancel);
    QVERIFY(!QFileInfo::exists(QString::fromStdString(t.folder.path() + "sdk/Projects/Skip")));
  }
};

QTEST_MAIN(NewProjectDialogGuiTest)
#include "NewProjectDialogGuiTest.moc"
