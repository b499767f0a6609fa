// The properties pane and the default values page: values edited in place through the list's
// editors, the rules that follow a change, the item order, descriptions and the Defaults command.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "PropertyEditing.h"
#include "core/project/ProjectModel.h"
#include "gui/project/CWorkSpaceBar2.h"
#include "gui/project/OptionsPageDefaults.h"
#include "gui/project/PropertyList.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

using test::EditProperty;
using test::OpenPropertyEditor;
using test::ShownProperty;

}  // namespace

// Drives the properties pane (CWorkSpaceBar2) and the default values page (OptionsPageDefaults)
// through the PropertyList that both expose. EditProperty opens the in-place editor of an item and
// commits a value; the slot then compares the text shown in the list with the field behind it. For
// the pane that field belongs to the ProjectModel, which follows as soon as an edit is committed.
// The page takes its values in with LoadFromSettings and hands them back with StoreToSettings.
// Each slot builds its own TestApp, so project and settings start afresh.
class ProjectPropertiesGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void editsInThePaneFollowTheRules() {
    test::TestApp t;
    ProjectModel& project = t.app().project();
    project.directory = t.folder.path() + "pong/";
    project.appTitle = "Pong";
    project.buildType = "exe";
    project.graphicsMode = "window";
    project.executable = "pong.exe";
    project.compressMedia = true;
    // Sets the baseline after the assignments above, so that the modified() check further down
    // reports the edit and not this set-up.
    project.ClearModified();
    CWorkSpaceBar2 pane(t.app().project(), t.app().settings());
    pane.resize(300, 500);
    pane.show();
    PropertyList& list = pane.list();
    QCOMPARE(ShownProperty(list, PropertyId::Title), QString("Pong"));
    QCOMPARE(ShownProperty(list, PropertyId::Compress), QString("Yes"));
    // A disabled item still shows its value: compressMedia is true and reads Yes, but with build
    // type exe it cannot be changed. It opens up once the type becomes media.
    QVERIFY(!list.IsItemEnabled(PropertyId::Compress));
    QVERIFY(list.IsItemEnabled(PropertyId::WindowResolution));
    QVERIFY(!list.IsItemEnabled(PropertyId::FullscreenResolution));
    QVERIFY(!OpenPropertyEditor(list, PropertyId::FullscreenResolution));  // disabled items cannot be edited

    // An emptied file name is replaced by Temp.exe, and the replacement goes into the model as
    // well as the list.
    EditProperty(list, PropertyId::Filename, "");
    QCOMPARE(ShownProperty(list, PropertyId::Filename), QString("Temp.exe"));
    QCOMPARE(QString::fromStdString(project.executable), QString("Temp.exe"));
    QVERIFY(project.modified());

    // Browsing: the dialog starts in the project folder; a chosen icon there is kept relative.
    QString startedIn;
    // Stands in for the file dialog and records the folder it is given. It answers only filters
    // that begin with Icon; the empty string for others means no file was chosen. The captures are
    // references, so startedIn and project have to outlive the list's use of it.
    list.chooseFile = [&](const QString& folder, const QString& filter) {
      startedIn = folder;
      return filter.startsWith("Icon") ? QString::fromStdString(project.directory + "gfx/game.ico") : QString();
    };
    // The icon editor is a compound widget, so its button is looked up by the object name browse.
    QWidget* editor = OpenPropertyEditor(list, PropertyId::Icon);
    QVERIFY(editor);
    QTest::mouseClick(editor->findChild<QToolButton*>("browse"), Qt::LeftButton);
    QCOMPARE(startedIn, QString::fromStdString(project.directory));
    QCOMPARE(QString::fromStdString(project.icon), QString("gfx/game.ico"));
    QCOMPARE(ShownProperty(list, PropertyId::Icon), QString("gfx/game.ico"));

    // The screen type decides which resolution can be edited: window enables the window one,
    // fullscreen the other, desktop neither. The order matters here, since the fullscreen
    // resolution has no editor until this change has enabled its item.
    EditProperty(list, PropertyId::ScreenType, "fullscreen");
    QCOMPARE(QString::fromStdString(project.graphicsMode), QString("fullscreen"));
    QVERIFY(list.IsItemEnabled(PropertyId::FullscreenResolution));
    QVERIFY(!list.IsItemEnabled(PropertyId::WindowResolution));
    EditProperty(list, PropertyId::FullscreenResolution, "1024x768x32");
    QCOMPARE(QString::fromStdString(project.fullscreenResolution), QString("1024x768x32"));
    EditProperty(list, PropertyId::ScreenType, "desktop");
    QVERIFY(!list.IsItemEnabled(PropertyId::FullscreenResolution));
    QVERIFY(!list.IsItemEnabled(PropertyId::WindowResolution));

    EditProperty(list, PropertyId::ApplicationType, "media");
    QVERIFY(list.IsItemEnabled(PropertyId::Compress) && list.IsItemEnabled(PropertyId::Encrypt));
    EditProperty(list, PropertyId::Compress, "No");
    QVERIFY(!project.compressMedia);

    // Unlike the file name, the fallback title exists in the list only: the pane shows My
    // Application while appTitle stays empty.
    EditProperty(list, PropertyId::Title, "");
    QCOMPARE(ShownProperty(list, PropertyId::Title), QString("My Application"));
    QCOMPARE(QString::fromStdString(project.appTitle), QString(""));
  }

  void orderToggleAndDescriptions() {
    test::TestApp t;
    CWorkSpaceBar2 pane(t.app().project(), t.app().settings());
    QTreeWidget* tree = pane.list().tree();
    // The pane starts in categorized order, where the top level holds four categories and the
    // properties are their children.
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(3)->text(0), QString("Version Information"));
    QCOMPARE(tree->topLevelItem(3)->childCount(), 5);

    // Alphabetical order drops the categories, so the 14 properties themselves become the top
    // level. The two commands exclude each other: triggering one unchecks the other.
    pane.Action(CommandId::PropertiesAlphabetical)->trigger();
    QVERIFY(!pane.Action(CommandId::PropertiesCategorized)->isChecked());
    QCOMPARE(tree->topLevelItemCount(), 14);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Application Type"));
    QCOMPARE(tree->topLevelItem(13)->text(0), QString("Window Resolution"));
    pane.Action(CommandId::PropertiesCategorized)->trigger();
    QCOMPARE(tree->topLevelItemCount(), 4);

    // Making an item current is what sets the description. Pane and page have their own wording
    // for the same property, so the two expected strings are not interchangeable.
    tree->setCurrentItem(pane.list().Item(PropertyId::Encrypt));
    QVERIFY(pane.list().DescriptionText().contains("Option to encrypt media that is part of the project"));
    OptionsPageDefaults page;
    page.list().tree()->setCurrentItem(page.list().Item(PropertyId::Encrypt));
    QVERIFY(page.list().DescriptionText().contains("Option to encytpt media that is part of the project"));
  }

  void defaultsCommandAndTheMediaSwitch() {
    // The text becomes the settings of this run. It names a title and a build type but no company,
    // which covers both a given default and an absent one.
    test::TestApp t("OnStartup=0\r\nQXPropertyTitle=Space Game\r\nQXPropertyBuildType=installer\r\n");
    ProjectModel& project = t.app().project();
    project.appTitle = "Pong";
    project.company = "Acme";
    project.ClearModified();
    CWorkSpaceBar2 pane(t.app().project(), t.app().settings());
    // Defaults overwrites every value checked here, also where the settings give none: Acme
    // becomes empty instead of being kept.
    pane.Action(CommandId::PropertiesDefaults)->trigger();
    QCOMPARE(ShownProperty(pane.list(), PropertyId::Title), QString("Space Game"));
    QCOMPARE(ShownProperty(pane.list(), PropertyId::Company), QString(""));
    QCOMPARE(QString::fromStdString(project.buildType), QString("installer"));
    QVERIFY(project.modified());

    // Setting the type from code has to have the same effects as an edit: the list, the model and
    // the enabled state of Compress all follow.
    pane.SetApplicationTypeToMedia();
    QCOMPARE(ShownProperty(pane.list(), PropertyId::ApplicationType), QString("media"));
    QCOMPARE(QString::fromStdString(project.buildType), QString("media"));
    QVERIFY(pane.list().IsItemEnabled(PropertyId::Compress));
  }

  void defaultValuesPageEditsTheSettings() {
    test::TestApp t("OnStartup=0\r\nQXPropertyScreenType=desktop\r\nQXPropertyEncryptMedia=TRUE\r\n");
    OptionsPageDefaults page;
    page.resize(300, 500);
    page.show();
    page.LoadFromSettings(t.app().settings());
    PropertyList& list = page.list();
    QCOMPARE(ShownProperty(list, PropertyId::ScreenType), QString("desktop"));
    QCOMPARE(ShownProperty(list, PropertyId::Encrypt), QString("Yes"));
    // The page has no enabling rules. Both resolutions stay editable although the screen type is
    // desktop, which would disable them in the pane.
    for (const PropertyInfo& info : Properties()) QVERIFY(list.IsItemEnabled(info.id));
    // Loading fills the list without counting as an edit.
    QVERIFY(!page.isModified());

    // A name without an extension is completed, so game turns into game.exe.
    EditProperty(list, PropertyId::Filename, "game");
    EditProperty(list, PropertyId::Title, "");  // no other rule on this page
    EditProperty(list, PropertyId::Encrypt, "No");
    EditProperty(list, PropertyId::WindowResolution, "1920x1080");
    QVERIFY(page.isModified());
    QCOMPARE(ShownProperty(list, PropertyId::Filename), QString("game.exe"));
    QCOMPARE(ShownProperty(list, PropertyId::Title), QString(""));

    EditorSettings& settings = t.app().settings();
    // The shown texts go back into typed settings here: No becomes false, and the empty title is
    // stored as it is.
    page.StoreToSettings(settings);
    QCOMPARE(QString::fromStdString(settings.QXPropertyExe), QString("game.exe"));
    QCOMPARE(QString::fromStdString(settings.QXPropertyTitle), QString(""));
    QVERIFY(!settings.QXPropertyEncryptMedia);
    QCOMPARE(QString::fromStdString(settings.QXPropertyWindowResolution), QString("1920x1080"));
  }
};

QTEST_MAIN(ProjectPropertiesGuiTest)
#include "ProjectPropertiesGuiTest.moc"
