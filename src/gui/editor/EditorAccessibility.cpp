#include "gui/editor/EditorAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "gui/editor/EditorControl.h"

namespace ordwell::gui {
namespace {

QAccessibleInterface* PlainWhileInactive(const QString& className, QObject* object) {
  if (QAccessible::isActive() || className != QLatin1String(EditorControl::staticMetaObject.className()))
    return nullptr;  // the edit component's own interface
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

// When a screen reader turns accessibility on, the plain interfaces made so far are dropped, so that
// the next query makes the component's own.
class ActivationObserver : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    for (QWidget* widget : QApplication::allWidgets()) {
      if (!qobject_cast<EditorControl*>(widget)) continue;
      if (QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
    }
  }
};

}  // namespace

void InstallEditorAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(PlainWhileInactive);
    static ActivationObserver observer;
    QAccessible::installActivationObserver(&observer);
    return true;
  }();
  (void)installed;
}

}  // namespace ordwell::gui
