// The editor on the real language data: keywords read from keyword files at start-up and code
// items found by the semantic parser drive colours, command help and completion.
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/analysis/SemanticParser.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// An installation with one small keyword file, built into the cache at start-up.
void WriteInstallation(test::ScratchFolder& folder) {
  folder.Write("sdk/Editor/Keywords/text.ini",
               "[Text]\r\nPRINT=commands\\text\\print.htm=Print Statements\r\n"
               "SET TEXT FONT=commands\\text\\set text font.htm=Typeface\r\n"
               "SET TEXT SIZE=commands\\text\\set text size.htm=Point Size\r\n");
}

}  // namespace

class DialectGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void keywordsAndDeclaredNamesDriveTheEditor() {
    test::ScratchFolder install;
    WriteInstallation(install);
    test::TestApp t("OnStartup=0\r\nQXPLocation=" + install.path() + "sdk/\r\nIntellisenseCase=2\r\n");
    MainFrame& frame = *t.app().frame();
    const std::string source =
        "TYPE Ship\r\n  x AS FLOAT\r\n  y AS FLOAT\r\nENDTYPE\r\nGLOBAL player AS Ship\r\nPRINT \"go\"\r\n";
    View* view = frame.documents().OpenPath(t.folder.Write("game.qxa", source))->view();
    EditorControl* control = view->control();

    // The command at the caret shows its syntax in the status bar and decides the help page.
    control->setCursorPosition(5, 2);
    control->Reclassify();
    QCOMPARE(frame.StatusText(), QString("PRINT Print Statements"));
    QCOMPARE(QString::fromStdString(control->CurrentHelpPage()), QString("commands\\text\\print.htm"));

    // After the analysis, the variable's type offers its fields after a period.
    ActiveSourceView active{view->document()->path(), static_cast<std::size_t>(control->length()),
                            [control] { return control->Text8(); }};
    frame.parser().WaitForWorkers();
    frame.parser().ForgetViewLength();
    QVERIFY(frame.parser().AnalyseActiveView(t.app().settings(), true, &active));
    frame.parser().WaitForWorkers();
    control->setCursorPosition(control->lines() - 1, 0);
    QTest::keyClicks(control, "player");
    QTest::keyClick(control, Qt::Key_Period, Qt::ControlModifier);
    QVERIFY(control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    QTest::keyClick(control, Qt::Key_Return);
    QVERIFY(QString::fromStdString(control->Text8()).endsWith("player.x"));

    // Space after the first word of multi-word commands lists them in the configured case; the
    // list starts on the first one in alphabetical order.
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClicks(control, "set");
    QTest::keyClick(control, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(control->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(control->Text8()).section(QChar(10), -1), QString("Set Text Font"));
  }
};

QTEST_MAIN(DialectGuiTest)
#include "DialectGuiTest.moc"
