// The properties pane and the default values page: values edited in place through the list's
// editors, the rules that follow a change, the item order, descriptions and the Defaults command.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/project/ProjectModel.h"
#include "gui/project/CWorkSpaceBar2.h"
#include "gui/project/OptionsPageDefaults.h"
#include "gui/project/PropertyList.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

QWidget* OpenEditor(PropertyList& list, PropertyId id) {
  list.EditValue(id);
  return list.tree()->indexWidget(list.tree()->currentIndex());
}

// Changes a value as the user does: picks it from the list, or types it and presses Enter.
void Edit(PropertyList& list, PropertyId id, const QString& value) {
  QWidget* editor = OpenEditor(list, id);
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

QString Shown(const PropertyList& list, PropertyId id) { return QString::fromStdString(list.Value(id)); }

}  // namespace

class ProjectPropertiesGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void editsInThePaneFollowTheRules() {
    test::TestApp t;
    ProjectModel& project = t.app().project;
    project.directory = t.folder.path() + "pong/";
    project.appTitle = "Pong";
    project.buildType = "exe";
    project.graphicsMode = "window";
    project.executable = "pong.exe";
    project.compressMedia = true;
    project.modified = false;
    CWorkSpaceBar2 pane(t.app());
    pane.resize(300, 500);
    pane.show();
    PropertyList& list = pane.list();
    QCOMPARE(Shown(list, PropertyId::Title), QString("Pong"));
    QCOMPARE(Shown(list, PropertyId::Compress), QString("Yes"));
    QVERIFY(!list.IsItemEnabled(PropertyId::Compress));
    QVERIFY(list.IsItemEnabled(PropertyId::WindowResolution));
    QVERIFY(!list.IsItemEnabled(PropertyId::FullscreenResolution));
    QVERIFY(!OpenEditor(list, PropertyId::FullscreenResolution));  // disabled items cannot be edited

    Edit(list, PropertyId::Filename, "");
    QCOMPARE(Shown(list, PropertyId::Filename), QString("Temp.exe"));
    QCOMPARE(QString::fromStdString(project.executable), QString("Temp.exe"));
    QVERIFY(project.modified);

    // Browsing: the dialog starts in the project folder; a chosen icon there is kept relative.
    QString startedIn;
    list.chooseFile = [&](const QString& folder, const QString& filter) {
      startedIn = folder;
      return filter.startsWith("Icon") ? QString::fromStdString(project.directory + "gfx/game.ico") : QString();
    };
    QWidget* editor = OpenEditor(list, PropertyId::Icon);
    QVERIFY(editor);
    QTest::mouseClick(editor->findChild<QToolButton*>("browse"), Qt::LeftButton);
    QCOMPARE(startedIn, QString::fromStdString(project.directory));
    QCOMPARE(QString::fromStdString(project.icon), QString("gfx/game.ico"));
    QCOMPARE(Shown(list, PropertyId::Icon), QString("gfx/game.ico"));

    Edit(list, PropertyId::ScreenType, "fullscreen");
    QCOMPARE(QString::fromStdString(project.graphicsMode), QString("fullscreen"));
    QVERIFY(list.IsItemEnabled(PropertyId::FullscreenResolution));
    QVERIFY(!list.IsItemEnabled(PropertyId::WindowResolution));
    Edit(list, PropertyId::FullscreenResolution, "1024x768x32");
    QCOMPARE(QString::fromStdString(project.fullscreenResolution), QString("1024x768x32"));
    Edit(list, PropertyId::ScreenType, "desktop");
    QVERIFY(!list.IsItemEnabled(PropertyId::FullscreenResolution));
    QVERIFY(!list.IsItemEnabled(PropertyId::WindowResolution));

    Edit(list, PropertyId::ApplicationType, "media");
    QVERIFY(list.IsItemEnabled(PropertyId::Compress) && list.IsItemEnabled(PropertyId::Encrypt));
    Edit(list, PropertyId::Compress, "No");
    QVERIFY(!project.compressMedia);

    Edit(list, PropertyId::Title, "");
    QCOMPARE(Shown(list, PropertyId::Title), QString("My Application"));
    QCOMPARE(QString::fromStdString(project.appTitle), QString(""));
  }

  void orderToggleAndDescriptions() {
    test::TestApp t;
    CWorkSpaceBar2 pane(t.app());
    QTreeWidget* tree = pane.list().tree();
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(3)->text(0), QString("Version Information"));
    QCOMPARE(tree->topLevelItem(3)->childCount(), 5);

    pane.Action(CommandId::PropertiesAlphabetical)->trigger();
    QVERIFY(!pane.Action(CommandId::PropertiesCategorized)->isChecked());
    QCOMPARE(tree->topLevelItemCount(), 14);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Application Type"));
    QCOMPARE(tree->topLevelItem(13)->text(0), QString("Window Resolution"));
    pane.Action(CommandId::PropertiesCategorized)->trigger();
    QCOMPARE(tree->topLevelItemCount(), 4);

    tree->setCurrentItem(pane.list().Item(PropertyId::Encrypt));
    QVERIFY(pane.list().DescriptionText().contains("Option to encrypt media that is part of the project"));
    OptionsPageDefaults page;
    page.list().tree()->setCurrentItem(page.list().Item(PropertyId::Encrypt));
    QVERIFY(page.list().DescriptionText().contains("Option to encytpt media that is part of the project"));
  }

  void defaultsCommandAndTheMediaSwitch() {
    test::TestApp t("OnStartup=0\r\nQXPropertyTitle=Space Game\r\nQXPropertyBuildType=installer\r\n");
    ProjectModel& project = t.app().project;
    project.appTitle = "Pong";
    project.company = "Acme";
    project.modified = false;
    CWorkSpaceBar2 pane(t.app());
    pane.Action(CommandId::PropertiesDefaults)->trigger();
    QCOMPARE(Shown(pane.list(), PropertyId::Title), QString("Space Game"));
    QCOMPARE(Shown(pane.list(), PropertyId::Company), QString(""));
    QCOMPARE(QString::fromStdString(project.buildType), QString("installer"));
    QVERIFY(project.modified);

    pane.SetApplicationTypeToMedia();
    QCOMPARE(Shown(pane.list(), PropertyId::ApplicationType), QString("media"));
    QCOMPARE(QString::fromStdString(project.buildType), QString("media"));
    QVERIFY(pane.list().IsItemEnabled(PropertyId::Compress));
  }

  void defaultValuesPageEditsTheSettings() {
    test::TestApp t("OnStartup=0\r\nQXPropertyScreenType=desktop\r\nQXPropertyEncryptMedia=TRUE\r\n");
    OptionsPageDefaults page;
    page.resize(300, 500);
    page.show();
    page.LoadFromSettings(t.app().settings);
    PropertyList& list = page.list();
    QCOMPARE(Shown(list, PropertyId::ScreenType), QString("desktop"));
    QCOMPARE(Shown(list, PropertyId::Encrypt), QString("Yes"));
    for (const PropertyInfo& info : Properties()) QVERIFY(list.IsItemEnabled(info.id));
    QVERIFY(!page.isModified());

    Edit(list, PropertyId::Filename, "game");
    Edit(list, PropertyId::Title, "");  // no other rule on this page
    Edit(list, PropertyId::Encrypt, "No");
    Edit(list, PropertyId::WindowResolution, "1920x1080");
    QVERIFY(page.isModified());
    QCOMPARE(Shown(list, PropertyId::Filename), QString("game.exe"));
    QCOMPARE(Shown(list, PropertyId::Title), QString(""));

    EditorSettings& settings = t.app().settings;
    page.StoreToSettings(settings);
    QCOMPARE(QString::fromStdString(settings.QXPropertyExe), QString("game.exe"));
    QCOMPARE(QString::fromStdString(settings.QXPropertyTitle), QString(""));
    QVERIFY(!settings.QXPropertyEncryptMedia);
    QCOMPARE(QString::fromStdString(settings.QXPropertyWindowResolution), QString("1920x1080"));
  }
};

QTEST_MAIN(ProjectPropertiesGuiTest)
#include "ProjectPropertiesGuiTest.moc"
