// Source documents end to end: opening and saving files, the title marker, backups, changes made
// by other programs, the project's remembered lines, and moving between definitions.
#include <utime.h>
#include <QClipboard>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/project/ProjectModel.h"
#include "gui/app/DocumentArea.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// Sets both times of the file a minute ahead of the clock. utime works in whole seconds, so a
// rewrite within the same second as the opening could otherwise carry an equal stamp at that
// precision.
void TouchLater(const std::string& path) {
  struct utimbuf times {
    time(nullptr) + 60, time(nullptr) + 60
  };
  utime(path.c_str(), &times);
}

// Types text as a keyboard with those characters would (the test library's own typing knows
// ASCII only).
void TypeText(QWidget* widget, const QString& text) {
  // One event for each UTF-16 unit: the character travels as the event's text, with no real key
  // code. sendEvent returns once the widget has handled it, so callers can look at the result at
  // once.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own TestApp, so settings,
// queued answers and scratch files start afresh and prompts are counted from zero.
class DocumentGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void titleMarkerAndSavingAsEightBitText() {
    test::TestApp t;
    // UTF-16, low byte first: the mark FF FE, then nine characters in 18 bytes. The lengths are
    // given because the literals hold zero bytes, at which a plain C string would end.
    const std::string path =
        t.folder.Write("game.qxa", std::string("\xFF\xFE", 2) + std::string("P\0R\0I\0N\0T\0 \0\xE9\0\r\0\n\0", 18));
    DocumentManager& documents = t.app().frame()->documents();
    ChildFrame* frame = documents.OpenPath(path);
    QVERIFY(frame);
    QCOMPARE(frame->Text(), std::string("PRINT \xE9\n"));  // 8-bit in the editor
    DocumentArea& tabs = t.app().frame()->documentArea();
    QCOMPARE(tabs.Title(frame), QString("game.qxa"));
    QTest::keyClicks(frame->view()->control(), "x");
    QCOMPARE(tabs.Title(frame), QString("game.qxa *"));
    QVERIFY(documents.SaveFrame(frame));
    QCOMPARE(tabs.Title(frame), QString("game.qxa"));
    // The save drops the mark, writes one byte per character and turns the editor's line feed back
    // into CR LF.
    QCOMPARE(t.folder.Read("game.qxa"), std::string("xPRINT \xE9\r\n"));

    ChildFrame* untitled = documents.NewDocument();
    QTest::keyClicks(untitled->view()->control(), "y");
    QCOMPARE(tabs.Title(untitled), QString("Untitled1"));  // never marked
  }

  void everyWindows1252CharacterShowsAsItselfAndSavesAsItsByte() {
    test::TestApp t;
    std::string all;  // every byte value, the line end as the file writes it
    // CR and LF are kept out here because each would break the line; they follow once, as a pair,
    // so the text is 256 bytes in two lines, the second empty.
    for (int b = 0; b < 256; ++b)
      if (b != '\r' && b != '\n') all += static_cast<char>(b);
    all += "\r\n";
    const std::string path = t.folder.Write("all.qxa", all);
    DocumentManager& documents = t.app().frame()->documents();
    ChildFrame* frame = documents.OpenPath(path);
    QVERIFY(frame);
    EditorControl* control = frame->view()->control();
    // The size is passed because the text starts with byte 0, where a conversion from a C string
    // would stop.
    const QString shown = QString::fromUtf8(control->Utf8View().data(), qsizetype(control->Utf8View().size()));
    // The range over the literal takes in its closing null as well; that check passes because
    // character 0 is in the text.
    for (const char16_t c : u"\u20AC\u201C\u201D\u2026\u201A\u0192\u0160\u00E9\u00FF")
      QVERIFY2(shown.contains(QChar(c)), qPrintable(QString(QChar(c))));
    QVERIFY(documents.SaveFrame(frame));
    // Equality also covers the five bytes that Windows-1252 leaves unassigned (81, 8D, 8F, 90 and
    // 9D): they must survive the way through Unicode unchanged.
    QCOMPARE(t.folder.Read("all.qxa"), all);

    // Typed and pasted characters reach the file as their bytes.
    control->setCursorPosition(1, 0);
    TypeText(control, QString::fromUtf8("PRINT \"Caf\u00E9 \u20AC5\""));
    QApplication::clipboard()->setText(QString::fromUtf8(" \u201Cquoted\u201D"));
    control->paste();
    QVERIFY(documents.SaveFrame(frame));
    // The literal is cut after \x80 because a hex escape takes in as many hex digits as follow,
    // and the 5 would become part of it.
    QCOMPARE(t.folder.Read("all.qxa"), all +
                                           "PRINT \"Caf\xE9 \x80"
                                           "5\" \x93quoted\x94");
    QVERIFY(t.prompter.prompts.empty());
  }

  void aCharacterOutsideWindows1252IsNeverSavedAsSomethingElse() {
    test::TestApp t;
    const std::string path = t.folder.Write("arrow.qxa", "a = 1\r\nb = 2\r\n");
    DocumentManager& documents = t.app().frame()->documents();
    ChildFrame* frame = documents.OpenPath(path);
    EditorControl* control = frame->view()->control();
    control->setCursorPosition(1, 5);
    TypeText(control, QString::fromUtf8(" ` \u2192 next"));
    QVERIFY(!documents.SaveFrame(frame));
    QCOMPARE(t.prompter.prompts.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(t.prompter.prompts[0].text),
             QString::fromUtf8("arrow.qxa was not saved: line 2 holds the character \"\u2192\" (U+2192), which a "
                               "source file cannot hold (source files are Windows-1252 text).\n\nReplace or remove "
                               "the character, then save again."));
    QCOMPARE(t.folder.Read("arrow.qxa"), std::string("a = 1\r\nb = 2\r\n"));
    QVERIFY(frame->IsModified());
    // Closing asks first, and a refused save keeps the document open.
    t.prompter.Queue(PromptAnswer::Yes);
    // Yes must be queued beforehand, as the question comes up inside CloseAll; the save it starts
    // meets the arrow again and fails.
    QVERIFY(!documents.CloseAll());
    QCOMPARE(documents.Frames().size(), std::size_t(1));
  }

  void everyOpeningMakesOneFreshBackup() {
    test::TestApp t;
    const std::string path = t.folder.Write("src.v1/main.qxa", "first\r\n");
    DocumentManager& documents = t.app().frame()->documents();
    // Opening twice with a rewrite in between tells a fresh backup from one kept since the first
    // opening. The dot in the folder's name checks that just the last extension is swapped:
    // src.v1/main.qxa gives src.v1/main.BAK.
    documents.CloseFrame(documents.OpenPath(path));
    t.folder.Write("src.v1/main.qxa", "second\r\n");
    documents.OpenPath(path);
    QCOMPARE(t.folder.Read("src.v1/main.BAK"), std::string("second\r\n"));
  }

  void outsideChangesAreOfferedOnce() {
    test::TestApp t;
    const std::string path = t.folder.Write("a.qxa", "old\r\n");
    DocumentManager& documents = t.app().frame()->documents();
    ChildFrame* frame = documents.OpenPath(path);
    documents.CheckForOutsideChanges();
    QVERIFY(t.prompter.prompts.empty());

    t.folder.Write("a.qxa", "new text\r\n");
    TouchLater(path);
    t.prompter.Queue(PromptAnswer::Yes);
    documents.CheckForOutsideChanges();
    QCOMPARE(t.prompter.prompts.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(t.prompter.prompts[0].text),
             QString("The file contents have changed on disk, do you wish to reload the file?"));
    QCOMPARE(QString::fromStdString(frame->Text()), QString("new text\n"));

    t.folder.Write("a.qxa", "newer\r\n");
    // Two minutes ahead, since the version just reloaded is already stamped about one minute ahead
    // and the new stamp has to differ from it.
    struct utimbuf times {
      time(nullptr) + 120, time(nullptr) + 120
    };
    utime(path.c_str(), &times);
    t.prompter.Queue(PromptAnswer::No);
    documents.CheckForOutsideChanges();
    documents.CheckForOutsideChanges();
    QCOMPARE(t.prompter.prompts.size(), std::size_t(2));  // not asked again after No
    QCOMPARE(QString::fromStdString(frame->Text()), QString("new text\n"));

    std::remove(path.c_str());  // a deleted file asks nothing
    QVERIFY(documents.SaveFrame(frame));
    std::remove(path.c_str());
    documents.CheckForOutsideChanges();
    QCOMPARE(t.prompter.prompts.size(), std::size_t(2));
  }

  void projectFilesOpenOnTheirRememberedLine() {
    test::TestApp t("OnStartup=0\r\nGoToRememberedLine=TRUE\r\n");
    std::string text;
    for (int i = 0; i < 40; ++i) text += "x = " + std::to_string(i) + "\r\n";
    const std::string path = t.folder.Write("p/main.qxa", text);
    // The project entry goes in before the file is opened, as its line decides where the caret
    // starts. It counts from zero, like the control: 25 is the 26th line.
    t.app().project().AddFile({path, 25});
    ChildFrame* frame = t.app().frame()->documents().OpenPath(path);
    int line = 0, index = 0;
    frame->view()->control()->getCursorPosition(&line, &index);
    QCOMPARE(line, 25);
    frame->view()->control()->setCursorPosition(30, 0);
    // QTRY_COMPARE keeps the event loop running until the value arrives, as the project need not
    // be told within setCursorPosition itself.
    QTRY_COMPARE(t.app().project().files()[0].line, 30);  // the caret's line is remembered
  }

  void goToDefinitionAndBackAcrossFiles() {
    test::TestApp t;
    const std::string main = t.folder.Write("p/Main.qxa", "a\r\nb\r\nCALL Draw\r\n");
    const std::string field = t.folder.Write("p/Field.qxa", "x\r\ny\r\nz\r\nFUNCTION Draw()\r\n");
    MainFrame& frame = *t.app().frame();
    EditorServices services;
    // Knows one word. A result of 0 means no match at offset b; otherwise spanEnd is the offset of
    // the word's last character, b + 3 for four letters. The definition is filled in when the
    // caret is in the word or right behind it.
    const WordClassifier classify = [field](std::string_view text, std::size_t b, char, char, int, ScanState& st) {
      if (text.substr(b, 4) != "Draw") return 0;
      st.spanEnd = static_cast<long long>(b + 3);
      if (b <= st.caret && st.caret <= b + 4) {
        st.help.DefinitionLine = 4;
        st.help.DefinitionFile = field;
      }
      return 2;
    };
    services.makeClassifier = [classify] { return classify; };
    frame.documents().SetEditorServices(services);
    View* view = frame.documents().OpenPath(main)->view();
    view->control()->setCursorPosition(2, 6);
    // The definition comes from the scan's look at the caret, so the text is scanned again after
    // the caret has moved into Draw.
    view->control()->Reclassify();
    QVERIFY(view->CanGoToDefinition());
    view->GoToDefinition();
    View* other = frame.documents().ActiveView();
    QCOMPARE(QString::fromStdString(other->document()->path()), QString::fromStdString(field));
    int line = 0, index = 0;
    other->control()->getCursorPosition(&line, &index);
    // DefinitionLine counts from one and the control from zero: 4 becomes row 3.
    QCOMPARE(line, 3);
    QVERIFY(other->control()->markersAtLine(3) & (1 << EditorControl::CurrentLineColour));
    QVERIFY(other->CanGoToLastLine());
    other->GoToLastLine();
    QCOMPARE(frame.documents().ActiveView(), view);
    view->control()->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    QVERIFY(!view->CanGoToLastLine());
  }

  void openFileAtLinePrefersTheSamePathOverTheSameName() {
    test::TestApp t;
    DocumentManager& documents = t.app().frame()->documents();
    const std::string a = t.folder.Write("a/util.qxa", "1\r\n2\r\n3\r\n");
    const std::string b = t.folder.Write("b/util.qxa", "1\r\n2\r\n3\r\n");
    documents.OpenPath(a);
    ChildFrame* second = documents.OpenPath(b);
    // With the other file in front, a search by name alone could stop at the wrong util.qxa.
    documents.Activate(documents.FindByPath(a));
    documents.OpenFileAtLine(b, 3);
    QCOMPARE(documents.ActiveFrame(), second);
    int line = 0, index = 0;
    second->view()->control()->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
  }

  void closingAModifiedDocumentAsks() {
    test::TestApp t;
    DocumentManager& documents = t.app().frame()->documents();
    ChildFrame* frame = documents.OpenPath(t.folder.Write("c.qxa", "a\r\n"));
    QTest::keyClicks(frame->view()->control(), "b");
    t.prompter.Queue(PromptAnswer::Cancel);
    QVERIFY(!documents.CloseAll());
    QCOMPARE(documents.Frames().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(t.prompter.prompts.back().text), QString("Save changes to c.qxa?"));
    t.prompter.Queue(PromptAnswer::Yes);
    QVERIFY(documents.CloseAll());
    QCOMPARE(t.folder.Read("c.qxa"), std::string("ba\r\n"));
  }

  void unreadableFileIsRefusedWithAMessage() {
    test::TestApp t;
    // The name is joined straight on, so the folder's path ends with a separator.
    QVERIFY(!t.app().frame()->documents().OpenPath(t.folder.path() + "missing.qxa"));
    QCOMPARE(t.prompter.prompts.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(t.prompter.prompts[0].text).startsWith("Cannot open the file "));
  }
};

QTEST_MAIN(DocumentGuiTest)
#include "DocumentGuiTest.moc"
