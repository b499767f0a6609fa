#pragma once
// The "Media" pane: the project's media files, importing (copying files from outside the project
// into its "media" folder on request), removing, and a preview of the selected image.
#include "gui/panes/ProjectListPane.h"

namespace ordwell::gui {

class CImagePreviewStatic;

class MediaBar : public ProjectListPane {
  Q_OBJECT
 public:
  MediaBar(ProjectModel& project, Prompter& prompter, QWidget* parent = nullptr);

  // The list entry of a media file the project reader has put into the project.
  void AddItem(const std::string& path);
  // Import one file (the Import command and drops); false when nothing was added.
  bool ImportMediaFile(const std::string& path);
  void DeleteSelected();
  void Clear() override;
  void UpdateCommandStates() override;

  const std::string& previewPath() const { return previewPath_; }
  CImagePreviewStatic& preview() const { return *preview_; }
  // The Import command's file dialog; empty when cancelled.
  std::function<QStringList(const QString& folder)> chooseFiles;

 Q_SIGNALS:
  // The user agreed to make the project's application type "media" (the properties pane's switch).
  void mediaTypeRequested();

 private:
  void OnSelectionChanged();
  bool eventFilter(QObject* watched, QEvent* event) override;

  CImagePreviewStatic* preview_ = nullptr;
  std::string previewPath_;
  std::string importFolder_;
};

}  // namespace ordwell::gui
