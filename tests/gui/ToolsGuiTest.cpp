// The key-code helper (set-1 scan codes from native key codes, character codes, consumed main
// shortcuts, Insert in the preferred casing) and the image preview's placement rule and formats.
#include <QtTest>

#include <QPushButton>

#include "GuiTestSupport.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "gui/tools/CImagePreviewStatic.h"
#include "gui/tools/ImageWindow.h"
#include "gui/tools/KeystateWindow.h"

using namespace ordwell;
using namespace ordwell::gui;
using ordwell::test::TestApp;

namespace {

// Sends synthetic key presses to the key-code helper and loads generated pictures into the image
// preview, checking the numbers and rectangles they compute. X11 key codes are the kernel's codes
// plus 8, so PressKey adds this offset and Set1ScanCode has to take it off again. The helper is
// tested alone first and then inside a MainFrame, where its Insert button writes to the active
// view. The preview needs no main window, only picture files in a scratch folder.
constexpr unsigned kX11Offset = 8;

// The kernel code travels as the event's native scan code. sendEvent delivers before it returns
// and takes no ownership, so the event can live on the stack.
void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, unsigned kernelCode) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, kernelCode + kX11Offset, 0, 0, text);
  QApplication::sendEvent(&widget, &press);
}

// The smallest GIF: one white pixel.
const char kGif[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00"
    "\x01\x00\x00\x02\x02\x44\x01\x00;";

}  // namespace

class ToolsGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void scanCodesAreTheKeyboardsSetOneCodes() {
    // The low codes are the same in both sets, while keys added later need translating, such as Up
    // from 103 to 72. Right Ctrl gives 29, the code of left Ctrl, because the prefix that tells
    // them apart is not part of the result. Codes without a counterpart give 0.
    const struct {
      unsigned kernel;
      int set1;
    } cases[] = {{30, 30} /* A */,   {1, 1} /* Escape */,    {57, 57} /* Space */,      {88, 88} /* F12 */,
                 {103, 72} /* Up */, {111, 83} /* Delete */, {97, 29} /* right Ctrl */, {240, 0} /* none */};
    for (const auto& c : cases) QCOMPARE(Set1ScanCode(c.kernel + kX11Offset), c.set1);
    // Zero lies below the offset of 8, so a plain unsigned subtraction would wrap round to a huge
    // number; the answer has to be 0.
    QCOMPARE(Set1ScanCode(0), 0);
  }

  void theHelperShowsTheKeysCodesAndConsumesMainShortcuts() {
    KeystateWindow window(nullptr);
    KeystateChild& child = window.child();
    // Replaces the lookup of the main window's shortcuts, as this helper has no main window behind
    // it.
    child.isMainShortcut = [](const QKeySequence& keys) { return keys == QKeySequence("Ctrl+S"); };
    PressKey(child, Qt::Key_A, Qt::NoModifier, "a", 30);
    QCOMPARE(child.ValueText(), QString("Keystate: 30; ASCII: 97"));
    // Shift changes the character code from 97 to 65, while the key itself stays 30.
    PressKey(child, Qt::Key_A, Qt::ShiftModifier, "A", 30);
    QCOMPARE(child.characterCode(), 65);
    PressKey(child, Qt::Key_Escape, Qt::NoModifier, "\x1b", 1);
    QCOMPARE(child.scanCode(), 1);
    // A main shortcut leaves the display as it was: the S key would give 31, but the 1 from Escape
    // remains.
    PressKey(child, Qt::Key_S, Qt::ControlModifier, "\x13", 31);
    QCOMPARE(child.scanCode(), 1);  // consumed
    QCOMPARE(window.size(), QSize(500, 95));
    QCOMPARE(window.windowTitle(), QString("Keystate Tool"));
  }

  void insertPutsTheCallInThePreferredCasingIntoTheActiveView() {
    // IntellisenseCase=1 stands for lower case, as the inserted keystate(1) shows.
    TestApp test("OnStartup=0\r\nIntellisenseCase=1\r\n");
    MainFrame& frame = *test.app().frame();
    frame.Execute(CommandId::KeystateHelper);
    auto* window = frame.findChild<KeystateWindow*>();
    QVERIFY(window);
    // No source view: nothing happens.
    PressKey(window->child(), Qt::Key_Escape, Qt::NoModifier, "\x1b", 1);
    window->child().insertButton().click();
    // The new document becomes the active view, which Insert looks up when it is clicked. The same
    // key and click that did nothing before now write the call.
    frame.documents().NewDocument();
    PressKey(window->child(), Qt::Key_Escape, Qt::NoModifier, "\x1b", 1);
    window->child().insertButton().click();
    QCOMPARE(frame.documents().ActiveView()->control()->text(), QString("keystate(1)"));
    // The other two casings are checked on KeystateCall directly, without restarting the
    // application for each setting.
    for (const auto& [casing, text] :
         {std::pair{KeywordCasing::Upper, "KEYSTATE(30)"}, std::pair{KeywordCasing::Mixed, "Keystate(30)"}})
      QCOMPARE(KeystateCall(30, casing), std::string(text));
    window->close();
  }

  void thePreviewCentresStretchesOrCrops() {
    test::ScratchFolder folder;
    // Writes a plain red picture and returns its path. QImage::save takes the format from the file
    // suffix, so the name decides between PNG, BMP and JPEG.
    const auto image = [&](const char* name, QSize size) {
      QImage picture(size, QImage::Format_RGB32);
      picture.fill(Qt::red);
      const QString path = QString::fromStdString(folder.path() + name);
      picture.save(path);
      return path;
    };
    CImagePreviewStatic preview;
    const QSize control(200, 150);
    preview.SetImage(image("small.png", {64, 64}), true);
    // A picture smaller than the control is centred and not enlarged, even with stretching on:
    // (200 - 64) / 2 = 68 and (150 - 64) / 2 = 43.
    QCOMPARE(preview.TargetRect(control), QRect(68, 43, 64, 64));
    const QString large = image("large.bmp", {640, 480});
    preview.SetImage(large, true);
    // A larger picture is scaled down to the control. Both are 4:3, so 640 x 480 fills 200 x 150
    // exactly.
    QCOMPARE(preview.TargetRect(control), QRect(0, 0, 200, 150));
    // An empty path clears the preview.
    preview.SetImage({}, false);
    QVERIFY(preview.isEmpty());
    preview.SetImage(large, false);
    // Without stretching a large picture keeps its size and starts at the top left corner; what
    // reaches beyond the control is cropped.
    QCOMPARE(preview.TargetRect(control), QRect(0, 0, 640, 480));
    const int loads = preview.loads();
    preview.SetImage(large, false);
    QCOMPARE(preview.loads(), loads);  // the same path is not read again

    // Every format the media pane hands over; a file that is not an image leaves it blank.
    folder.Write("one.gif", std::string(kGif, sizeof kGif - 1));
    for (const auto& [path, size] : {std::pair{image("photo.jpg", {30, 20}), QSize(30, 20)},
                                     std::pair{QString::fromStdString(folder.path() + "one.gif"), QSize(1, 1)}}) {
      preview.SetImage(path, false);
      QCOMPARE(preview.imageSize(), size);
    }
    // An unreadable file gives size 0 x 0 and an empty target, but its path is still remembered.
    folder.Write("broken.png", "not a picture");
    preview.SetImage(QString::fromStdString(folder.path() + "broken.png"), false);
    QCOMPARE(preview.imageSize(), QSize(0, 0));
    QVERIFY(preview.TargetRect(control).isEmpty());
    QCOMPARE(preview.path(), QString::fromStdString(folder.path() + "broken.png"));

    // The window is opened without a parent, and its preview reports the picture's own size, not
    // the size it is drawn at.
    ImageWindow* window = ImageWindow::Open(large, nullptr);
    QCOMPARE(window->windowTitle(), QString("Image Preview"));
    QCOMPARE(window->preview().imageSize(), QSize(640, 480));
    window->close();
  }
};

QTEST_MAIN(ToolsGuiTest)
#include "ToolsGuiTest.moc"
