/*
 * Sends files from the Import dialog and from drops through the same ImportMediaFile, which may
 * copy a file into the project and ends by adding the final path to both the list and the project.
 * A selection drives the preview: OnSelectionChanged turns the item back into a full path and, for
 * an image, shows it and keeps it in previewPath_, which the Preview command and DeleteSelected
 * read. The command states depend on both the selection and previewPath_, so they are refreshed
 * after either changes.
 */
#include "gui/panes/MediaBar.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectProperties.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"
#include "gui/tools/CImagePreviewStatic.h"
#include "gui/tools/ImageWindow.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace ordwell::gui {
namespace {

// Tests the last three characters: holiday.Jpg gives JPG and passes, while holiday.jpeg gives PEG
// and does not.
bool IsPreviewable(const std::string& path) {
  const QString ending = ToQString(path).right(3).toUpper();
  return ending == "BMP" || ending == "JPG" || ending == "PNG" || ending == "GIF";
}

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return ToQString(text).startsWith(ToQString(prefix), Qt::CaseInsensitive);
}

}  // namespace

MediaBar::MediaBar(ProjectModel& project, Prompter& prompter, QWidget* parent)
    : ProjectListPane(project, prompter, "Media", "MediaBar", parent) {
  setWindowIcon(LookIcon(Icon::PaneMedia));
  importFolder_ = platform::ProgramDirectory();
  AddCommand(CommandId::MediaImport, "Import", "Import an existing media file into the project",
             LookIcon(Icon::ImportFile), [this] {
               const QStringList files = chooseFiles(ToQString(importFolder_));
               for (const QString& file : files) ImportMediaFile(ToUtf8(file));
             });
  AddCommand(CommandId::MediaDelete, "Delete", "Delete the selected media file from the project",
             LookIcon(Icon::Remove), [this] { DeleteSelected(); });
  toolBar().addSeparator();
  AddCommand(CommandId::MediaPreview, "Preview", "Preview the selected media file", LookIcon(Icon::PaneMedia),
             [this] { ImageWindow::Open(ToQString(previewPath_), window()); });
  chooseFiles = [this](const QString& folder) {
    return QFileDialog::getOpenFileNames(this, "Import", folder, "All Files (*)");
  };
  preview_ = new CImagePreviewStatic(this);
  preview_->setAttribute(Qt::WA_OpaquePaintEvent);
  SetCompanion(preview_);
  // Drag events over the list go to its viewport, not to the pane, so drops are enabled and
  // filtered there.
  list().viewport()->setAcceptDrops(true);
  list().viewport()->installEventFilter(this);
  // The base connected its own selection handler earlier, so UpdateCommandStates first runs with
  // the old previewPath_; OnSelectionChanged calls it again once the path is up to date.
  connect(&list(), &QListWidget::itemSelectionChanged, this, &MediaBar::OnSelectionChanged);
  UpdateCommandStates();
}

void MediaBar::AddItem(const std::string& path) { AppendItem(ToQString(DisplayName(path))); }

bool MediaBar::ImportMediaFile(const std::string& chosen) {
  std::string path = chosen;
  importFolder_ = DirectoryOf(path);
  const std::string& projectFolder = project_.directory;
  const auto alreadyListed = [this](const std::string& file) {
    if (project_.FindMedia(file) < 0) return false;
    prompter_.Tell("The file " + file + " already exists in the project", PromptIcon::Warning);
    return true;
  };
  if (alreadyListed(path)) return false;
  // A folder below the project's, compared without regard to case, needs no copy: C:/Game/media/
  // passes for c:/game/, C:/pics/ does not.
  if (!BeginsWithIgnoringCase(DirectoryOf(path), projectFolder)) {
    const std::string mediaFolder = projectFolder + "media/";
    const PromptAnswer answer = prompter_.Ask(
        "The media file is not under your project directory; subsequently it will not be stored in the final exe. "
        "Do you wish to copy the file to " +
            mediaFolder,
        PromptIcon::Question, PromptButtons::YesNoCancel);
    if (answer == PromptAnswer::Cancel) return false;
    // After No the file is listed at the place it was chosen from.
    if (answer == PromptAnswer::Yes) {
      if (!platform::MakeDirectories(mediaFolder)) {
        prompter_.Tell("Could not create media directory, ensure that you have the correct permissions",
                       PromptIcon::Warning);
        return false;
      }
      const std::string target = mediaFolder + FileNameOf(path);
      // A file already there is the user's: it is kept and listed, never overwritten.
      if (!platform::FileExists(target) && !QFile::copy(ToQString(path), ToQString(target))) {
        prompter_.Tell("Could not move the file, ensure that you have the correct permissions", PromptIcon::Warning);
        return false;
      }
      path = target;
      // The target can be listed although the chosen path was not: C:/pics/a.png becomes
      // C:/game/media/a.png, which an earlier import may have added.
      if (alreadyListed(path)) return false;
    }
  }
  // Asked only while the list is empty, so importing several files raises the question for the
  // first one added. The file is added whatever the answer.
  if (list().count() == 0 && ProjectPropertyValue(project_, PropertyId::ApplicationType) != "media") {
    if (prompter_.Ask("Your project is not currently configured to allow media files to be added to the final "
                      "exe, do you wish to change the Application Type to 'media'?",
                      PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes)
      Q_EMIT mediaTypeRequested();
  }
  AddItem(path);
  project_.AddMedia(path);
  UpdateCommandStates();
  return true;
}

void MediaBar::DeleteSelected() {
  RemoveSelectedAsking("Are you sure you want to remove the media file named ", [this](const std::string& path) {
    project_.RemoveMedia(path);
    // Both paths come from FullPath, so they can be compared as text. Without the reset the
    // picture of a removed file would stay.
    if (previewPath_ == path) {
      previewPath_.clear();
      preview_->SetImage({}, true);
    }
  });
  UpdateCommandStates();
}

void MediaBar::Clear() {
  ProjectListPane::Clear();
  // OnSelectionChanged leaves the preview alone when nothing is selected, so emptying the list has
  // to reset it here.
  previewPath_.clear();
  preview_->SetImage({}, true);
  UpdateCommandStates();
}

void MediaBar::OnSelectionChanged() {
  const QList<QListWidgetItem*> selected = list().selectedItems();
  if (selected.isEmpty()) return;
  const std::string path = FullPath(selected.first());
  if (IsPreviewable(path)) {
    previewPath_ = path;
    preview_->SetImage(ToQString(path), true);
  } else {
    previewPath_.clear();  // the preview keeps its picture
  }
  UpdateCommandStates();
}

void MediaBar::UpdateCommandStates() {
  const bool selected = SelectedCount() > 0;
  Action(CommandId::MediaDelete)->setEnabled(selected);
  // previewPath_ outlives the selection, so on its own it does not show that a file is selected.
  Action(CommandId::MediaPreview)->setEnabled(selected && !previewPath_.empty());
}

bool MediaBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list().viewport()) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      // The enter and move events both derive from QDropEvent, so one cast serves them. Returning
      // true keeps the event from the list's own drag handling.
      auto* drag = static_cast<QDropEvent*>(event);
      if (drag->mimeData()->hasUrls()) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) ImportMediaFile(ToUtf8(url.toLocalFile()));
      drop->acceptProposedAction();
      return true;
    }
  }
  // The base filter lays out the pane and draws its frame, so all other events must be passed on
  // to it.
  return ProjectListPane::eventFilter(watched, event);
}

}  // namespace ordwell::gui
