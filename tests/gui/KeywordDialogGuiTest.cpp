// The keyword build behind its dialog: at start-up, from the Tools menu, and when it fails.
#include <QLabel>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/language/KeywordStore.h"
#include "core/support/TestSupport.h"
#include "gui/frame/App.h"
#include "gui/frame/MainFrame.h"
#include "gui/language/KeywordDialog.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// Searches only the bucket of the first character, so keyword must not be empty. The comparison is
// exact and the tests expect upper case: "Print" in a file is looked up as "PRINT".
bool Has(const KeywordStore& store, const std::string& keyword) {
  for (const auto& entry : store.Current()->KeywordBucket(keyword[0]))
    if (entry.keyword == keyword) return true;
  return false;
}

// The label is read through its object name, which must exist in the dialog because the result is
// not tested for null.
QString Field(const KeywordDialog& dialog, const char* name) { return dialog.findChild<QLabel*>(name)->text(); }

}  // namespace

class KeywordDialogGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void dialogRunsTheBuildAndClosesItself() {
    test::ScratchFolder folder;
    folder.Write("sdk/Editor/Keywords/core.ini", "[Core]\r\nPrint=print.htm=Text\r\nCls\r\n");
    folder.Write("sdk/Editor/Keywords/sound.ini", "Play Sound=play sound.htm=Sound Number\r\n");
    KeywordStore store;
    test::ScriptedPrompter prompter;
    KeywordDialog dialog(store, KeywordPaths::For(folder.path() + "sdk/", folder.path() + "bin/"), prompter);
    QCOMPARE(dialog.windowTitle(), QString("Building Keywords"));
    QCOMPARE(Field(dialog, "process"), QString("Initializing"));
    QCOMPARE(Field(dialog, "file"), QString("NA"));
    // exec returns only once the dialog has closed. Nothing here presses a button, so a dialog
    // that did not close itself would block the test at this line.
    QCOMPARE(dialog.exec(), 0);
    // The labels keep their last progress text after closing: sound.ini was the last file read,
    // and its name is shown in upper case.
    QCOMPARE(Field(dialog, "process"), QString("Current Process: Reading keywords"));
    QCOMPARE(Field(dialog, "file"), QString("Current File: SOUND.INI"));
    QCOMPARE(Field(dialog, "line"), QString("3"));
    QVERIFY(Has(store, "PLAY SOUND"));
    QVERIFY(prompter.prompts.empty());
  }

  void failuresAreWarningsAndTheTableIsStillFilled() {
    test::ScratchFolder folder;
    folder.Write("sdk/Editor/Keywords/core.ini", "Cls\r\n");
    // A plain file takes the name that the cache's folder needs, so the folder cannot be created.
    folder.Write("bin/Syntax", "not a folder");  // the cache cannot be written
    KeywordStore store;
    test::ScriptedPrompter prompter;
    KeywordDialog dialog(store, KeywordPaths::For(folder.path() + "sdk/", folder.path() + "bin/"), prompter);
    QCOMPARE(dialog.exec(), 0);
    QCOMPARE(prompter.prompts.size(), std::size_t(1));
    QCOMPARE(prompter.prompts[0].icon, PromptIcon::Warning);
    // rfind with position 0 is a prefix test, which leaves the rest of the message free to vary.
    QVERIFY(prompter.prompts[0].text.rfind("There was a problem writing the keyword cache file", 0) == 0);
    // The failure touches only the cache on disk; the keywords in memory must still be usable.
    QVERIFY(Has(store, "CLS"));
  }

  void startUpBuildsAMissingCacheAndToolsMenuRebuilds() {
    test::ScratchFolder folder;
    folder.Write("tmp/x", "");
    folder.Write("bin/Halcyte Editor.cfg", "OnStartup=0\r\n");
    folder.Write("sdk/Editor/Keywords/core.ini", "Print=print.htm=Text\r\n");
    test::ScriptedPrompter prompter;
    App app(test::ScratchAppPaths(folder), {}, &prompter);
    QVERIFY(app.InitInstance());
    // The keywords must be in place as soon as InitInstance returns, without further event
    // processing.
    QVERIFY(Has(app.keywords(), "PRINT"));
    QVERIFY(!folder.Read("bin/Syntax/Qubrix Professional.cache").empty());

    // Editing a keyword file takes effect with "Rebuild Keywords".
    folder.Write("sdk/Editor/Keywords/core.ini", "Print=print.htm=Text\r\nWait Key=wait key.htm=\r\n");
    QAction* rebuild = app.frame()->Action(CommandId::RebuildKeywords);
    QVERIFY(rebuild);
    QCOMPARE(rebuild->text(), QString("Rebuild Keywords"));
    // The rebuild has to finish inside trigger, because the new keyword is looked up directly
    // afterwards.
    rebuild->trigger();
    QVERIFY(Has(app.keywords(), "WAIT KEY"));
    QVERIFY(prompter.prompts.empty());
    // This test holds the App itself instead of a TestApp, so it shuts down by hand: the frame is
    // closed while the application still has it, then ExitInstance follows.
    app.frame()->close();
    app.ExitInstance();
  }
};

QTEST_MAIN(KeywordDialogGuiTest)
#include "KeywordDialogGuiTest.moc"
