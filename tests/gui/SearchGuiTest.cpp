// Searching in the real window: the find dialog on the active view, F3, the Go To dialog, find in
// files in both modes, and the snippet pop-up.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "GuiTestSupport.h"
#include "core/project/ProjectSession.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "gui/search/CFindAndReplaceDialog.h"
#include "gui/search/FindInProjectDialog.h"
#include "gui/search/SearchCommands.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// Drives searching through a real MainFrame: commands go in by Execute or key events, and the
// dialogs' own boxes and buttons are set and clicked. Results are read back from the editor's
// text, caret and selection, from the result lists, or from the ScriptedPrompter, which records
// messages instead of showing them. Selection returns byte offsets into the control's UTF-8 text,
// which equal character positions only while the text before them is ASCII. WhenModal has to be
// called before the command that opens a modal dialog, because Execute does not return until that
// dialog is closed.
std::pair<long, long> Selection(EditorControl* control) {
  return {control->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
          control->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
}

// Creates a document and fills it; the callers count on it becoming the active view. SetText8
// takes Windows-1252 bytes, not UTF-8. The returned control belongs to the document's view and is
// not to be deleted by the caller.
EditorControl* NewDocument(MainFrame& frame, const std::string& text) {
  ChildFrame* child = frame.documents().NewDocument();
  EditorControl* control = child->view()->control();
  control->SetText8(text);
  return control;
}

// Answers the next modal dialog the way a user would.
template <typename Answer>
void WhenModal(Answer answer) {
  // The zero timer fires once an event loop runs, here the one inside the modal dialog. The answer
  // is copied into the lambda because WhenModal has returned by then; whatever the answer itself
  // captures by reference must live until the dialog closes.
  QTimer::singleShot(0, [answer] {
    test::WaitFor([] { return QApplication::activeModalWidget() != nullptr; });
    answer(QApplication::activeModalWidget());
  });
}

// Yields an empty string when nothing was prompted, so a comparison fails normally instead of
// calling back() on an empty vector.
std::string LastPrompt(const test::ScriptedPrompter& prompter) {
  return prompter.prompts.empty() ? std::string() : prompter.prompts.back().text;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. A failed check returns from the slot, and
// the local TestApp is then torn down before the next one starts.
class SearchGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void findDialogSearchesAndReplacesInTheActiveView() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    frame.Execute(CommandId::FindAndReplace);
    QVERIFY(!frame.searchCommands().findDialog());  // no source view, no dialog
    EditorControl* control = NewDocument(frame, "cat concat cat");
    frame.Execute(CommandId::FindAndReplace);
    CFindAndReplaceDialog* dialog = frame.searchCommands().findDialog();
    QVERIFY(dialog && dialog->isVisible());
    // Find Next depends on the find box: disabled while it is empty, enabled as soon as it has
    // text.
    QVERIFY(!dialog->button(SearchAction::FindNext)->isEnabled());
    dialog->findBox()->setEditText("cat");
    QVERIFY(dialog->button(SearchAction::FindNext)->isEnabled());
    // In "cat concat cat" the letters cat start at 0, 7 and 11. The whole word option drops the
    // one at 7, so the second press goes straight to 11.
    dialog->wholeWordBox()->setChecked(true);
    dialog->button(SearchAction::FindNext)->click();
    QCOMPARE(Selection(control), std::make_pair(0L, 3L));
    dialog->button(SearchAction::FindNext)->click();
    QCOMPARE(Selection(control), std::make_pair(11L, 14L));  // concat is no whole word
    QTest::keyClick(control, Qt::Key_F3);                    // F3 repeats it, round the end
    QCOMPARE(Selection(control), std::make_pair(0L, 3L));

    dialog->replaceBox()->setEditText("dog");
    // Replace All honours the whole word option too, which leaves concat alone. Both replacements
    // form a single undo action, so one undo brings back the full text.
    dialog->button(SearchAction::ReplaceAll)->click();
    QCOMPARE(control->Text8(), std::string("dog concat dog"));
    QVERIFY(t.prompter.prompts.empty());
    control->undo();  // one step
    QCOMPARE(control->Text8(), std::string("cat concat cat"));

    dialog->findBox()->setEditText("zebra");
    dialog->button(SearchAction::FindNext)->click();
    QCOMPARE(LastPrompt(t.prompter), std::string("The following specified text was not found\n\nzebra"));
    // Texts enter the drop-down lists when they are used. Searching for cat several times added it
    // once.
    QCOMPARE(dialog->findBox()->count(), 2);  // cat, zebra
    QCOMPARE(dialog->replaceBox()->count(), 1);

    frame.Execute(CommandId::FindAndReplace);
    QCOMPARE(frame.searchCommands().findDialog(), dialog);  // the one dialog
    QTest::keyClick(dialog->findBox(), Qt::Key_Escape);
    // The dialog goes away on a later turn of the event loop, so the check is retried. From here
    // on the old dialog pointer dangles, and the code asks findDialog() again.
    QTRY_VERIFY(!frame.searchCommands().findDialog());  // destroyed, not only hidden
    frame.Execute(CommandId::FindAndReplace);           // a new dialog lists the run's texts
    QVERIFY(frame.searchCommands().findDialog()->isVisible());
    // The two texts survive the dialog that collected them, so they are kept outside it.
    QCOMPARE(frame.searchCommands().findDialog()->findBox()->count(), 2);
  }

  void findAndReplaceSeeTheCharactersAsTheyAreShown() {
    // The control holds UTF-8, the search engine and the dialog's texts are Windows-1252.
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    // The literals are split after \x80 because a hex escape takes in all hex digits that follow:
    // "\x805" would be read as one escape.
    EditorControl* control = NewDocument(frame,
                                         "PRINT \"Caf\xE9 \x80"
                                         "5\" : REM CAF\xC9\r\nx = 1");
    frame.Execute(CommandId::FindAndReplace);
    CFindAndReplaceDialog* dialog = frame.searchCommands().findDialog();
    dialog->findBox()->setEditText(QString::fromUtf8("\u20AC5"));
    // Offsets have to be converted between the encodings. The match covers bytes 12 to 14 in
    // Windows-1252, but 13 to 17 in the control, where é takes two bytes and the euro sign three.
    dialog->button(SearchAction::FindNext)->click();
    QCOMPARE(control->selectedText(), QString::fromUtf8("\u20AC5"));
    dialog->findBox()->setEditText(QString::fromUtf8("caf\u00E9"));
    // The search goes on from the euro match, so it reaches CAFÉ behind REM and not the earlier
    // Café. Ignoring case has to cover accented letters, not only A to Z.
    dialog->button(SearchAction::FindNext)->click();
    QCOMPARE(control->selectedText(), QString::fromUtf8("CAF\u00C9"));  // without regard to case

    dialog->replaceBox()->setEditText(QString::fromUtf8("th\u00E9"));
    // Both spellings are replaced by the text exactly as typed; the upper case of CAFÉ is not
    // carried over.
    dialog->button(SearchAction::ReplaceAll)->click();
    QCOMPARE(control->Text8(), std::string("PRINT \"th\xE9 \x80"
                                           "5\" : REM th\xE9\r\nx = 1"));
    dialog->findBox()->setEditText("x");
    dialog->replaceBox()->setEditText(QString::fromUtf8("\u00FF"));
    // Find Next selects the x first, since Replace changes the text only when the selection is a
    // match. No other x is left, and the inserted character ends up selected.
    dialog->button(SearchAction::FindNext)->click();
    dialog->button(SearchAction::Replace)->click();
    QCOMPARE(control->Text8(), std::string("PRINT \"th\xE9 \x80"
                                           "5\" : REM th\xE9\r\n\xFF = 1"));
    QCOMPARE(control->selectedText(), QString::fromUtf8("\u00FF"));
  }

  void lookInOffersTheSelectionWhileThereIsOne() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    EditorControl* control = NewDocument(frame, "a b a b a");
    // Selects "b a b", bytes 2 to 7. Only the a at 4 lies inside, so Replace All changes that one
    // and leaves those at 0 and 8.
    control->SendScintilla(QsciScintillaBase::SCI_SETSEL, 2L, 7L);
    frame.Execute(CommandId::FindAndReplace);
    CFindAndReplaceDialog* dialog = frame.searchCommands().findDialog();
    QCOMPARE(dialog->lookInBox()->currentText(), QString("Selection"));
    dialog->findBox()->setEditText("a");
    dialog->replaceBox()->setEditText("x");
    dialog->button(SearchAction::ReplaceAll)->click();
    QCOMPARE(control->Text8(), std::string("a b x b a"));
    // Puts the caret at 0 with nothing selected, which is also where the next search begins.
    // FollowActiveView then rebuilds the choices, and Selection drops out of them.
    control->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0L);
    dialog->FollowActiveView();
    QCOMPARE(dialog->lookInBox()->count(), 1);
    QCOMPARE(dialog->lookInBox()->currentText(), QString("Current Document"));
    // Replace with a selection that is no match selects the next match; the second press replaces it.
    dialog->button(SearchAction::Replace)->click();
    QCOMPARE(Selection(control), std::make_pair(0L, 1L));
    dialog->button(SearchAction::Replace)->click();
    QCOMPARE(control->Text8(), std::string("x b x b a"));
  }

  void goToLineAsksForAnInteger() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    EditorControl* control = NewDocument(frame, "one\ntwo\nthree\n");
    WhenModal([&](QWidget* modal) {
      auto* number = modal->findChild<QLineEdit*>("lineNumber");
      QCOMPARE(number->text(), QString("1"));
      number->setText("abc");
      QTest::keyClick(number, Qt::Key_Return);
      QVERIFY(modal->isVisible());  // letters keep it open
      QCOMPARE(LastPrompt(t.prompter), std::string("Please enter an integer."));
      number->setText("3");
      QTest::keyClick(number, Qt::Key_Return);
    });
    frame.Execute(CommandId::GoToLine);
    int line = 0, index = 0;
    control->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    // The timer behind WhenModal fires once, so each opening of the dialog needs its own answer.
    WhenModal([](QWidget* modal) {
      modal->findChild<QLineEdit*>("lineNumber")->setText("99");
      QTest::keyClick(modal->findChild<QLineEdit*>("lineNumber"), Qt::Key_Return);
    });
    frame.Execute(CommandId::GoToLine);
    control->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);  // beyond the text: the caret stays
  }

  void findInFilesStepsThroughTheFilesAndLists() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    t.folder.Write("p/Main.qxa", "rem main\r\nPRINT 1\r\n");
    t.folder.Write("p/lib/Score.qxa", "print 2\r\nx\r\nPrint 3\r\n");
    t.folder.Write("p/Other.qxa", "print 4\r\n");
    const std::string project = t.folder.Write(
        "p/Game.qxpro", "project name=Game\r\nmain=Main.qxa\r\ninclude1=lib\\Score.qxa\r\ninclude2=Other.qxa\r\n");
    frame.projectSession().OpenProject(project);
    frame.Execute(CommandId::FindInFiles);
    frame.Execute(CommandId::FindInFiles);  // several at once
    // Every Find in Files command adds another dialog as a child of the frame, unlike find and
    // replace, which reuses its one dialog.
    const auto dialogs = frame.findChildren<FindInProjectDialog*>();
    QCOMPARE(dialogs.size(), 2);
    FindInProjectDialog* dialog = dialogs.front();
    QVERIFY(!dialog->findButton()->isEnabled());
    dialog->textBox()->setEditText("print");
    // Gives the title of the active document and the caret line, counted from 1 to match the
    // result texts.
    const auto lineOfActiveView = [&] {
      int line = 0, index = 0;
      frame.documents().ActiveView()->control()->getCursorPosition(&line, &index);
      return std::make_pair(frame.documents().ActiveView()->document()->title().toStdString(), line + 1);
    };
    // Files are searched in project order, the main file before the includes, and from top to
    // bottom within each. Case is ignored at this point, so all four places count.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Main.qxa", 2}, {"Score.qxa", 1}, {"Score.qxa", 3}, {"Other.qxa", 1}};
    for (const auto& place : expected) {
      dialog->findButton()->click();
      QCOMPARE(lineOfActiveView(), place);
    }
    // While stepping, the newest match is put on top: Other.qxa was found last and stands in row
    // 0.
    QCOMPARE(dialog->results()->item(0)->text(), QString("Other.qxa at line 1"));
    // The press after the last match only reports the end. The one after that starts over at the
    // main file.
    dialog->findButton()->click();
    QCOMPARE(LastPrompt(t.prompter), std::string("No more matches"));
    dialog->findButton()->click();
    QCOMPARE(lineOfActiveView(), expected.front());  // a new pass

    dialog->listMode()->setChecked(true);
    QCOMPARE(dialog->findButton()->text(), QString("Find All"));
    // With case respected only the two lower-case lines remain. The results of the stepping are
    // gone from the list, and the rows now stand in search order instead of newest first.
    dialog->matchCaseBox()->setChecked(true);
    dialog->findButton()->click();
    QCOMPARE(dialog->results()->count(), 2);
    QCOMPARE(dialog->results()->item(0)->text(), QString("lib/Score.qxa at line 1"));
    QCOMPARE(dialog->results()->item(1)->text(), QString("Other.qxa at line 1"));
    dialog->OpenResult("lib/Score.qxa at line 3");
    QCOMPARE(lineOfActiveView(), std::make_pair(std::string("Score.qxa"), 3));

    // Text typed into an open document and not saved is found when open documents are preferred.
    QTest::keyClicks(frame.documents().ActiveView()->control(), "unsaved ");
    dialog->textBox()->setEditText("unsaved");
    dialog->findButton()->click();
    QCOMPARE(dialog->results()->count(), 0);
    dialog->lookInBox()->setCurrentIndex(1);
    dialog->findButton()->click();
    QCOMPARE(dialog->results()->count(), 1);
    QCOMPARE(dialog->results()->item(0)->text(), QString("lib/Score.qxa at line 3"));
  }

  void findInFilesWithoutFilesFindsNothing() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    frame.Execute(CommandId::FindInFiles);
    auto* dialog = frame.findChild<FindInProjectDialog*>();
    dialog->textBox()->setEditText("print");
    dialog->findButton()->click();
    QCOMPARE(LastPrompt(t.prompter), std::string("No more matches"));
    // Stepping reports a search without matches even when it is the first press; list mode shows
    // an empty list and leaves the prompt count at 1.
    dialog->listMode()->setChecked(true);
    dialog->findButton()->click();
    QCOMPARE(dialog->results()->count(), 0);
    QCOMPARE(t.prompter.prompts.size(), std::size_t(1));  // Find All says nothing
  }

  void snippetsInsertAndSurround() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    EditorControl* control = NewDocument(frame, "");
    View* view = frame.documents().ActiveView();
    view->ShowSnippets(SnippetMode::Insert);
    SnippetWnd* popup = view->snippetWnd();
    QVERIFY(popup);
    QCOMPARE(popup->list()->count(), 8);
    QCOMPARE(popup->list()->item(6)->text(), QString("Standard Init"));
    // The pop-up opens with an entry already selected, so Return alone inserts it.
    QCOMPARE(popup->list()->currentItem()->text(), QString("for"));
    QTest::keyClick(popup->list(), Qt::Key_Return);
    QCOMPARE(control->Text8(), std::string("For variable = value To value\n\nNext variable"));
    // The caret ends up behind the inserted text. Position and length can be compared directly
    // because the snippet is plain ASCII.
    QCOMPARE(control->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), long(control->Text8().size()));
    // The pop-up is removed on a later turn of the event loop. Waiting for that ensures that the
    // next snippetWnd() is the new one.
    QTRY_VERIFY(!view->snippetWnd());

    control->SetText8("print x");
    // Selects all seven characters of "print x", the text that the snippet is to enclose.
    control->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0L, 7L);
    view->ShowSnippets(SnippetMode::Surround);
    popup = view->snippetWnd();
    QCOMPARE(popup->list()->count(), 7);  // no Standard Init
    // With Standard Init left out, row 6 is the last of the seven. Tab accepts the entry just as
    // Return does.
    popup->list()->setCurrentRow(6);
    QTest::keyClick(popup->list(), Qt::Key_Tab);
    QCOMPARE(control->Text8(), std::string("While\nprint x\nEndWhile"));

    view->ShowSnippets(SnippetMode::Insert);
    // Escape closes the pop-up without touching the text.
    QTest::keyClick(view->snippetWnd()->list(), Qt::Key_Escape);
    QTRY_VERIFY(!view->snippetWnd());
    QCOMPARE(control->Text8(), std::string("While\nprint x\nEndWhile"));
  }
};

QTEST_MAIN(SearchGuiTest)
#include "SearchGuiTest.moc"
