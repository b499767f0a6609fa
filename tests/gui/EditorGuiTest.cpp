// The editor control as the user meets it: colours, command help, completion, Enter, folding and
// the editing commands, on a real QScintilla widget in the main window.
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/analysis/OutlineParser.h"
#include "core/app/EditorSettings.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/EditorOutlining.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/StatusPanes.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// In the keyword table's own order, from Z to A.
const std::vector<std::string> kKeywords = {"SET CAMERA VIEW", "PRINT", "MAKE OBJECT SPHERE", "MAKE OBJECT CUBE",
                                            "\xE9T\xE9"};
const std::vector<std::string> kNames = {"printer", "player"};

// A small stand-in for the dialect's keyword table and code model.
EditorServices FakeLanguage(MainFrame& frame) {
  EditorServices services;
  // Called for an offset b in the 8-bit text: tries the keywords in table order and takes the
  // first match, whatever its case. 0 means no keyword here; otherwise spanEnd tells how far the
  // match reaches.
  const WordClassifier classify = [](std::string_view text, std::size_t b, char, char, int, ScanState& st) {
    for (const std::string& keyword : kKeywords) {
      // The rest of the text is too short for this keyword. b must not lie past the end, as the
      // unsigned difference would then wrap to a huge number.
      if (text.size() - b < keyword.size()) continue;
      bool same = true;
      // The cast keeps bytes above 127 from reaching toupper as negative values. In the C and
      // UTF-8 locales toupper leaves 0xE9 as it is, which is why the table has that letter in
      // lower case beside a capital T.
      for (std::size_t i = 0; i < keyword.size() && same; ++i)
        same = std::toupper(static_cast<unsigned char>(text[b + i])) == static_cast<unsigned char>(keyword[i]);
      if (!same) continue;
      // spanEnd is the last character, not the one after: PRINT at offset 6 ends at 10. The caret
      // counts as on the word from 6 to 11, so also right behind it.
      st.spanEnd = static_cast<long long>(b + keyword.size() - 1);
      if (b <= st.caret && st.caret <= b + keyword.size()) st.help.StatusHelpText = keyword + " syntax";
      return 1;
    }
    return 0;
  };
  services.makeClassifier = [classify] { return classify; };
  services.commandsStartingWith = [](const std::string& prefix) {
    std::vector<std::string> found;
    // The prefix arrives in upper case, as the table is written. Searching backwards from position
    // 0 tests the start alone; an empty prefix would match each keyword.
    for (const std::string& keyword : kKeywords)
      if (keyword.rfind(prefix, 0) == 0) found.push_back(keyword);
    return found;
  };
  services.namesStartingWith = [](const std::string& prefix) {
    std::vector<std::string> found;
    // The name is folded to upper case for the comparison but returned as declared, so that
    // completion inserts printer and not PRINTER.
    for (const std::string& name : kNames)
      if (QString::fromStdString(name).toUpper().startsWith(QString::fromStdString(prefix))) found.push_back(name);
    return found;
  };
  services.typeFields = [](const std::string& word) -> std::optional<std::vector<std::string>> {
    if (QString::fromStdString(word).toUpper() == "PLAYER") return std::vector<std::string>{"x", "y"};
    return std::vector<std::string>{};
  };
  services.setStatusText = [&frame](const QString& text) { frame.SetStatusText(text); };
  services.showCaretStatus = [&frame](const CaretStatus& caret) { frame.statusPanes().ShowCaret(caret); };
  return services;
}

// The offset is a byte position in the widget's UTF-8 text, which differs from the 8-bit position
// once a character beyond ASCII precedes it. The result is an int because QCOMPARE wants both
// sides of one type.
int StyleAt(EditorControl* control, std::size_t offset) {
  return static_cast<int>(
      control->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(offset)));
}

}  // namespace

class EditorGuiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TestApp> testApp;
  // Both pointers lead into the window that testApp owns: Open sets them, and they are dead once
  // testApp is replaced or reset.
  EditorControl* control = nullptr;
  View* view = nullptr;

  // Starts an application with these settings and puts the text into a new document. The services
  // are installed first, so they are in place when the document's view is created. The final
  // Reclassify colours the text within the call, which lets tests read styles straight away.
  void Open(const std::string& text, const std::string& settings = "OnStartup=0\r\n") {
    testApp = std::make_unique<test::TestApp>(settings);
    MainFrame& frame = *testApp->app().frame();
    frame.documents().SetEditorServices(FakeLanguage(frame));
    view = frame.documents().NewDocument()->view();
    control = view->control();
    control->SetText8(text);
    control->Reclassify();
  }

  void Type(const QString& text) { QTest::keyClicks(control, text); }

 private Q_SLOTS:
  // Qt Test calls cleanup after each test, also after one that failed halfway, so no window is
  // left for the next.
  void cleanup() { testApp.reset(); }

  void coloursFollowTheDisplayScan() {
    const std::string text = "a$ = \"x//y\" // note\nx = 3.14 `c\nREMSTART\nz\nREMEND q\ny = (b))\nw = {1}\nPRINT 1";
    Open(text);
    // Finds the first occurrence, so a needle carries enough text to hit the right one: "// note"
    // passes over the slashes inside the string.
    const auto at = [&](const std::string& needle, std::size_t extra = 0) { return text.find(needle) + extra; };
    QCOMPARE(StyleAt(control, at("x//")), int(TextClass::String));
    QCOMPARE(StyleAt(control, at("// note")), int(TextClass::Comment));
    QCOMPARE(StyleAt(control, at("3.14")), int(TextClass::Symbol));
    QCOMPARE(StyleAt(control, at("3.14", 1)), int(TextClass::Standard));
    QCOMPARE(StyleAt(control, at("`c", 1)), int(TextClass::Comment));
    QCOMPARE(StyleAt(control, at("z\n")), int(TextClass::Comment));
    QCOMPARE(StyleAt(control, at("REMEND q", 7)), int(TextClass::Comment));
    // In "(b))" offset 2 closes the bracket and stays plain; offset 3 has no partner, so the red
    // background bit is added to its class.
    QCOMPARE(StyleAt(control, at("(b))", 3)), int(TextClass::Symbol) | kRedBackground);
    QCOMPARE(StyleAt(control, at("(b))", 2)), int(TextClass::Symbol));
    QCOMPARE(StyleAt(control, at("{1}")), int(TextClass::Standard) | kRedBackground);
    QCOMPARE(StyleAt(control, at("PRINT")), int(TextClass::Keyword));
  }

  void textBeyondAsciiKeepsColoursCompletionAndBlocks() {
    // The widget holds UTF-8; the rules see Windows-1252 and their offsets must come back right.
    Open("s$ = \"\x80\xE9\" : PRINT 1\n\xE9t\xE9 = 2 : make");
    const std::string_view text = control->Utf8View();
    // The euro sign takes three bytes and the accented letter two, so PRINT stands at byte 15 in
    // the widget but at 12 in the 8-bit text; a style set from 12 on would be misplaced.
    QCOMPARE(StyleAt(control, text.find("PRINT")), int(TextClass::Keyword));
    QCOMPARE(StyleAt(control, text.find("PRINT") + 4), int(TextClass::Keyword));
    for (std::size_t i = 0; i < 3; ++i)  // every byte of the euro sign
      QCOMPARE(StyleAt(control, text.find("\xE2\x82\xAC") + i), int(TextClass::String));
    QCOMPARE(StyleAt(control, text.find("= 2") + 2), int(TextClass::Symbol));
    for (std::size_t i = 0; i < 5; ++i)  // the word is classified as the 8-bit text it stands for
      QCOMPARE(StyleAt(control, text.find("\xC3\xA9t\xC3\xA9") + i), int(TextClass::Keyword));
    control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(control, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    QTest::keyClick(control, Qt::Key_Return);
    // CUBE is first in the list although the table has SPHERE before it. The four typed letters
    // are replaced at the right place in spite of the wider characters before them.
    QCOMPARE(control->Text8(), std::string("s$ = \"\x80\xE9\" : PRINT 1\n\xE9t\xE9 = 2 : MAKE OBJECT CUBE"));

    Open("for \xE9 = 1 to 10");
    control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(control->Text8(), std::string("for \xE9 = 1 to 10\n    \nNEXT"));
  }

  void theStatusBarShowsTheCaretsPlaceAndCommand() {
    Open("x = 1\nPRINT \"hello\"\n");
    MainFrame& frame = *testApp->app().frame();
    control->setCursorPosition(1, 2);
    control->Reclassify();
    QCOMPARE(frame.StatusText(), QString("PRINT syntax"));
    // Shown counted from one: row 1, column 2 of the control is Ln 2, Col 3. The pane is polled,
    // as it may be filled later from the event loop.
    QTRY_COMPARE(frame.CaretPositionText(), QString("Ln 2, Col 3"));
    control->setCursorPosition(0, 1);  // onto plain text: the help goes
    control->Reclassify();
    QCOMPARE(frame.StatusText(), QString());
    QTRY_COMPARE(frame.CaretPositionText(), QString("Ln 1, Col 2"));
    QCOMPARE(QString::fromStdString(control->CurrentHelpPage()), QString("main.htm"));
    control->setCursorPosition(1, 2);
    control->Reclassify();
    frame.documents().NewDocument();  // another document: nothing of the first one stays
    QCOMPARE(frame.StatusText(), QString());
    QCOMPARE(frame.CaretPositionText(), QString("Ln 1, Col 1"));
  }

  void theStatusBarShowsSelectionTypingModeAndEncoding() {
    Open("x = 1\nPRINT \"h\xE9llo\"\n");
    MainFrame& frame = *testApp->app().frame();
    StatusPanes& panes = frame.statusPanes();
    QCOMPARE(panes.selectionText(), QString());
    QCOMPARE(panes.typingModeText(), QString("INS"));
    QCOMPARE(panes.encodingText(), QString("Windows-1252"));

    // Characters, not bytes: the accented letter is two bytes in the widget.
    control->setSelection(1, 6, 1, 12);
    // Columns 6 to 12 hold the quote and the word's five letters: 6 characters in 7 bytes.
    QTRY_COMPARE(panes.selectionText(), QString("Sel 6"));
    control->setSelection(0, 0, 1, 3);
    // Five characters of the first line, its line end as one, and three of the second make 9.
    QTRY_COMPARE(panes.selectionText(), QString("Sel 9, 2 lines"));
    control->setCursorPosition(0, 0);
    QTRY_COMPARE(panes.selectionText(), QString());

    QTest::keyClick(control, Qt::Key_Insert);
    QCOMPARE(panes.typingModeText(), QString("OVR"));
    Type("y");
    QCOMPARE(control->Text8().substr(0, 5), std::string("y = 1"));
    QTest::keyClick(control, Qt::Key_Insert);
    QCOMPARE(panes.typingModeText(), QString("INS"));

    // A UTF-16 file says so until it is saved, as Windows-1252 like every source file.
    const std::string path = testApp->folder.Write("wide.qxa", std::string("\xFF\xFEP\0R\0\n\0", 8));
    ChildFrame* wide = frame.documents().OpenPath(path);
    QVERIFY(wide);
    QCOMPARE(panes.encodingText(), QString("UTF-16"));
    QVERIFY(frame.documents().SaveFrame(wide));
    QCOMPARE(panes.encodingText(), QString("Windows-1252"));

    // No document, nothing of the last one.
    for (ChildFrame* open : frame.documents().Frames()) {
      // Marked as unmodified so that closing asks no question; the first document has been typed
      // into.
      open->view()->control()->setModified(false);
      frame.documents().CloseFrame(open);
    }
    QTRY_COMPARE(frame.documents().Frames().size(), std::size_t(0));
    for (const QString& text : {frame.CaretPositionText(), panes.selectionText(), panes.typingModeText(),
                                panes.encodingText(), frame.StatusText()})
      QCOMPARE(text, QString());
  }

  void ctrlSpaceCompletesTheWordsBeingTypedFromAToZ() {
    Open("x = 1\npri");
    control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(control, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    QCOMPARE(control->Text8(), std::string("x = 1\npri"));  // no blank typed
    QTest::keyClick(control, Qt::Key_Down);                 // PRINT, then the name printer
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(control->Text8(), std::string("x = 1\nprinter"));
    QTest::keyClick(control, Qt::Key_Return);
    // Completion goes back to the start of the command, not of the last word: "set ca" is replaced
    // as a whole, so the blank has to be part of the prefix.
    Type("set ca");
    QTest::keyClick(control, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(control->Text8(), std::string("x = 1\nprinter\nSET CAMERA VIEW"));
  }

  void ctrlSpaceListsMultiWordCommandsInMixedCase() {
    Open("", "OnStartup=0\r\nIntellisenseCase=2\r\n");
    Type("make");
    QTest::keyClick(control, Qt::Key_Space);  // no list without Ctrl
    QVERIFY(!control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    QTest::keyClick(control, Qt::Key_Backspace);
    QTest::keyClick(control, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    QVERIFY(control->CompletionActive());
    QTest::keyClick(control, Qt::Key_Return);  // picks the first item
    QCOMPARE(QString::fromStdString(control->Text8()), QString("Make Object Cube"));
  }

  void periodListsTheFieldsOfTheVariablesType() {
    Open("");
    Type("player");
    QTest::keyClick(control, Qt::Key_Period, Qt::ControlModifier);
    QVERIFY(control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    QTest::keyClick(control, Qt::Key_Down);
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(control->Text8()), QString("player.y"));
    QTest::keyClick(control, Qt::Key_Return);
    Type("enemy");
    QTest::keyClick(control, Qt::Key_Period, Qt::ControlModifier);  // no fields: no list
    QVERIFY(!control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
  }

  void enterClosesAndIndentsNewBlocks() {
    Open("");
    Type("for i = 1 to 10");
    QTest::keyClick(control, Qt::Key_Return);
    // Return adds two things: a blank line indented by four, where the caret ends up, and the
    // closer below it.
    QCOMPARE(QString::fromStdString(control->Text8()), QString("for i = 1 to 10\n    \nNEXT"));
    int line = 0, index = 0;
    control->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    QCOMPARE(index, 4);
    control->undo();  // the insertions are ordinary edits
    QVERIFY(!QString::fromStdString(control->Text8()).contains("NEXT"));
  }

  void enterLeavesClosedBlocksAndMidLineSplitsAlone() {
    // The closer ten lines below the new line, in another case and indent, counts as closing.
    Open("while x < 3\na = 1\n\n\n\n\n\n\n\n\n  EndWhile\n");
    control->setCursorPosition(0, 11);
    QTest::keyClick(control, Qt::Key_Return);
    // The search minds case: an added closer would be in capitals, so the EndWhile already there
    // does not match.
    QVERIFY(!QString::fromStdString(control->Text8()).contains("ENDWHILE"));

    Open("do\nx = 1\n");
    control->setCursorPosition(0, 1);  // in the middle of the opener
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(control->Text8()), QString("d\no\nx = 1\n"));

    Open(std::string("repeat") + std::string(11, '\n') + "UNTIL\n");
    control->setCursorPosition(0, 6);  // eleven lines below the new line is too far
    QTest::keyClick(control, Qt::Key_Return);
    QVERIFY(QString::fromStdString(control->Text8()).startsWith("repeat\n    \nUNTIL\n"));
  }

  void onlyTabIndentedBlocksFold() {
    Open("FUNCTION a()\n\tFOR i = 1 TO 2\n\tNEXT\n    FOR j = 1 TO 2\n    NEXT\nENDFUNCTION\n",
         "OnStartup=0\r\nCollapseForLoops=TRUE\r\n");
    const auto header = [&](int line) {
      return (control->SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, line) &
              QsciScintillaBase::SC_FOLDLEVELHEADERFLAG) != 0;
    };
    QVERIFY(header(0));
    QVERIFY(header(1));
    QVERIFY(!header(3));
    control->setCursorPosition(0, 0);
    control->outlining().Toggle();
    QVERIFY(control->outlining().IsHeaderCollapsed(0));
    QCOMPARE(control->outlining().Caption(0), QString("Function..."));
    // ToggleAll flips each block from its own state: the collapsed function opens while the open
    // loop collapses.
    control->outlining().ToggleAll();
    QVERIFY(!control->outlining().IsHeaderCollapsed(0));
    QVERIFY(control->outlining().IsHeaderCollapsed(1));
  }

  // After each typing pause the editor holds the levels of the whole text read afresh, although
  // only the edited lines are read: random edits of CR LF text that split, join and make lines
  // (which the edit component gives a neighbour's level), several between two pauses, and undo.
  void foldLevelsFollowEditsLineByLine() {
    // The number of pieces, 14, is written out again wherever one is picked. As 5 and 14 share no
    // factor, stepping by 5 goes through all of them before repeating.
    const char* const pieces[] = {
        "FUNCTION f()", "ENDFUNCTION", "\tFOR i = 1 TO 3", "\tNEXT",  "REMSTART", "REMEND", "WHILE x\tENDWHILE",
        "REPEAT",       "UNTIL x",     "TYPE t",           "ENDTYPE", "x = 1",    "",       "\tx"};
    std::string text;
    for (int i = 0; i < 600; ++i) text += std::string(pieces[(i * 5) % 14]) + "\r\n";
    Open(text,
         "OnStartup=0\r\nCollapseFunctions=TRUE\r\nCollapseForLoops=TRUE\r\nCollapseCommentBlocks=TRUE\r\n"
         "CollapseWhileLoops=TRUE\r\nCollapseRepeatLoops=TRUE\r\nCollapseTypeDeclarations=TRUE\r\n");
    OutlineParser fresh;
    for (auto& type : EnabledBlockTypes(testApp->app().settings())) fresh.AddBlockType(type);
    // Compares each line with a full parse and returns the first difference as text, empty if
    // there is none. A failing QCOMPARE in here would leave the lambda and not the test.
    // RefreshEdited does at once what a typing pause would set off.
    const auto expectFresh = [&](int round) {
      control->outlining().RefreshEdited();
      fresh.Parse(control->Utf8View());
      for (int line = 0; line < control->lines(); ++line) {
        const FoldLevel& level = fresh.levels()[static_cast<std::size_t>(line)];
        const int expected =
            (EditorControl::kFoldLevelBase + level.depth) | (level.header >= 0 ? EditorControl::kFoldHeaderFlag : 0);
        if ((control->FoldLevel(line) & (EditorControl::kFoldLevelNumberMask | EditorControl::kFoldHeaderFlag)) !=
            expected)
          return QString("round %1, line %2").arg(round).arg(line);
      }
      return QString();
    };
    QCOMPARE(expectFresh(-1), QString());

    unsigned state = 77;
    const auto next = [&](long below) {
      // Unsigned overflow wraps, which the generator counts on. The lowest bits of such a
      // generator repeat after few steps, so 8 are dropped. below must be above zero; length + 1
      // keeps it so for an empty document.
      state = state * 1103515245u + 12345u;
      return static_cast<long>((state >> 8) % static_cast<unsigned long>(below));
    };
    for (int round = 0; round < 200; ++round) {
      // One to three edits, each replacing up to 39 bytes by at most two pieces. A piece put in
      // without a line end joins the text that follows it.
      for (long edits = next(3) + 1; edits > 0; --edits) {
        const long length = control->length();
        // At a line start, so that no carriage return is parted from its line feed.
        const long start = control->LineStart(control->LineOf(next(length + 1)));
        std::string put;
        for (long k = next(3); k > 0; --k) put += std::string(pieces[next(14)]) + (next(2) ? "\r\n" : "");
        control->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, start, std::min(length, start + next(40)));
        control->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(put.size()),
                               put.data());
      }
      // Rounds 9, 19, 29 and so on undo, and 14, 29, 44 and so on press Return; round 29 does both
      // before one refresh.
      if (round % 10 == 9) control->undo();
      if (round % 15 == 14) {  // typed, as the user splits a line
        control->setCursorPosition(static_cast<int>(next(control->lines())), 1);
        QTest::keyClick(control, Qt::Key_Return);
      }
      QCOMPARE(expectFresh(round), QString());
    }
  }

  void outliningCommandsFollowTheirRules() {
    Open("a\nb\nc\nd\n");
    MainFrame& frame = *testApp->app().frame();
    frame.UpdateCommandStates();
    QVERIFY(frame.Action(CommandId::StopOutlining)->isEnabled());
    QVERIFY(!frame.Action(CommandId::HideSelection)->isEnabled());
    control->outlining().Stop();
    control->setSelection(0, 0, 2, 1);
    frame.UpdateCommandStates();
    QVERIFY(!frame.Action(CommandId::StopOutlining)->isEnabled());
    QVERIFY(frame.Action(CommandId::HideSelection)->isEnabled());
    control->outlining().HideSelection();
    QVERIFY(control->outlining().IsHeaderCollapsed(0));
    control->setSelection(0, 0, 3, 0);
    control->outlining().StopHidingCurrent();
    QVERIFY(!control->outlining().IsHeaderCollapsed(0));
    QCOMPARE(control->SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, 1) & QsciScintillaBase::SC_FOLDLEVELNUMBERMASK,
             long(QsciScintillaBase::SC_FOLDLEVELBASE));
  }

  void commentAndUncommentTheSelectedLines() {
    Open("a = 1\n// b = 2\nc = 3\nd = 4\n");
    control->setSelection(0, 2, 3, 0);
    view->CommentSelection();
    QCOMPARE(QString::fromStdString(control->Text8()), QString("// a = 1\n// b = 2\n// c = 3\nd = 4\n"));
    view->UncommentSelection();
    QCOMPARE(QString::fromStdString(control->Text8()), QString("a = 1\nb = 2\nc = 3\nd = 4\n"));
  }

  void indentCommandsActOnWholeLinesAndKeepTheSelection() {
    Open("print x\n  y = 1\n");
    MainFrame& frame = *testApp->app().frame();
    control->setSelection(0, 2, 0, 5);  // "int"
    frame.Execute(CommandId::IncreaseIndent);
    QCOMPARE(control->Text8(), std::string("    print x\n  y = 1\n"));
    QCOMPARE(control->selectedText(), QString("int"));
    control->setCursorPosition(1, 4);  // mid-line, no selection
    // The line has two blanks to give, less than a full step of four; the caret goes from column 4
    // to 2 and keeps its place in the text.
    frame.Execute(CommandId::DecreaseIndent);
    QCOMPARE(control->Text8(), std::string("    print x\ny = 1\n"));
    int line = 0, index = 0;
    control->getCursorPosition(&line, &index);
    QCOMPARE(index, 2);  // still before "1"
    frame.Execute(CommandId::IncreaseIndent);
    QCOMPARE(control->Text8(), std::string("    print x\n    y = 1\n"));  // at the line's start, not the caret
    control->undo();
    QCOMPARE(control->Text8(), std::string("    print x\ny = 1\n"));  // one step each
  }

  void bookmarksAreShownAndVisitedInTurn() {
    Open("a\nb\nc\nd\n");
    MainFrame& frame = *testApp->app().frame();
    const auto caretLine = [&] {
      int line = 0, index = 0;
      control->getCursorPosition(&line, &index);
      return line;
    };
    for (const int line : {1, 3}) {
      control->setCursorPosition(line, 0);
      frame.Execute(CommandId::ToggleBookmark);
      QVERIFY(control->markersAtLine(line) & (1 << EditorControl::BookmarkMarker));
    }
    control->setCursorPosition(0, 0);
    frame.Execute(CommandId::NextBookmark);
    QCOMPARE(caretLine(), 1);
    frame.Execute(CommandId::NextBookmark);
    QCOMPARE(caretLine(), 3);
    frame.Execute(CommandId::NextBookmark);
    QCOMPARE(caretLine(), 1);  // round to the top
    frame.Execute(CommandId::PreviousBookmark);
    QCOMPARE(caretLine(), 3);
    frame.Execute(CommandId::ToggleBookmark);
    QCOMPARE(control->markersAtLine(3) & (1 << EditorControl::BookmarkMarker), 0u);
    frame.Execute(CommandId::RemoveAllBookmarks);
    QCOMPARE(control->markersAtLine(1) & (1 << EditorControl::BookmarkMarker), 0u);
  }

  void partsOfAWheelNotchAddUp() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "x\n";
    Open(text, "OnStartup=0\r\nMouseScroll=3\r\n");
    const auto turn = [&](int delta) {
      // A wheel notch is 120 units of angle, so the eight turns of 30 below make two notches of
      // three lines each. The event goes to the viewport, where a scroll area gets its wheel
      // events.
      QWheelEvent event(QPointF(50, 50), control->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(control->viewport(), &event);
    };
    for (int i = 0; i < 8; ++i) turn(-30);  // two notches of a fine wheel
    QCOMPARE(control->firstVisibleLine(), 6);
    turn(-60);
    turn(90);  // turning back starts afresh
    QCOMPARE(control->firstVisibleLine(), 6);
    // The 60 left from turning down was dropped, so 90 and 30 make one notch up; had it been kept,
    // the sum would be 60 and nothing would move.
    turn(30);
    QCOMPARE(control->firstVisibleLine(), 3);
  }

  void theLineNumberMarginFitsTheLastLine() {
    Open(std::string(99999, '\n'));  // 100,000 lines
    const auto needed = [&](const char* number) {
      return int(control->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER, number));
    };
    QVERIFY(control->marginWidth(0) > needed("100000"));
    Open("a");
    QVERIFY(control->marginWidth(0) < needed("100000"));
    control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    control->insert(QString(12000, '\n'));  // as the document grows
    QTRY_VERIFY(control->marginWidth(0) > needed("12001"));
  }

  void breakpointListFollowsTheMarkers() {
    Open("a\nb\nc\n");
    control->setCursorPosition(1, 0);
    view->ToggleBreakpoint();
    view->ToggleBreakpoint();
    view->ToggleBreakpoint();
    QCOMPARE(view->breakpoints(), std::vector<int>{1});
    QVERIFY(control->markersAtLine(1) & (1 << EditorControl::BreakpointLineColour));
    control->setCursorPosition(2, 0);
    view->ToggleBreakpoint();
    // The extra brackets keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(view->breakpoints(), (std::vector<int>{1, 2}));
    view->RemoveAllBreakpoints();
    QVERIFY(view->breakpoints().empty());
    QCOMPARE(control->markersAtLine(1), 0u);
  }
};

// The class is defined in this source file, so its meta-object code comes from the .moc included
// below; without that line the program would not link.
QTEST_MAIN(EditorGuiTest)
#include "EditorGuiTest.moc"
