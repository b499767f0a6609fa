// The Options dialog: every page's controls reach their keys through OK and the settings file;
// pages never shown and Cancel store nothing; the enabling rules; the look and hue.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "GuiTestSupport.h"
#include "core/app/EditorSettings.h"
#include "gui/app/Looks.h"
#include "gui/app/Profile.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "gui/options/COptionsDlg.h"
#include "gui/options/ColourButton.h"
#include "gui/options/OptionsPageEnvironment.h"
#include "gui/options/OptionsPageFonts.h"

using namespace ordwell;
using namespace ordwell::gui;
using ordwell::test::TestApp;

namespace {

// One row ties a box on a page to a flag in the settings. The pointer to member lets one loop
// handle all flags, and a new check box needs just a new row in the table.
struct CheckCase {
  const char* page;
  const char* label;
  bool EditorSettings::*key;
};

// Every check box that edits a key, with the key it must reach.
const CheckCase kChecks[] = {
    {"Environment", "Read and display the compiler status during compilation",
     &EditorSettings::AllowReadCompilerStatus},
    {"Environment", "Show the output panel when compiling (if hidden)", &EditorSettings::ShowOutputWindow},
    {"Environment", "Clear output panel before every compile", &EditorSettings::ClearOutputOnCompile},
    {"Environment", "Provide comprehensive error reporting", &EditorSettings::AllowComprehensiveReporting},
    {"Environment", "Save modified documents on compile", &EditorSettings::SaveModifiedOnCompile},
    {"Environment", "Open all include files when opening a project", &EditorSettings::OpenAllIncludes},
    {"Text Editor", "Show command name and arguments in status bar", &EditorSettings::AllowStatusBarHelp},
    {"Text Editor", "Show the intellisense list automatically", &EditorSettings::AllowAutoIntellisense},
    {"Text Editor", "Highlight current line", &EditorSettings::HighlightCurrentLine},
    {"Text Editor", "Return to line last edited when opening a source file", &EditorSettings::GoToRememberedLine},
    {"Text Editor", "Automatically indent line after new block", &EditorSettings::AllowAutoIndentBlock},
    {"Text Editor", "Automatically insert closing block statement", &EditorSettings::AllowAutoCloseBlock},
    {"Text Editor", "Allow line concatenation using the '_' symbol", &EditorSettings::AutoLineConcat},
    {"Text Editor", "Functions", &EditorSettings::CollapseFunctions},
    {"Text Editor", "For Loops", &EditorSettings::CollapseForLoops},
    {"Text Editor", "While Loops", &EditorSettings::CollapseWhileLoops},
    {"Text Editor", "Repeat Loops", &EditorSettings::CollapseRepeatLoops},
    {"Text Editor", "Comment Blocks", &EditorSettings::CollapseCommentBlocks},
    {"Text Editor", "Type Declarations", &EditorSettings::CollapseTypeDeclarations},
    {"Text Editor", "Redraw on caret move (required for help text)", &EditorSettings::AllowInvalidateOnCaretMove},
    {"Text Editor", "Check bracket balance", &EditorSettings::AllowBracketBalanceCheck},
    {"Text Editor", "Allow tooltips", &EditorSettings::AllowToolTips},
    {"Semantic Analysis", "Enable Code View", &EditorSettings::AllowCodeView},
    {"Semantic Analysis", "Analyse every file when opening a project", &EditorSettings::AllowAnalyseAllFiles},
    {"Semantic Analysis", "Prompt me when lines contain errors", &EditorSettings::AllowCheckLine},
    {"Semantic Analysis", "Change cases of used variables to their defined case", &EditorSettings::AllowVariableFix},
    {"Help", "Open a new tab for each help document", &EditorSettings::OpenHelpInNewTab},
};

// A choice in a list or a text typed into a field, and what it must store.
struct ValueCase {
  const char* page;
  // Looked up with findChild, so it must match the object name that the page gives its control.
  const char* control;  // object name
  const char* value;
  // Makes the same change in a copy of the settings. The whole record is compared afterwards, so a
  // value that lands in a wrong key is noticed too.
  std::function<void(EditorSettings&)> expect;
};

// Finds a box by its visible text and takes the first match, so labels must be unique within a
// page. Gives null when none matches, for instance after a label was reworded.
QCheckBox* CheckLabelled(QWidget* page, const QString& label) {
  for (QCheckBox* box : page->findChildren<QCheckBox*>())
    if (box->text() == label) return box;
  return nullptr;
}

void SetValue(QWidget* page, const char* name, const QString& value) {
  if (auto* edit = page->findChild<QLineEdit*>(name)) {
    edit->setText(value);
  } else if (auto* combo = page->findChild<QComboBox*>(name)) {
    // The text is set first for values the list does not hold: "Some Face" may be found nowhere,
    // and then stays as typed text. In a list that cannot be edited, an unknown value leaves the
    // selection as it was.
    if (combo->isEditable()) combo->setEditText(value);
    const int index = combo->findText(value);
    if (index >= 0) combo->setCurrentIndex(index);
  } else {
    // Marks the test as failed but returns just from this helper; the caller goes on to its own
    // comparison.
    QFAIL(qPrintable(QString("no control %1").arg(name)));
  }
}

// Reads the settings file into a fresh record, so the result shows what was written and not what
// the running application holds in memory.
EditorSettings Reload(TestApp& test) {
  EditorSettings reloaded;
  LoadSettings(reloaded, test.app().settings().filePath, test.app().paths().installDirectory);
  return reloaded;
}

}  // namespace

// Most tests follow one path: copy the settings, open the dialog, show a page, change controls,
// accept, and compare with the file. Each TestApp is declared before the dialog made from its
// frame, so the dialog is destroyed first.
class OptionsGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyCheckBoxReachesItsKeyThroughTheFile() {
    for (const char* caption : {"Environment", "Text Editor", "Semantic Analysis", "Help"}) {
      // A new application for each page, so that the boxes flipped on one page do not show up in
      // the comparison for another.
      TestApp test;
      EditorSettings expected = test.app().settings();
      const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
      COptionsDlg& dialog = *owned;
      // A page must be shown before its controls are used, and a page that was not shown stores
      // nothing.
      QVERIFY(dialog.ShowPage(caption));
      // Enabled first, so that the boxes it governs can be flipped.
      if (QCheckBox* codeView = CheckLabelled(dialog.page(caption), "Enable Code View")) codeView->setChecked(true);
      // Set for every page, which relies on the settings starting with this flag on. On the
      // Semantic Analysis page the box itself is flipped later, and the expected value then
      // becomes false.
      expected.AllowCodeView = true;
      // All boxes are checked for being enabled before the first one is flipped. "Enable Code
      // View" leads its page's rows, and switching it off would disable boxes that depend on it.
      for (const CheckCase& check : kChecks) {
        if (QString(check.page) != caption) continue;
        QCheckBox* box = CheckLabelled(dialog.page(caption), check.label);
        QVERIFY2(box && box->isEnabled(), check.label);
      }
      for (const CheckCase& check : kChecks) {
        if (QString(check.page) != caption) continue;
        QCheckBox* box = CheckLabelled(dialog.page(caption), check.label);
        // Flipping, instead of setting a fixed state, makes every box differ from where it stood,
        // so one that is not connected to its key cannot pass by chance.
        box->setChecked(!box->isChecked());
        expected.*check.key = box->isChecked();
      }
      // Storing the Text Editor page turns ReplaceTabs on, although none of the boxes in the table
      // stands for it; after other pages it keeps its value.
      expected.ReplaceTabs = expected.ReplaceTabs || QString(caption) == "Text Editor";
      dialog.accept();
      // Checked twice: the running application must have the new values at once, and the file must
      // give the same ones when read again.
      QCOMPARE(test.app().settings(), expected);
      QCOMPARE(Reload(test), expected);
    }
  }

  void everyListAndFieldReachesItsKeyThroughTheFile() {
    // Lists store a number and not their text: "In Lowercase" gives 1, and the "Default" scroll
    // gives -1. The compiler field stores the installation folder, so
    // "/opt/qxp/Compiler/QXPCompiler.exe" becomes "/opt/qxp/".
    const ValueCase cases[] = {
        {"Environment", "compilerFilename", "", [](EditorSettings& s) { s.QXPLocation = ""; }},
        {"Environment", "compilerFilename", "/opt/qxp/Compiler/QXPCompiler.exe",
         [](EditorSettings& s) { s.QXPLocation = "/opt/qxp/"; }},
        {"Text Editor", "keywordCasing", "In Lowercase", [](EditorSettings& s) { s.IntellisenseCase = 1; }},
        {"Text Editor", "keywordCasing", "In Mixedcase", [](EditorSettings& s) { s.IntellisenseCase = 2; }},
        {"Text Editor", "mouseScroll", "Default", [](EditorSettings& s) { s.MouseScroll = -1; }},
        {"Text Editor", "mouseScroll", "7", [](EditorSettings& s) { s.MouseScroll = 7; }},
        {"Text Editor", "tabWidth", "3", [](EditorSettings& s) { s.TabWidth = 3; }},
        {"Fonts and Colours", "fontSize", "17", [](EditorSettings& s) { s.EditorFontSize = 17; }},
        {"Fonts and Colours", "fontFace", "Some Face", [](EditorSettings& s) { s.EditorFontFace = "Some Face"; }},
        {"Semantic Analysis", "codeViewOrder", "Creation order", [](EditorSettings& s) { s.CodeViewOrder = 0; }},
        {"Semantic Analysis", "codeViewOrder", "Alphabetical order", [](EditorSettings& s) { s.CodeViewOrder = 1; }},
        {"Startup", "startupAction", "Show open project dialog", [](EditorSettings& s) { s.OnStartup = 2; }},
        {"Startup", "startupAction", "Load specified project", [](EditorSettings& s) { s.OnStartup = 4; }},
        {"Startup", "startupProject", "/home/u/Game.qxpro",
         [](EditorSettings& s) { s.LastProject = "/home/u/Game.qxpro"; }},
        {"Help", "helpLandingPage", "start.htm", [](EditorSettings& s) { s.MainHelpURL = "start.htm"; }},
    };
    for (const ValueCase& c : cases) {
      // The starting values differ from those the cases choose, so that each case is a real
      // change. CodeViewOrder starts at 5 because both 0 and 1 are tested.
      TestApp test("OnStartup=0\r\nMouseScroll=3\r\nIntellisenseCase=0\r\nCodeViewOrder=5\r\n");
      EditorSettings expected = test.app().settings();
      const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
      COptionsDlg& dialog = *owned;
      QVERIFY(dialog.ShowPage(c.page));
      SetValue(dialog.page(c.page), c.control, c.value);
      c.expect(expected);
      // As for the check boxes, storing the Text Editor page also turns ReplaceTabs on.
      expected.ReplaceTabs = expected.ReplaceTabs || QString(c.page) == "Text Editor";
      dialog.accept();
      QVERIFY2(Reload(test) == expected, c.control);
    }
  }

  void listsShowTheStoredValues() {
    // Some values lie outside their lists on purpose: 7 for the startup action and 9 for the
    // keyword case. Each is shown as the last entry, here number 4 and number 2.
    TestApp test("OnStartup=7\r\nMouseScroll=-1\r\nTabWidth=5\r\nIntellisenseCase=9\r\nEditorFontSize=30\r\n");
    const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
    COptionsDlg& dialog = *owned;
    // Shows the page before reading from it, so each check stands alone and their order does not
    // matter.
    const auto shown = [&](const char* page, const char* name) {
      dialog.ShowPage(page);
      return dialog.page(page)->findChild<QComboBox*>(name)->currentText();
    };
    QCOMPARE(shown("Text Editor", "mouseScroll"), QString("Default"));
    QCOMPARE(shown("Text Editor", "tabWidth"), QString("5"));
    QCOMPARE(shown("Text Editor", "keywordCasing"), QString("In Mixedcase"));
    QCOMPARE(shown("Startup", "startupAction"), QString("Load specified project"));
    // A size the list lacks is kept rather than replaced by the first entry.
    QCOMPARE(shown("Fonts and Colours", "fontSize"), QString("30"));
    dialog.accept();
    QCOMPARE(Reload(test).EditorFontSize, 30);
    // What the list showed is what gets stored: the 7 in the file becomes 4 once the Startup page
    // has been shown and the dialog accepted.
    QCOMPARE(Reload(test).OnStartup, 4);
  }

  void onlyShownPagesStoreAndTheWholeRecordIsWritten() {
    TestApp test("OnStartup=0\r\nReplaceTabs=FALSE\r\n");
    // Held in memory only until the settings are next written.
    test.app().settings().LastProject = "/home/u/Last.qxpro";
    const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
    COptionsDlg& dialog = *owned;
    // Help is the one page shown, and it edits neither of the two values checked below.
    dialog.ShowPage("Help");
    dialog.accept();
    const EditorSettings reloaded = Reload(test);
    // The Startup page, which edits this value, was not shown. It still reaches the file, because
    // OK writes the application's whole record and not just the values of the shown pages.
    QCOMPARE(reloaded.LastProject, std::string("/home/u/Last.qxpro"));
    QCOMPARE(reloaded.ReplaceTabs, false);  // the Text Editor page was never shown
  }

  void cancelWritesNothing() {
    TestApp test;
    // The raw text of the file is kept, so even a rewrite with the same values in another form
    // would be noticed.
    const std::string before = test.folder.Read("bin/Halcyte Editor.cfg");
    const EditorSettings settings = test.app().settings();
    const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
    COptionsDlg& dialog = *owned;
    for (const char* page : {"Environment", "Text Editor", "Startup"}) dialog.ShowPage(page);
    // Real changes on two shown pages; without them there would be nothing for Cancel to drop.
    CheckLabelled(dialog.page("Text Editor"), "Allow tooltips")->toggle();
    dialog.page("Startup")->findChild<QLineEdit*>("startupProject")->setText("/x.qxpro");
    dialog.reject();
    QCOMPARE(test.folder.Read("bin/Halcyte Editor.cfg"), before);
    QCOMPARE(test.app().settings(), settings);
  }

  void enablingRules() {
    TestApp test("OnStartup=0\r\nAllowCodeView=FALSE\r\nAllowWindows7TaskbarInteraction=TRUE\r\n");
    const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
    COptionsDlg& dialog = *owned;
    dialog.ShowPage("Semantic Analysis");
    QWidget* semantic = dialog.page("Semantic Analysis");
    // With Code View off its order list is off as well; ticking the box enables it at once,
    // without OK.
    QVERIFY(!semantic->findChild<QComboBox*>("codeViewOrder")->isEnabled());
    CheckLabelled(semantic, "Enable Code View")->setChecked(true);
    QVERIFY(semantic->findChild<QComboBox*>("codeViewOrder")->isEnabled());
    QVERIFY(CheckLabelled(semantic, "Analyse every file when opening a project")->isEnabled());

    dialog.ShowPage("Startup");
    QWidget* startup = dialog.page("Startup");
    auto* action = startup->findChild<QComboBox*>("startupAction");
    QVERIFY(!startup->findChild<QLineEdit*>("startupProject")->isEnabled());
    // The project field is of use to this one startup action, so choosing the action is what
    // enables it.
    action->setCurrentText("Load specified project");
    QVERIFY(startup->findChild<QLineEdit*>("startupProject")->isEnabled());
    // No sticky includes: the box stays off even for a new project.
    action->setCurrentText("Create new project");
    QVERIFY(!startup->findChild<QCheckBox*>("stickyIncludes")->isEnabled());

    dialog.ShowPage("Environment");
    QWidget* environment = dialog.page("Environment");
    auto* look = environment->findChild<QComboBox*>("look");
    auto* hue = environment->findChild<ColourButton*>("styleHue");
    // The custom look takes its colour from the hue button; Carbon has colours of its own, so the
    // button goes off again.
    look->setCurrentText("Office 2007 (Custom)");
    QVERIFY(hue->isEnabled());
    look->setCurrentText("Carbon");
    QVERIFY(!hue->isEnabled());
    // The taskbar option means nothing here: shown with its stored value, kept as it is.
    auto* taskbar = environment->findChild<QCheckBox*>("windows7Taskbar");
    QVERIFY(!taskbar->isEnabled());
    QVERIFY(taskbar->isChecked());
    dialog.accept();
    // The disabled box still hands its stored value back. The accelerator box below behaves
    // differently: when disabled it is unticked, and false is stored.
    QCOMPARE(Reload(test).AllowWindows7TaskbarInteraction, true);
  }

  void stickyIncludesNeedANewProjectAndSomeIncludes() {
    // Both conditions hold at first: startup action 1 creates a new project, and there is one
    // sticky include. Changing just the action is then enough to disable the box.
    TestApp test("OnStartup=1\r\nStickyIncludes=/inc/a.qxa\r\n");
    const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
    COptionsDlg& dialog = *owned;
    dialog.ShowPage("Startup");
    auto* sticky = dialog.page("Startup")->findChild<QCheckBox*>("stickyIncludes");
    QVERIFY(sticky->isEnabled());
    dialog.page("Startup")->findChild<QComboBox*>("startupAction")->setCurrentText("Show empty environment");
    QVERIFY(!sticky->isEnabled());
  }

  void accelerationNeedsMoreThanOneProcessor() {
    EditorSettings settings = DefaultSettings("/opt/qxp/");
    settings.AllowCompilerAccelerator = true;
    // The number of processors is passed in, so the result does not depend on the machine that
    // runs the test.
    OptionsPageEnvironment single(1);
    single.Load(settings);
    auto* box = single.findChild<QCheckBox*>("accelerate");
    QVERIFY(!box->isEnabled() && !box->isChecked());
    // The setting was true before loading. On one processor the box is shown unticked, and storing
    // the page writes that back as false.
    single.Store(settings);
    QCOMPARE(settings.AllowCompilerAccelerator, false);
    // Set again because the store above cleared it; otherwise the second page would load false.
    settings.AllowCompilerAccelerator = true;
    OptionsPageEnvironment dual(2);
    dual.Load(settings);
    QVERIFY(dual.findChild<QCheckBox*>("accelerate")->isEnabled() &&
            dual.findChild<QCheckBox*>("accelerate")->isChecked());
  }

  void theChosenLookAndHueAreAppliedAndKept() {
    TestApp test;
    const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
    COptionsDlg& dialog = *owned;
    dialog.ShowPage("Environment");
    QWidget* environment = dialog.page("Environment");
    environment->findChild<QComboBox*>("look")->setCurrentText("Office 2007 (Custom)");
    // The number is packed as 0xBBGGRR, so 0x203040 has red 0x40, green 0x30 and blue 0x20. The
    // window colour checked below shows the same parts in the order red, green, blue.
    environment->findChild<ColourButton*>("styleHue")->SetColour(0x203040);
    dialog.accept();
    QCOMPARE(test.app().frame()->look(), 32836);
    // The look and the hue are read back from the profile, not from the editor's settings.
    QCOMPARE(test.app().profile().Integer("ApplicationLook", 0), 32836);
    QCOMPARE(test.app().profile().Integer("LookColor", 0), 0x203040);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x40, 0x30, 0x20));
    // The palette belongs to the whole process and would outlast this TestApp, so the default look
    // is put back for the tests that follow.
    test.app().frame()->ApplyLook(kDefaultLook);
  }

  void switchingDisplayItemsKeepsEveryColour() {
    TestApp test;
    const std::unique_ptr<COptionsDlg> owned = test.app().frame()->NewOptionsDialog();
    COptionsDlg& dialog = *owned;
    dialog.ShowPage("Fonts and Colours");
    QWidget* fonts = dialog.page("Fonts and Colours");
    auto* item = fonts->findChild<QComboBox*>("displayItem");
    auto* colour = fonts->findChild<ColourButton*>("itemColour");
    QCOMPARE(item->currentText(), QString("Standard Text"));
    item->setCurrentText("Keyword");
    colour->SetColour(0x112233);
    // The signal is emitted by hand, because no user picks a colour here, so that whatever the
    // page has connected to it runs.
    Q_EMIT colour->colourChosen(0x112233);
    item->setCurrentText("String");
    // The button must show the stored colour of the new item, not the one just picked for Keyword.
    QCOMPARE(colour->colour(), static_cast<int>(test.app().settings().ColourString));
    item->setCurrentText("Keyword");
    // The picked colour comes back before anything was saved, so the page holds pending colours
    // for each item until OK.
    QCOMPARE(colour->colour(), 0x112233);
    dialog.accept();
    QCOMPARE(Reload(test).ColourKeyword, Colour{0x112233});
  }

  void aKeywordFolderThatAppearsWhileTheDialogIsOpenIsLoadedAfterOk() {
    TestApp test;  // an installation without Editor/Keywords/
    MainFrame& frame = *test.app().frame();
    View* view = frame.documents().OpenPath(test.folder.Write("game.qxa", "Print 1\r\n"))->view();
    EditorControl* control = view->control();
    // The caret stands inside the word "Print", which is the word the status bar is to explain.
    control->setCursorPosition(0, 2);
    control->Reclassify();
    // Without the keyword folder the word is not known yet, so no help text may appear. This shows
    // that the text found at the end comes from the file written below.
    QVERIFY(!frame.StatusText().startsWith("PRINT"));

    // Queued before the command is triggered, because the dialog blocks. It runs inside the
    // dialog's loop, writes the keyword file while the dialog is open, and then accepts it to let
    // the test continue.
    QTimer::singleShot(0, [&] {
      test.folder.Write("sdk/Editor/Keywords/text.ini", "[Text]\r\nPRINT=print.htm=Text to show\r\n");
      auto* dialog = qobject_cast<COptionsDlg*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->accept();
    });
    // Returns once the queued step has accepted the dialog. Reclassify then looks at the word
    // under the caret again, now with the keywords loaded.
    frame.Action(CommandId::Options)->trigger();
    control->Reclassify();
    // The entry "PRINT=print.htm=Text to show" is split at its equals signs: the status text is
    // the keyword and the last part, without the page name.
    QCOMPARE(frame.StatusText(), QString("PRINT Text to show"));
    QVERIFY(test.prompter.prompts.empty());
  }

  void theInstallationIsTheFolderAboveTheCompilersFolder() {
    QCOMPARE(InstallationOfCompiler(""), std::string());
    QCOMPARE(InstallationOfCompiler("/a/b/Compiler/QXPCompiler.exe"), std::string("/a/b/"));
    // The last two parts of the path are dropped whatever they are called, so "Tools/other.exe"
    // leads to the same folder as "Compiler/QXPCompiler.exe".
    QCOMPARE(InstallationOfCompiler("/a/b/Tools/other.exe"), std::string("/a/b/"));
    // The way back appends the fixed "Compiler/QXPCompiler.exe", so the path shown for an
    // installation does not depend on the file name once entered.
    QCOMPARE(CompilerPathOf("/a/b/"), QString("/a/b/Compiler/QXPCompiler.exe"));
  }
};

// Supplies main() with the QApplication that the dialogs need; the moc output below belongs to the
// class defined in this source file.
QTEST_MAIN(OptionsGuiTest)
#include "OptionsGuiTest.moc"
