// The icon set: every drawing is there and reads in every look, the desktop theme's icon is taken
// only where it stands out, and the frame's toolbars and panes show an icon for every button.
#include <QDockWidget>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "GuiTestSupport.h"
#include "gui/app/Contrast.h"
#include "gui/app/Icons.h"
#include "gui/app/Looks.h"
#include "gui/frame/MainFrame.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

QColor WindowColour() { return QApplication::palette().color(QPalette::Window); }

// The icon a toolbar entry shows, also for the buttons that drop down a menu.
QIcon ShownIcon(QToolBar* bar, QAction* action) {
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  return button && button->defaultAction() ? button->defaultAction()->icon() : action->icon();
}

}  // namespace

class IconsGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyDrawingReadsInEveryLook() {
    for (const Look& look : Looks()) {
      ApplyLook(look.id);
      for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        const QImage image = OwnIcon(static_cast<Icon>(i)).pixmap(16, 16).toImage();
        QVERIFY2(StandsOut(image, WindowColour()), qPrintable(QString("icon %1 in the look %2").arg(i).arg(look.name)));
      }
    }
  }

  void theThemesIconIsTakenOnlyWhereItStandsOut() {
    // A theme whose save icon is a dark square, as symbolic themes draw for light backgrounds.
    test::ScratchFolder folder;
    folder.Write("dark/16x16/actions/.keep", "");
    folder.Write("dark/index.theme",
                 "[Icon Theme]\nName=dark\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(QColor(0x10, 0x20, 0x30));
    QVERIFY(square.save(QString::fromStdString(folder.path() + "dark/16x16/actions/document-save.png")));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(folder.path())});
    QIcon::setThemeName("dark");

    ApplyLook(kDefaultLook);  // light
    QCOMPARE(LookIcon(Icon::Save).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(0x10, 0x20, 0x30));
    ApplyLook(32837);  // Carbon, dark: the program's own drawing instead
    const QImage dark = LookIcon(Icon::Save).pixmap(16, 16).toImage();
    QVERIFY(dark.pixelColor(8, 8) != QColor(0x10, 0x20, 0x30));
    QVERIFY(StandsOut(dark, WindowColour()));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    ApplyLook(kDefaultLook);
  }

  void everyToolbarButtonAndPaneHasAnIcon() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
      for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        QVERIFY2(!ShownIcon(bar, action).isNull(),
                 qPrintable(bar->objectName() + ": " + action->text() + action->toolTip()));
      }
    }
    for (QDockWidget* pane : frame.findChildren<QDockWidget*>())
      QVERIFY2(!pane->windowIcon().isNull(), qPrintable(pane->windowTitle()));
  }
};

QTEST_MAIN(IconsGuiTest)
#include "IconsGuiTest.moc"
