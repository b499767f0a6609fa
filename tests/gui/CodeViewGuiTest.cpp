// The code view pane on the real semantic parser: what it lists, in which order, and where a
// double-click leads.
#include <QTreeWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/analysis/SemanticParser.h"
#include "gui/analysis/ClassView.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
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

// Opens the source and runs the view analysis the frame's timer would run.
View* OpenAndAnalyse(test::TestApp& t, const std::string& source) {
  MainFrame& frame = *t.app().frame();
  View* view = frame.documents().OpenPath(t.folder.Write("game.qxa", source))->view();
  ActiveSourceView active{view->document()->path(), static_cast<std::size_t>(view->control()->length()),
                          [view] { return view->control()->Text8(); }};
  frame.parser().WaitForWorkers();  // an analysis the activation may have started
  frame.parser().ForgetViewLength();
  if (!frame.parser().AnalyseActiveView(t.app().settings, true, &active)) return nullptr;
  frame.parser().WaitForWorkers();
  return view;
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
