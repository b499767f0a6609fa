// The code view pane on the real semantic parser: what it lists, in which order, and where a
// double-click leads.
#include <QTreeWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/analysis/SemanticParser.h"
#include "core/support/TestSupport.h"
#include "gui/analysis/ClassView.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/App.h"
#include "gui/frame/MainFrame.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

const char* kSource =
    "GLOBAL b\r\n"
    "GLOBAL A\r\n"
    "GLOBAL a\r\n"
    "FUNCTION Draw()\r\n"
    "ENDFUNCTION\r\n"
    "FUNCTION Draw()\r\n"
    "ENDFUNCTION\r\n";

QStringList Children(QTreeWidgetItem* category) {
  QStringList texts;
  for (int i = 0; i < category->childCount(); ++i) texts << category->child(i)->text(0);
  return texts;
}

QTreeWidgetItem* Category(ClassView& view, const QString& name) {
  QTreeWidgetItem* root = view.tree()->topLevelItem(0);
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->text(0) == name) return root->child(i);
  return nullptr;
}

// Runs the view analysis the frame's timer would run.
bool Analyse(test::TestApp& t, View* view) {
  MainFrame& frame = *t.app().frame();
  ActiveSourceView active{view->document()->path(), static_cast<std::size_t>(view->control()->length()),
                          [view] { return view->control()->Text8(); }};
  frame.parser().WaitForWorkers();  // an analysis the activation may have started
  frame.parser().ForgetViewLength();
  if (!frame.parser().AnalyseActiveView(t.app().settings(), true, &active)) return false;
  frame.parser().WaitForWorkers();
  return true;
}

// Opens the source and analyses it.
View* OpenAndAnalyse(test::TestApp& t, const std::string& source) {
  View* view = t.app().frame()->documents().OpenPath(t.folder.Write("game.qxa", source))->view();
  return Analyse(t, view) ? view : nullptr;
}

// GLOBAL lines of the names, and the names as the code view lists them.
std::pair<std::string, QStringList> Globals(const std::vector<std::string>& names) {
  std::string text;
  QStringList listed;
  for (const std::string& name : names) {
    text += "GLOBAL " + name + "\r\n";
    listed << QString::fromStdString(name);
  }
  return {text, listed};
}

std::vector<std::string> Names(const std::string& prefix, int first, int end) {
  std::vector<std::string> names;
  for (int i = first; i < end; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

class CodeViewGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void listsTheAnalysedFileInFoundOrSortedOrder() {
    for (const bool sorted : {false, true}) {
      test::TestApp t(sorted ? "OnStartup=0\r\nCodeViewOrder=1\r\n" : "OnStartup=0\r\n");
      QVERIFY(OpenAndAnalyse(t, kSource));
      ClassView& codeView = t.app().frame()->classView();
      QTRY_COMPARE(Children(Category(codeView, "Variables")),
                   sorted ? QStringList({"A", "a", "b"}) : QStringList({"b", "A", "a"}));
      QCOMPARE(Children(Category(codeView, "Functions")), QStringList({"Draw()", "Draw()"}));
    }
  }

  // Each refresh changes the tree only where the analysis differs: nodes before and after a change
  // stay, and so does the current one, whether a few nodes change or most of them.
  void aRefreshReplacesOnlyWhatChanged() {
    test::TestApp t;
    const auto [start, startListed] = Globals(Names("g", 0, 200));
    View* view = OpenAndAnalyse(t, start);
    QVERIFY(view);
    ClassView& codeView = t.app().frame()->classView();
    QTRY_COMPARE(Children(Category(codeView, "Variables")), startListed);
    QTreeWidgetItem* kept = Category(codeView, "Variables")->child(5);
    codeView.tree()->setCurrentItem(kept);
    const std::vector<std::vector<std::string>> steps = {
        Names("g", 0, 50) + std::vector<std::string>{"y"} + Names("g", 50, 100) + Names("g", 101, 200),  // a few
        Names("g", 0, 10) + Names("z", 10, 190) + Names("g", 190, 200),                                  // most
        Names("g", 0, 10),                                                                               // the end
    };
    for (const auto& names : steps) {
      const auto [text, listed] = Globals(names);
      view->control()->SetText8(text);
      QVERIFY(Analyse(t, view));
      QTRY_COMPARE(Children(Category(codeView, "Variables")), listed);
      QCOMPARE(Category(codeView, "Variables")->child(5), kept);
      QCOMPARE(codeView.tree()->currentItem(), kept);
    }
    view->control()->SetText8("GLOBAL other\r\n");
    QVERIFY(Analyse(t, view));
    QTRY_COMPARE(Children(Category(codeView, "Variables")), QStringList({"other"}));
  }

  // A name the analysis declares takes the variable colour once the code view shows it: its uses on
  // screen at once, those scrolled to afterwards, and those in a second editor with another file.
  void aRefreshColoursTheNewNameInEveryEditor() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    frame.resize(1000, 700);
    frame.show();
    std::string uses = "speed = 1\r\n";
    for (int i = 0; i < 300; ++i) uses += "PRINT 1\r\n";
    uses += "speed = 2\r\n";
    ChildFrame* otherFrame = frame.documents().OpenPath(t.folder.Write("other.qxa", uses));
    EditorControl* other = otherFrame->view()->control();
    View* view = OpenAndAnalyse(t, uses);
    QVERIFY(view);
    EditorControl* control = view->control();
    const auto look = [](EditorControl* editor, int line) {
      const long at = editor->LineStart(line);
      return static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, at));
    };
    const int variable = static_cast<int>(TextClass::Variable);
    QVERIFY(look(control, 0) != variable);  // not declared yet

    control->setCursorPosition(0, 0);
    control->insert("GLOBAL speed\r\n");
    QVERIFY(Analyse(t, view));
    QTRY_COMPARE(look(control, 1), variable);
    QCOMPARE(look(other, 0), variable);
    const int last = control->lines() - 2;
    control->GoToLineAndHighlight(last + 1);
    QTRY_COMPARE(look(control, last), variable);
    frame.documents().Activate(otherFrame);
    QTRY_COMPARE(look(other, 0), variable);
  }

  void doubleClickGoesToTheFirstMatchingItem() {
    test::TestApp t;
    View* view = OpenAndAnalyse(t, kSource);
    QVERIFY(view);
    ClassView& codeView = t.app().frame()->classView();
    QTRY_COMPARE(Category(codeView, "Functions")->childCount(), 2);
    view->control()->setCursorPosition(0, 0);
    codeView.ActivateItem(Category(codeView, "Functions")->child(1));
    int line = 0, index = 0;
    view->control()->getCursorPosition(&line, &index);
    QCOMPARE(line, 3);                                       // the first Draw(), 1-based line 4
    codeView.ActivateItem(Category(codeView, "Functions"));  // a category does nothing
    view->control()->getCursorPosition(&line, &index);
    QCOMPARE(line, 3);
  }

  // The periodic analysis comes every ten seconds: a file given at start-up waits for none of it.
  void aFileOpenedAtStartUpIsAnalysedOnceTheWindowIsActive() {
    test::ScratchFolder folder;
    folder.Write("bin/Halcyte Editor.cfg", "OnStartup=0\r\n");
    folder.Write("tmp/x", "");
    folder.Write("launch.cfg", "[LAUNCH FILES]\r\nIntroOn=No\r\n");  // no welcome page in front of the file
    const std::string source = folder.Write("game.qxa", kSource);
    test::ScriptedPrompter prompter;
    App app(test::ScratchAppPaths(folder), {source}, &prompter);
    QVERIFY(app.InitInstance());
    MainFrame& frame = *app.frame();
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTRY_COMPARE(Children(Category(frame.classView(), "Functions")), QStringList({"Draw()", "Draw()"}));
    frame.parser().WaitForWorkers();
    app.ExitInstance();
  }

  void aCheckedLineWithErrorsIsReported() {
    test::TestApp t;
    t.app().frame()->parser().CheckCompletedLine("x = (1 + 2");
    t.app().frame()->parser().WaitForWorkers();
    QTRY_COMPARE(t.prompter.prompts.size(), std::size_t(1));
    QCOMPARE(t.prompter.prompts[0].icon, PromptIcon::Information);
  }
};

QTEST_MAIN(CodeViewGuiTest)
#include "CodeViewGuiTest.moc"
