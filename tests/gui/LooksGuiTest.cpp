// The looks' editor colours: every text colour reads on the editor's background, on marked lines
// and in the selection, in every look; a dark look brings a dark editor unless the user chose colours.
// Dialogs show their titles and texts whole.
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/app/CommandId.h"
#include "core/app/EditorSettings.h"
#include "gui/app/Contrast.h"
#include "gui/app/Looks.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorColours.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/WholeDialogTitles.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// ApplyLook takes these numbers as look ids. The tests below need both to bring a dark palette,
// and need kCarbon to give the editor a paper of 30, 30, 30.
constexpr int kCarbon = 32837;
constexpr int kObsidian = 32833;

// A failing QVERIFY2 returns from this helper, not from the test that called it. The caller's
// loops go on, so one run can report several unreadable colours instead of just the first.
void VerifyReadable(const QColor& text, const QColor& background, const QString& what) {
  const double ratio = ContrastRatio(text, background);
  // The unrounded ratio is compared; the two decimals are for the message, so a ratio just under
  // the minimum may print as if it met it.
  QVERIFY2(
      ratio >= kMinimumTextContrast,
      qPrintable(QString("%1: %2 on %3 has %4:1").arg(what, text.name(), background.name()).arg(ratio, 0, 'f', 2)));
}

// What of a dialog a window manager or the layout would cut: a title wider than the title bar leaves
// room for (beside the bar's buttons), texts narrower than they need.
QStringList CutTexts(QWidget& window) {
  // Gathers every finding instead of stopping at the first, so an empty list means that nothing is
  // cut. The window must be visible and laid out by now, because actual widths are compared.
  QStringList cut;
  // The class name stands in for an empty title, so that a finding still tells which window it
  // belongs to.
  const QString where = window.windowTitle().isEmpty() ? window.metaObject()->className() : window.windowTitle();
  if (WholeDialogTitles::WidthForTitle(window) > window.width())
    cut << QString("%1: the title needs more than %2 px").arg(where).arg(window.width());
  for (QLabel* label : window.findChildren<QLabel*>()) {
    // Hidden labels may not have been laid out yet, wrapped ones can break into more lines instead
    // of being cut, and labels with a picture or no text have no words to lose.
    if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
    // The minimum size hint follows the label's current font and style, so the need is measured
    // under the look in force.
    if (label->width() < label->minimumSizeHint().width())
      cut << QString("%1: label \"%2\" is %3 px of %4")
                 .arg(where, label->text())
                 .arg(label->width())
                 .arg(label->minimumSizeHint().width());
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    // A button without text, such as one with just an icon, has no words that could be cut.
    if (!button->isVisible() || button->text().isEmpty()) continue;
    if (button->width() < button->minimumSizeHint().width())
      cut << QString("%1: button \"%2\" is %3 px of %4")
                 .arg(where, button->text())
                 .arg(button->width())
                 .arg(button->minimumSizeHint().width());
  }
  return cut;
}

}  // namespace

// ApplyLook changes the application's palette, which all tests in this process share. Each test
// that switches looks therefore ends by applying kDefaultLook again, so that the next one starts
// from known colours.
class LooksGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyTextColourReadsOnEveryBackgroundInEveryLook() {
    // Untouched default colours are needed here: once the user has changed one, the editor's
    // colours no longer follow a dark palette, and the dark looks would not be tested.
    const EditorSettings defaults = DefaultSettings("");
    for (const Look& look : Looks()) {
      ApplyLook(look.id);
      // Read after ApplyLook; a palette fetched before the loop would hold the colours of an
      // earlier look.
      const QPalette palette = QApplication::palette();
      const EditorColours colours = EditorColoursFor(defaults, palette);
      // A text can stand on any of these three papers, so each text class is checked against each
      // of them.
      const std::pair<QColor, const char*> backgrounds[] = {{colours.background, "plain line"},
                                                            {colours.breakpointLine, "breakpoint line"},
                                                            {colours.currentLine, "line jumped to"}};
      for (int c = 0; c < kTextClassCount; ++c) {
        for (const auto& [background, name] : backgrounds)
          VerifyReadable(colours.text[static_cast<std::size_t>(c)], background,
                         QString("%1, text class %2 on the %3").arg(look.name).arg(c).arg(name));
      }
      VerifyReadable(colours.marginText, colours.margin, look.name + ", line numbers");
      // The selection's colours are taken from the palette, not from the editor's colours.
      VerifyReadable(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight),
                     look.name + ", selection");
      // Marked lines must still look marked.
      QVERIFY(colours.breakpointLine != colours.background && colours.currentLine != colours.background);
    }
    ApplyLook(kDefaultLook);
  }

  void aDarkLookBringsADarkEditorUnlessTheUserChoseColours() {
    EditorSettings settings = DefaultSettings("");
    ApplyLook(kDefaultLook);
    // The default look is light, so untouched settings give white paper. This is the baseline for
    // the dark looks below.
    QCOMPARE(EditorColoursFor(settings, QApplication::palette()).background, QColor(255, 255, 255));
    for (const int dark : {kCarbon, kObsidian}) {
      ApplyLook(dark);
      QVERIFY(IsDarkLook(QApplication::palette()));
      const EditorColours colours = EditorColoursFor(settings, QApplication::palette());
      // The two bounds keep text and paper far apart: by the WCAG formula they give more than (0.5
      // + 0.05) / (0.05 + 0.05) = 5.5:1.
      QVERIFY(RelativeLuminance(colours.background) < 0.05);
      QVERIFY(RelativeLuminance(colours.text[0]) > 0.5);
    }
    // The loop leaves the last dark look, kObsidian, in force. Changing this one colour is enough
    // to bring back the white paper for the whole editor.
    settings.ColourKeyword = MakeColour(0, 128, 128);  // the user's own choice wins, also in a dark look
    const EditorColours chosen = EditorColoursFor(settings, QApplication::palette());
    QCOMPARE(chosen.background, QColor(255, 255, 255));
    QCOMPARE(chosen.text[static_cast<std::size_t>(TextClass::Keyword)], QColor(0, 128, 128));
    ApplyLook(kDefaultLook);
  }

  void thePanesButtonsStandOutInEveryLook() {
    for (const Look& look : Looks()) {
      ApplyLook(look.id);
      const QColor window = QApplication::palette().color(QPalette::Window);
      for (const QStyle::StandardPixmap button : {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton}) {
        // The icon is drawn by the current style at 16 by 16 pixels and turned into an image,
        // whose pixels can be compared with the window colour behind the button.
        const QImage shown = QApplication::style()->standardIcon(button).pixmap(16, 16).toImage();
        QVERIFY2(StandsOut(shown, window), qPrintable(QString("%1: pane button %2").arg(look.name).arg(button)));
      }
    }
    ApplyLook(kDefaultLook);
  }

  void anOpenEditorFollowsTheLook() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    EditorControl* control = frame.documents().NewDocument()->view()->control();
    // Asks Scintilla itself for the background of style 0, so the test sees what the open control
    // uses and not what EditorColoursFor would return. Scintilla packs colours as 0xBBGGRR.
    const auto paper = [control] {
      return static_cast<int>(control->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0L));
    };
    QCOMPARE(paper(), 0xFFFFFF);
    frame.ApplyLook(kCarbon);
    // All three channels are 30, which makes 0x1E1E1E; the byte order makes no difference for a
    // grey.
    QCOMPARE(paper(), 30 | (30 << 8) | (30 << 16));
    // The line jumped to takes the dark look's marker colour, on which the light text reads.
    const QColor marker = EditorColoursFor(DefaultSettings(""), QApplication::palette()).currentLine;
    // A fixed size makes the pixel probed below predictable.
    control->resize(400, 200);
    control->SendScintilla(QsciScintillaBase::SCI_MARKERADD, 0L, static_cast<long>(EditorControl::CurrentLineColour));
    // grab() renders the viewport into a pixmap, so the frame need not be on screen.
    const QImage shown = control->viewport()->grab().toImage();
    // Ten pixels from the right edge and three from the top lies in the first line, away from the
    // margins on the left, so the line's own background is read.
    QCOMPARE(shown.pixelColor(shown.width() - 10, 3), marker);
    frame.ApplyLook(kDefaultLook);
    QCOMPARE(paper(), 0xFFFFFF);
  }

  void everyDialogShowsItsTitleAndTextsWhole() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    frame.documents().NewDocument();
    // The command states are refreshed after the document is opened, so that they take it into
    // account.
    frame.UpdateCommandStates();
    QStringList cut;
    QStringList opened;
    // Looks at each new window and closes it. Closing ends a modal dialog's loop, without which
    // Execute would not return. A closed window is no longer visible, so the second call for the
    // same command does not count it again.
    const auto inspectNewWindows = [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        // Leaves out the main frame, windows that are hidden or already closed, menus, and helper
        // windows without a title.
        if (window == &frame || !window->isVisible() || qobject_cast<QMenu*>(window) || window->windowTitle().isEmpty())
          continue;
        opened << window->windowTitle();
        cut << CutTexts(*window);
        window->close();
      }
    };
    for (const CommandId id :
         {CommandId::NewProject, CommandId::GoToLine, CommandId::FindAndReplace, CommandId::FindInFiles,
          CommandId::CommandArguments, CommandId::Customize, CommandId::Options, CommandId::PluginManager,
          CommandId::KeyboardMap, CommandId::About}) {
      // Must be queued before Execute, which blocks for as long as a modal dialog is open. For a
      // dialog that does not block, the windows are looked at in processEvents or by the direct
      // call after it.
      QTimer::singleShot(0, &frame, inspectNewWindows);  // a modal dialog is looked at from inside its loop
      frame.Execute(id);
      QCoreApplication::processEvents();
      inspectNewWindows();
    }
    // The titles stand in the order of the commands above, one for each. A dialog that did not
    // open, or was seen twice, breaks the comparison, so the check for cut texts cannot pass by
    // having looked at nothing.
    QCOMPARE(opened, QStringList({"New Project", "Go To", "Find and Replace", "Find In Files", "Input", "Customize",
                                  "Options", "Plugin Manager", "Keyboard Map", "About Qubrix Professional Editor"}));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LooksGuiTest)
#include "LooksGuiTest.moc"
