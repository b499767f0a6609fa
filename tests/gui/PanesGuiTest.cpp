// The media, cursor and to-do panes against the project model: imports, copies that never
// overwrite, questions and messages, removal, the to-do list's order and marks, the layout rule,
// and the cursor files that an outside reader accepts.
#include <QtTest>

#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

#include "GuiTestSupport.h"
#include "core/app/CommandId.h"
#include "gui/frame/MainFrame.h"
#include "gui/panes/CursorBar.h"
#include "gui/panes/CursorFiles.h"
#include "gui/panes/MediaBar.h"
#include "gui/panes/ToDoWindow.h"

using namespace ordwell;
using namespace ordwell::gui;
using ordwell::test::TestApp;

namespace {

// A project folder "proj/" and an outside folder "outside/" in the test's scratch folder.
struct PaneFixture {
  // Holds the scratch folder, the application and the prompter, whose answers a test queues before
  // the call that asks for them. The two paths below end in a slash, so tests append bare file
  // names to them.
  TestApp test;
  std::string project;
  std::string outside;
  PaneFixture() {
    project = test.folder.path() + "proj/";
    outside = test.folder.path() + "outside/";
    // An otherwise unused file that puts proj/ on disk while leaving it without a media folder,
    // which the import has to make for itself.
    test.folder.Write("proj/.keep", "");
    test.folder.Write("outside/ship.png", "outside picture");
    test.folder.Write("outside/notes.txt", "text");
    // The folder is set straight on the model, with no project file read. List texts are relative
    // to it: project + "media/ship.png" is listed as "media/ship.png".
    test.app().project().directory = project;
    // A type other than media, so that an import from outside can put two questions in turn:
    // whether to copy, then whether to switch the type.
    test.app().project().buildType = "exe";
  }
  ProjectModel& model() { return test.app().project(); }
  MainFrame& frame() { return *test.app().frame(); }
  // Hands out the prompt texts recorded since the last call and clears the record, so each call
  // sees only its own batch. A test that takes back() of the result needs at least one prompt
  // since the previous call.
  std::vector<std::string> prompts() {
    std::vector<std::string> texts;
    for (const auto& prompt : test.prompter.prompts) texts.push_back(prompt.text);
    test.prompter.prompts.clear();
    return texts;
  }
};

// Row texts from top to bottom, so a comparison checks the order as well as the content.
QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

}  // namespace

class PanesGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The expected numbers share one frame: a left edge of 1, a top of 30 and two pixels taken off
  // the width. In the tall case the list covers 30 to 249, and the companion takes 150 from there,
  // ending at 399 of 400. In the low, wide case the list covers 1 to 151 and the companion the
  // remaining 148, ending at 299 of 300. With no room either way the companion keeps its width but
  // gets height 0.
  void listAndCompanionFollowTheLayoutRule() {
    const struct {
      QSize client;
      QRect list, companion;
    } cases[] = {
        {{300, 400}, {1, 30, 298, 219}, {1, 249, 298, 150}},   // tall: the companion below
        {{300, 150}, {1, 30, 150, 120}, {151, 30, 148, 120}},  // low and wide: beside
        {{120, 150}, {1, 30, 118, 121}, {1, 150, 118, 0}},     // low and narrow: none
    };
    for (const auto& c : cases) {
      // The second argument is the top edge of the list, the y of 30 in each expected list
      // rectangle.
      const PaneGeometry geometry = ListAndCompanion(c.client, 30);
      QCOMPARE(geometry.list, c.list);
      QCOMPARE(geometry.companion, c.companion);
    }
  }

  void importingFromOutsideCopiesIntoTheMediaFolderOnce() {
    PaneFixture f;
    MediaBar& media = f.frame().mediaBar();
    // Answers are used up in the order they are queued, so the one for the copy question has to
    // come before the one for the type.
    f.test.prompter.Queue(PromptAnswer::Yes);  // copy
    f.test.prompter.Queue(PromptAnswer::No);   // keep the type
    QVERIFY(media.ImportMediaFile(f.outside + "ship.png"));
    QCOMPARE(f.test.folder.Read("proj/media/ship.png"), std::string("outside picture"));
    // The model keeps the full path of the copy, not of the source, while the list shows the path
    // relative to the project folder.
    QCOMPARE(f.model().media(), std::vector<std::string>{f.project + "media/ship.png"});
    QCOMPARE(Texts(media.list()), QStringList{"media/ship.png"});
    // Reading the record here also empties it, so the message checked after the second import
    // comes from that import alone.
    QCOMPARE(f.prompts().size(), std::size_t{2});
    QVERIFY(f.model().modified());

    // Again: the copy is there already and listed; no second entry, and no question about the type.
    QVERIFY(!media.ImportMediaFile(f.outside + "ship.png"));
    QCOMPARE(f.prompts().back(), "The file " + f.project + "media/ship.png already exists in the project");
    QCOMPARE(f.model().media().size(), std::size_t{1});
    // Naming the copy by its own path is refused as well: what counts is whether the target is
    // listed, not where the import started.
    QVERIFY(!media.ImportMediaFile(f.project + "media/ship.png"));
    QCOMPARE(f.model().media().size(), std::size_t{1});
  }

  void anExistingTargetIsKeptAndAFailedCopyChangesNothing() {
    PaneFixture f;
    MediaBar& media = f.frame().mediaBar();
    // The target exists on disk but is not listed in the project. The import therefore succeeds
    // and lists the file that is there, unlike a repeated import, which finds the entry and
    // returns false.
    f.test.folder.Write("proj/media/ship.png", "the user's own");
    f.test.prompter.Queue(PromptAnswer::Yes);
    f.test.prompter.Queue(PromptAnswer::Yes);  // switch to media
    bool switched = false;
    // Yes to the type question becomes a signal of the pane; the flag records that it was sent.
    QObject::connect(&media, &MediaBar::mediaTypeRequested, [&] { switched = true; });
    QVERIFY(media.ImportMediaFile(f.outside + "ship.png"));
    QCOMPARE(f.test.folder.Read("proj/media/ship.png"), std::string("the user's own"));
    QVERIFY(switched);

    // The media folder cannot be made (a file holds its name): a message, no list changes.
    PaneFixture g;
    // A plain file and a folder cannot share one name, so making proj/media fails whatever the
    // permissions are.
    g.test.folder.Write("proj/media", "a file");
    g.test.prompter.Queue(PromptAnswer::Yes);
    QVERIFY(!g.frame().mediaBar().ImportMediaFile(g.outside + "ship.png"));
    // The failure message is the last prompt, so no question about the type follows a failed
    // import.
    QCOMPARE(g.prompts().back(),
             std::string("Could not create media directory, ensure that you have the correct permissions"));
    QVERIFY(g.model().media().empty());
    QCOMPARE(g.frame().mediaBar().list().count(), 0);

    // The source cannot be read: the copy fails.
    PaneFixture h;
    // The fixture never writes missing.png, so the copy has no source. The message speaks of
    // moving, though the step it reports is the copy.
    h.test.prompter.Queue(PromptAnswer::Yes);
    QVERIFY(!h.frame().mediaBar().ImportMediaFile(h.outside + "missing.png"));
    QCOMPARE(h.prompts().back(), std::string("Could not move the file, ensure that you have the correct permissions"));
    QVERIFY(h.model().media().empty());

    // Cancel stops; No lists the outside file where it is.
    PaneFixture k;
    k.test.prompter.Queue(PromptAnswer::Cancel);
    QVERIFY(!k.frame().mediaBar().ImportMediaFile(k.outside + "ship.png"));
    QVERIFY(k.model().media().empty());
    // The same fixture serves again because Cancel left the model empty. After No the model holds
    // the path in outside/, and nothing has to be copied.
    k.test.prompter.Queue(PromptAnswer::No);
    QVERIFY(k.frame().mediaBar().ImportMediaFile(k.outside + "ship.png"));
    QCOMPARE(k.model().media(), std::vector<std::string>{k.outside + "ship.png"});
  }

  void previewFollowsTheSelectionAndDeleteAsksPerItem() {
    PaneFixture f;
    MediaBar& media = f.frame().mediaBar();
    f.test.folder.Write("proj/a.png", "");
    f.test.folder.Write("proj/b.txt", "");
    media.ImportMediaFile(f.project + "a.png");
    media.ImportMediaFile(f.project + "b.txt");
    QAction* preview = media.Action(CommandId::MediaPreview);
    QAction* remove = media.Action(CommandId::MediaDelete);
    // Two items are listed but none is selected yet, so there is nothing to delete.
    QVERIFY(!remove->isEnabled());
    media.list().setCurrentRow(0);
    QCOMPARE(media.previewPath(), f.project + "a.png");
    QVERIFY(preview->isEnabled() && remove->isEnabled());
    media.list().setCurrentRow(1);
    // The text file is listed like the picture but has no preview, so the action follows the kind
    // of the current item and not just its presence.
    QVERIFY(!preview->isEnabled());

    media.list().selectAll();
    // Throws away whatever the imports and selections above have asked, so that the comparison
    // below sees the removal questions alone.
    f.prompts();
    // One answer for each selected item, in row order. The No for the first must not end the
    // round, or b.txt would stay.
    f.test.prompter.Queue(PromptAnswer::No);   // keep a.png
    f.test.prompter.Queue(PromptAnswer::Yes);  // remove b.txt
    media.DeleteSelected();
    QCOMPARE(f.prompts(), (std::vector<std::string>{"Are you sure you want to remove the media file named a.png",
                                                    "Are you sure you want to remove the media file named b.txt"}));
    QCOMPARE(f.model().media(), std::vector<std::string>{f.project + "a.png"});
    QCOMPARE(Texts(media.list()), QStringList{"a.png"});
  }

  void defaultCursorsAreValidCursorFiles() {
    PaneFixture f;
    CursorBar& cursors = f.frame().cursorBar();
    QVERIFY(cursors.Action(CommandId::DefaultCursors)->isEnabled());
    // Writes both files into the folder and lists them in the project. The command is then
    // disabled, since its cursors are already there.
    cursors.WriteDefaultCursors(f.project);
    QCOMPARE(Texts(cursors.list()), (QStringList{"Arrow.cur", "Wait.cur"}));
    QCOMPARE(f.model().cursors(), (std::vector<std::string>{f.project + "Arrow.cur", f.project + "Wait.cur"}));
    QVERIFY(!cursors.Action(CommandId::DefaultCursors)->isEnabled());
    const QString identify = QStandardPaths::findExecutable("identify");
    // QSKIP returns from the test function, so without the tool the pixel checks at the end do not
    // run either; the list and model checks above have already run.
    if (identify.isEmpty()) QSKIP("ImageMagick's identify is not installed");
    for (const char* name : {"Arrow.cur", "Wait.cur"}) {
      QProcess process;
      process.start(identify, {QString::fromStdString(f.project + name)});
      // False when the program fails to start or does not end within Qt's default time limit, so
      // the output is read only from a finished process.
      QVERIFY(process.waitForFinished());
      const QString out = QString::fromUtf8(process.readAllStandardOutput());
      QVERIFY2(process.exitCode() == 0 && out.contains("CUR") && out.contains("32x32"), qPrintable(out));
    }
    // The drawing has the arrow's outline and its see-through background.
    const QImage arrow = ArrowCursorImage();
    // Coordinates are x, then y, counted from 0, so (31, 31) is the last pixel of a 32x32 image.
    // The left edge at row 5 belongs to the black outline, and two pixels in at row 8 lies the
    // white fill.
    QCOMPARE(qAlpha(arrow.pixel(31, 31)), 0);
    QCOMPARE(arrow.pixelColor(0, 5), QColor(Qt::black));
    QCOMPARE(arrow.pixelColor(2, 8), QColor(Qt::white));
  }

  void importingACursorTwiceShowsTheMessage() {
    PaneFixture f;
    CursorBar& cursors = f.frame().cursorBar();
    f.test.folder.Write("proj/hand.cur", "");
    QVERIFY(cursors.ImportCursorFile(f.project + "hand.cur"));
    // The message names the file relative to the project folder, where the media pane's message
    // for the same case gives the full path.
    QVERIFY(!cursors.ImportCursorFile(f.project + "hand.cur"));
    QCOMPARE(f.prompts().back(), std::string("The file hand.cur already exists in the project"));
    QCOMPARE(f.model().cursors().size(), std::size_t{1});
    cursors.list().selectAll();
    // No answer is queued for this removal, and the cursor must still be gone afterwards.
    cursors.DeleteSelected();
    QVERIFY(f.model().cursors().empty());
  }

  void toDoItemsEditTheProjectsList() {
    PaneFixture f;
    ToDoWindow& toDo = f.frame().toDoWindow();
    // One answer for each question, in call order: four for Create, then two for EditSelected. The
    // lambda takes the front without checking for an empty queue, so another call that asks needs
    // another answer here.
    std::deque<std::optional<QString>> answers = {QString("one"), QString("two"), QString("three"),
                                                  std::nullopt,   QString(""),    QString("TWO")};
    toDo.askText = [&](const QString&) {
      auto answer = answers.front();
      answers.pop_front();
      return answer;
    };
    toDo.Create();
    toDo.Create();
    toDo.Create();
    toDo.Create();  // cancelled
    // Each entry is a mark, 0 for open or 1 for done, followed directly by the text. The cancelled
    // fourth question adds nothing.
    QCOMPARE(f.model().toDo(), (std::vector<std::string>{"0one", "0two", "0three"}));
    // Ticking the box in the list rewrites the entry in the model: "0two" becomes "1two".
    toDo.list().item(1)->setCheckState(Qt::Checked);
    QCOMPARE(f.model().toDo()[1], std::string("1two"));

    toDo.list().setCurrentRow(1);
    toDo.EditSelected();  // an empty answer keeps the text
    QCOMPARE(toDo.list().item(1)->text(), QString("two"));
    // The new text replaces the old behind the mark, so "1two" becomes "1TWO" and the item stays
    // ticked.
    toDo.EditSelected();
    QCOMPARE(f.model().toDo()[1], std::string("1TWO"));
    QCOMPARE(toDo.list().item(1)->checkState(), Qt::Checked);

    toDo.list().setCurrentRow(0);
    QVERIFY(!toDo.Action(CommandId::ToDoMoveUp)->isEnabled());
    QVERIFY(toDo.Action(CommandId::ToDoMoveDown)->isEnabled());
    // The first row changes places with the second, taking its mark along, and the selection
    // follows the moved item to row 1.
    toDo.MoveSelected(+1);
    QCOMPARE(f.model().toDo(), (std::vector<std::string>{"1TWO", "0one", "0three"}));
    QCOMPARE(Texts(toDo.list()), (QStringList{"TWO", "one", "three"}));
    QCOMPARE(toDo.list().item(0)->checkState(), Qt::Checked);
    QVERIFY(toDo.list().item(1)->isSelected());

    // A selected block moves as one.
    toDo.list().item(1)->setSelected(true);
    toDo.list().item(2)->setSelected(true);
    toDo.list().item(0)->setSelected(false);
    // The block of rows 1 and 2 touches the end of the list, so it cannot go further down,
    // although its first row could.
    QVERIFY(!toDo.Action(CommandId::ToDoMoveDown)->isEnabled());
    // Moving rows 1 and 2 up by one puts the former row 0 behind them: TWO goes from the front to
    // the end, and the two moved items keep their order.
    toDo.MoveSelected(-1);
    QCOMPARE(f.model().toDo(), (std::vector<std::string>{"0one", "0three", "1TWO"}));

    // Dropping the old selection first limits the removal to row 2, the ticked TWO.
    toDo.list().clearSelection();
    toDo.list().item(2)->setSelected(true);
    toDo.RemoveSelected();
    QCOMPARE(f.model().toDo(), (std::vector<std::string>{"0one", "0three"}));

    // The comment box is stored as one entry per line, split at the line break.
    toDo.comments().setPlainText("first\nsecond");
    QCOMPARE(f.model().comments(), (std::vector<std::string>{"first", "second"}));
  }

  void toDoContextMenuCreatesAndRemovesAsTheToolbarDoes() {
    PaneFixture f;
    ToDoWindow& toDo = f.frame().toDoWindow();
    toDo.askText = [](const QString&) { return std::optional<QString>("buy milk"); };
    QMenu& menu = toDo.contextMenu();
    // Finds a menu entry by the command number kept in its data, so the test does not depend on
    // captions or positions. The result is null when the menu lacks the command, which is checked
    // before use.
    const auto command = [&](CommandId id) -> QAction* {
      for (QAction* action : menu.actions())
        if (action->data().toInt() == static_cast<int>(id)) return action;
      return nullptr;
    };
    QAction* create = command(CommandId::ToDoCreateFromMenu);
    QAction* remove = command(CommandId::ToDoRemoveFromMenu);
    QVERIFY(create && remove && command(CommandId::ToDoEdit));
    // The event goes to the viewport because that is the widget inside a scroll area which
    // receives the mouse. sendEvent returns only after handling, so the menu must be open by then
    // without blocking. A failed QVERIFY here leaves the lambda, not the test.
    const auto rightClick = [&] {
      QWidget* viewport = toDo.list().viewport();
      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(viewport, &event);
      QVERIFY(menu.isVisible());
    };

    rightClick();
    QVERIFY(create->isEnabled());
    QVERIFY(!remove->isEnabled());
    create->trigger();
    // trigger() runs the action without a click in the menu, so the menu stays open until it is
    // hidden.
    menu.hide();
    QCOMPARE(f.model().toDo(), std::vector<std::string>{"0buy milk"});
    QCOMPARE(Texts(toDo.list()), QStringList{"buy milk"});

    toDo.list().setCurrentRow(0);
    rightClick();
    QVERIFY(remove->isEnabled());
    // The menu and the toolbar have separate actions for removing, and both must be enabled under
    // the same condition.
    QCOMPARE(remove->isEnabled(), toDo.Action(CommandId::ToDoRemove)->isEnabled());
    remove->trigger();
    menu.hide();
    QVERIFY(f.model().toDo().empty());
    QCOMPARE(toDo.list().count(), 0);
    // The action is disabled as soon as the list is empty, without the menu being opened again.
    QVERIFY(!remove->isEnabled());
  }
};

// Supplies main() with a QApplication. The moc file is included below it because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(PanesGuiTest)
#include "PanesGuiTest.moc"
