/*
 * Keeps the visible list and the project's cursor records in step: importing and writing the
 * default cursors both look the path up in the project first, then add it to the list and the
 * project together. The commands get their paths from chooseFiles and chooseFolder, which are read
 * when a command runs and can therefore be replaced after construction. UpdateCommandStates uses
 * actions the constructor registers, so it must not run before they exist.
 */
#include "gui/panes/CursorBar.h"

#include <QAction>
#include <QFileDialog>
#include <QListWidget>
#include <QToolBar>

#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"
#include "gui/panes/CursorFiles.h"

namespace ordwell::gui {

CursorBar::CursorBar(ProjectModel& project, Prompter& prompter, QWidget* parent)
    : ProjectListPane(project, prompter, "Cursors", "CursorBar", parent) {
  setWindowIcon(LookIcon(Icon::PaneCursors));
  AddCommand(CommandId::CursorImport, "Import", "Import an existing cursor file into the project",
             LookIcon(Icon::ImportFile), [this] {
               // The dialog's result is fetched once, before the loop, so it does not matter that
               // ImportCursorFile changes importFolder_ for each file.
               for (const QString& file : chooseFiles(ToQString(importFolder_))) ImportCursorFile(ToUtf8(file));
             });
  AddCommand(CommandId::CursorDelete, "Delete", "Delete the selected cursor file from the project",
             LookIcon(Icon::Remove), [this] { DeleteSelected(); });
  toolBar().addSeparator();
  AddCommand(CommandId::DefaultCursors, "Default Cursors", "Insert the default windows cursors into the project",
             LookIcon(Icon::Defaults), [this] {
               const QString folder = chooseFolder(ToQString(project_.directory));
               // WriteDefaultCursors joins folder and file name directly, so the slash has to be
               // there: C:/game/ gives C:/game/Arrow.cur.
               if (!folder.isEmpty()) WriteDefaultCursors(WithTrailingSlash(ToUtf8(folder)));
             });
  chooseFiles = [this](const QString& folder) {
    return QFileDialog::getOpenFileNames(this, "Import", folder, "Cursor Files (*.cur);;Bitmap Files (*.bmp)");
  };
  chooseFolder = [this](const QString& start) {
    return QFileDialog::getExistingDirectory(
        this,
        "Please select a folder to copy the cursor files to and press 'OK'. It is recommended that you use your "
        "project directory.",
        start);
  };
  UpdateCommandStates();
}

void CursorBar::AddItem(const std::string& path) { AppendItem(ToQString(DisplayName(path))); }

bool CursorBar::ImportCursorFile(const std::string& path) {
  // Remembered even when the file is then refused, so the next Import dialog opens in this folder.
  importFolder_ = DirectoryOf(path);
  // A file in the project folder shows by its bare name; files elsewhere are never copied.
  const std::string name = DisplayName(path);
  if (project_.FindCursor(path) >= 0) {
    prompter_.Tell("The file " + name + " already exists in the project", PromptIcon::Warning);
    return false;
  }
  AddItem(path);
  project_.AddCursor(path);
  UpdateCommandStates();
  return true;
}

void CursorBar::DeleteSelected() {
  RemoveSelectedAsking("Are you sure you want to remove the cursor file named ",
                       [this](const std::string& path) { project_.RemoveCursor(path); });
  UpdateCommandStates();
}

void CursorBar::WriteDefaultCursors(const std::string& folder) {
  const struct {
    const char* name;
    QImage image;
  } cursors[] = {{"Arrow.cur", ArrowCursorImage()}, {"Wait.cur", WaitCursorImage()}};
  for (const auto& cursor : cursors) {
    const std::string path = folder + cursor.name;
    // A cursor that could not be written is not listed: the build would miss it.
    if (!WriteCursorFile(path, cursor.image, QPoint(0, 0))) {
      prompter_.Tell("Could not write the cursor file " + path + ", ensure that you have the correct permissions",
                     PromptIcon::Warning);
      continue;
    }
    // The file has been written again even if the project already lists it; just the second
    // listing is skipped.
    if (project_.FindCursor(path) >= 0) continue;
    AddItem(path);
    project_.AddCursor(path);
  }
  UpdateCommandStates();
}

void CursorBar::UpdateCommandStates() {
  Action(CommandId::CursorDelete)->setEnabled(SelectedCount() > 0);
  // Offered only while the list is empty, so one imported cursor is enough to disable it.
  Action(CommandId::DefaultCursors)->setEnabled(list().count() == 0);
}

}  // namespace ordwell::gui
