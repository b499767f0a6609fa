#pragma once
// Editing a property list the way the user does, for the GUI tests.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "gui/project/PropertyList.h"

namespace ordwell::test {

inline QWidget* OpenPropertyEditor(gui::PropertyList& list, PropertyId id) {
  list.EditValue(id);
  return list.tree()->indexWidget(list.tree()->currentIndex());
}

// Changes a value: picks it from the list, or types it and presses Enter.
inline void EditProperty(gui::PropertyList& list, PropertyId id, const QString& value) {
  QWidget* editor = OpenPropertyEditor(list, id);
  QVERIFY(editor);
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    QVERIFY(!combo->isEditable());
    const int index = combo->findText(value);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
    return;
  }
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) line = editor->findChild<QLineEdit*>();
  QVERIFY(line);
  line->setText(value);
  QTest::keyClick(line, Qt::Key_Return);
  QCoreApplication::processEvents();  // Enter commits on the next turn of the event loop
}

inline QString ShownProperty(const gui::PropertyList& list, PropertyId id) {
  return QString::fromStdString(list.Value(id));
}

}  // namespace ordwell::test
