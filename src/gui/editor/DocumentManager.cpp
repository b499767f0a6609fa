/*
 * Creates, finds and closes the pages of a DocumentArea and gives their views the settings,
 * project, prompter and language services. The area's page list is the only record of what is
 * open: Frames() rebuilds its list from there on each call. CreateFrame wires a page's signals and
 * applies the settings before it is filled, and the page joins the area only after that. Closing
 * has two halves: ConfirmClose asks, and RemoveFrame removes without asking.
 */
#include "gui/editor/DocumentManager.h"

#include <QFileDialog>

#include "core/app/EditorSettings.h"
#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"
#include "gui/app/DocumentArea.h"
#include "gui/app/QtText.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "platform/Files.h"

namespace ordwell::gui {
namespace {
const char* const kSourceFilter = "Qubrix Professional Editor Files (*.qxa)";
}

DocumentManager::DocumentManager(const EditorSettings& settings, ProjectModel& project, Prompter& prompter,
                                 DocumentArea& area, QObject* parent)
    : QObject(parent), settings_(settings), project_(project), prompter_(prompter), area_(area) {
  // Set at once, because an editor dereferences this pointer when it applies its settings, even if
  // SetEditorServices has not been called yet.
  services_.settings = &settings_;
  connect(&area_, &DocumentArea::activePageChanged, this, [this] { Q_EMIT activeDocumentChanged(); });
  connect(&area_, &DocumentArea::closeRequested, this, [this](QWidget* page) {
    // Pages of other kinds are left to whoever else listens to the signal.
    if (auto* frame = qobject_cast<ChildFrame*>(page); frame && ConfirmClose(frame)) CloseFrame(frame);
  });
}

const EditorSettings& DocumentManager::settings() const { return settings_; }
ProjectModel& DocumentManager::project() { return project_; }
Prompter& DocumentManager::prompter() { return prompter_; }

void DocumentManager::SetEditorServices(EditorServices services) {
  services_ = std::move(services);
  // The incoming services may point to other settings or none, so the manager's own are put back.
  services_.settings = &settings_;
}

ChildFrame* DocumentManager::CreateFrame() {
  auto* frame = new ChildFrame(*this, plugins_, &area_);
  connect(frame->doc(), &Doc::titleChanged, this, [this, frame] {
    // InitUntitled and Open emit titleChanged before AddPage has run, so SetTitle is also called
    // for a frame that the area does not hold yet. AddPage is then given the title again.
    area_.SetTitle(frame, frame->doc()->title());
    Q_EMIT activeDocumentChanged();
  });
  connect(frame->doc(), &Doc::projectFileRenamed, this, &DocumentManager::projectFileRenamed);
  connect(frame, &ChildFrame::saveAsRequested, this, &DocumentManager::saveAsRequested);
  frame->view()->ApplyEditorSettings();
  return frame;
}

void DocumentManager::Activate(ChildFrame* frame) {
  area_.Activate(frame);
  frame->setFocus();
}

ChildFrame* DocumentManager::NewDocument() {
  ChildFrame* frame = CreateFrame();
  // The count only grows: closing Untitled1 does not free its number, and the next new document is
  // Untitled2.
  frame->doc()->InitUntitled(++untitledCount_);
  area_.AddPage(frame, frame->doc()->title());
  Activate(frame);
  return frame;
}

ChildFrame* DocumentManager::FindByPath(const std::string& path) const {
  // Paths are compared as exact strings.
  for (ChildFrame* frame : Frames())
    if (frame->doc()->path() == path) return frame;
  return nullptr;
}

ChildFrame* DocumentManager::OpenPath(const std::string& path) {
  if (ChildFrame* open = FindByPath(path)) {
    Activate(open);
    return open;
  }
  ChildFrame* frame = CreateFrame();
  std::string error;
  if (!frame->doc()->Open(path, &error)) {
    // The frame never became a page, so it can be deleted directly, and it is gone before the
    // message is shown.
    delete frame;
    prompter_.Tell("Cannot open the file " + path + ".\n\n" + error, PromptIcon::Error);
    return nullptr;
  }
  area_.AddPage(frame, frame->doc()->title());
  Activate(frame);
  return frame;
}

void DocumentManager::OpenWithDialog() {
  const QStringList paths =
      QFileDialog::getOpenFileNames(area_.window(), "Open", ToQString(settings_.QXPLocation + "Projects/"),
                                    QString(kSourceFilter) + ";;All Files (*)");
  // A cancelled dialog returns an empty list, and nothing is opened.
  for (const QString& path : paths) OpenPath(ToUtf8(path));
}

bool DocumentManager::SaveFrame(ChildFrame* frame) { return frame && frame->Save(); }

bool DocumentManager::ConfirmClose(ChildFrame* frame) {
  if (!frame->doc()->isModified()) return true;
  // Brings the document to the front so that the user sees which text the question is about.
  Activate(frame);
  const auto answer =
      prompter_.Ask("Save changes to " + frame->Title() + "?", PromptIcon::Warning, PromptButtons::YesNoCancel);
  if (answer == PromptAnswer::Cancel) return false;
  if (answer == PromptAnswer::No) return true;
  // A save that fails, or whose name dialog is cancelled, returns false and so keeps the document
  // open.
  return frame->Save();
}

void DocumentManager::RemoveFrame(ChildFrame* frame) {
  area_.RemovePage(frame);
  // Deletion waits for the event loop, because the call can come from a signal that is still being
  // delivered. Clearing the parent takes the frame out of the area's children right away.
  frame->deleteLater();
  frame->setParent(nullptr);
}

void DocumentManager::CloseFrame(ChildFrame* frame) {
  if (!frame) return;
  RemoveFrame(frame);
  Q_EMIT activeDocumentChanged();
}

bool DocumentManager::CloseAll() {
  // All questions are asked before the first page is removed. With three modified documents,
  // Cancel at the third leaves all three open, though the first two may have been saved by then.
  for (ChildFrame* frame : Frames())
    if (!ConfirmClose(frame)) return false;
  CloseAllSourceDocuments();
  return true;
}

void DocumentManager::CloseAllSourceDocuments() {
  // Frames() returns a separate list, so removing pages does not disturb the loop. The signal
  // follows once, after the last page has gone.
  for (ChildFrame* frame : Frames()) RemoveFrame(frame);
  Q_EMIT activeDocumentChanged();
}

// The remembered line comes with the project's entry, which the document attaches to on opening.
bool DocumentManager::OpenSourceDocument(const std::string& path) { return OpenPath(path) != nullptr; }

void DocumentManager::CloseSourceDocument(const std::string& path) { CloseFrame(FindByPath(path)); }

void DocumentManager::MoveSourceDocument(const std::string& from, const std::string& to) {
  // Only the document's path changes here; no file is moved.
  for (ChildFrame* open : Frames())
    if (open->doc()->path() == from) open->doc()->SetPath(to);
}

std::vector<SourceDocument*> DocumentManager::OpenSourceDocuments() {
  std::vector<SourceDocument*> documents;
  for (ChildFrame* frame : Frames()) documents.push_back(frame);
  return documents;
}

std::vector<ChildFrame*> DocumentManager::Frames() const {
  std::vector<ChildFrame*> frames;
  for (QWidget* page : area_.Pages())
    if (auto* frame = qobject_cast<ChildFrame*>(page)) frames.push_back(frame);
  return frames;
}

// Null when no page is active or the active page is not a source document.
ChildFrame* DocumentManager::ActiveFrame() const { return qobject_cast<ChildFrame*>(area_.ActivePage()); }

View* DocumentManager::ActiveView() const {
  ChildFrame* frame = ActiveFrame();
  return frame ? frame->view() : nullptr;
}

void DocumentManager::OpenFileAtLine(const std::string& path, int line) {
  // A relative path is simply appended, so the directory has to end in a separator: "D:/app/" and
  // "lib/a.qxa" give "D:/app/lib/a.qxa".
  const std::string full = IsAbsolutePath(path) ? path : project_.directory + path;
  auto* target = dynamic_cast<ChildFrame*>(FindOpenDocument(this, full));
  if (target)
    Activate(target);
  else
    target = OpenPath(full);
  if (target) target->view()->GoToLineAndHighlight(line);
}

void DocumentManager::CheckForOutsideChanges() {
  for (ChildFrame* frame : Frames()) frame->doc()->CheckForOutsideChange();
}

void DocumentManager::ApplyEditorSettings() {
  for (ChildFrame* frame : Frames()) frame->view()->ApplyEditorSettings();
}

void DocumentManager::ReclassifyAll() {
  for (ChildFrame* frame : Frames()) frame->view()->control()->Reclassify();
}

}  // namespace ordwell::gui
