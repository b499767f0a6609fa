#include "gui/tools/KeystateWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <map>

namespace ordwell::gui {
namespace {

constexpr unsigned kKernelCodeOffset = 8;  // X11 key codes are the kernel's key codes plus 8

// The kernel's codes of the keys that lie beyond the set-1 range it shares, with their set-1 codes.
const std::map<unsigned, int>& ExtendedKeys() {
  static const std::map<unsigned, int> keys = {
      {96, 28},   // keypad Enter
      {97, 29},   // right Ctrl
      {98, 53},   // keypad /
      {99, 55},   // Print Screen
      {100, 56},  // right Alt
      {102, 71},  // Home
      {103, 72},  // Up
      {104, 73},  // Page Up
      {105, 75},  // Left
      {106, 77},  // Right
      {107, 79},  // End
      {108, 80},  // Down
      {109, 81},  // Page Down
      {110, 82},  // Insert
      {111, 83},  // Delete
      {119, 69},  // Pause
      {125, 91},  // left Windows key
      {126, 92},  // right Windows key
      {127, 93},  // Menu
  };
  return keys;
}

}  // namespace

int Set1ScanCode(unsigned nativeScanCode) {
  if (nativeScanCode < kKernelCodeOffset) return 0;
  const unsigned code = nativeScanCode - kKernelCodeOffset;
  // From Escape (1) to F12 (88) the kernel numbers keys by their set-1 codes.
  if (code >= 1 && code <= 88) return static_cast<int>(code);
  const auto it = ExtendedKeys().find(code);
  return it == ExtendedKeys().end() ? 0 : it->second;
}

std::string KeystateCall(int scanCode, KeywordCasing casing) {
  return ApplyKeywordCase("KEYSTATE", casing) + "(" + std::to_string(scanCode) + ")";
}

KeystateChild::KeystateChild(QWidget* parent) : QWidget(parent) {
  setObjectName("KeystateChild");
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  setCursor(Qt::ArrowCursor);
  insert_ = new QPushButton("Insert", this);
  insert_->setObjectName("insertKeystate");
  insert_->setGeometry(QRect(QPoint(5, 40), QPoint(99, 59)));
  insert_->setFocusPolicy(Qt::NoFocus);  // keys keep coming here
  connect(insert_, &QPushButton::clicked, this, [this] {
    if (insert) insert(scanCode_);
    setFocus();
  });
}

QString KeystateChild::ValueText() const {
  return QString("Keystate: %1; ASCII: %2").arg(scanCode_).arg(characterCode_);
}

bool KeystateChild::event(QEvent* event) {
  // Every key comes here, even those the window system would take for focus moves.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void KeystateChild::keyPressEvent(QKeyEvent* event) {
  if (isMainShortcut && isMainShortcut(QKeySequence(event->keyCombination()))) return;
  scanCode_ = Set1ScanCode(event->nativeScanCode());
  if (!event->text().isEmpty()) characterCode_ = event->text().at(0).unicode();
  update();
}

void KeystateChild::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  painter.drawText(r, flags, "Press a key within this window to view its value");
  // The lower lines keep clear of the Insert button at the left.
  const QRect lower = r.adjusted(insert_->geometry().right() + 1, 0, 0, 0);
  painter.drawText(lower.adjusted(0, r.height() - 50, 0, 0), flags,
                   "(raw keystate values here may differ from DirectInput keybuffer values)");
  painter.drawText(lower.adjusted(0, r.height() - 25, 0, 0), flags, ValueText());
}

KeystateWindow::KeystateWindow(QWidget* owner) : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("KeystateWindow");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Keystate Tool");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  child_ = new KeystateChild(this);
  layout->addWidget(child_);
  setFixedSize(500, 95);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  child_->setFocus();
}

}  // namespace ordwell::gui
