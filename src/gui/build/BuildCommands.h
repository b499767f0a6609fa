#pragma once
// The Compile menu of the main window and what belongs to it: the compiler driver, the output pane,
// the progress display in the status bar, Command Arguments, Go To Project Line and Execute Last
// Build. Build events from the workers arrive here on the user-interface thread.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/build/BuildProgress.h"

class QMainWindow;
class QProgressBar;

namespace ordwell {
class CompilerDriver;
class ProjectModel;
class ProjectSession;
class Prompter;
struct EditorSettings;
}  // namespace ordwell

namespace ordwell::gui {

class COutputBar;
class QtFrameEvents;

class BuildCommands : public QObject {
  Q_OBJECT
 public:
  // The window owns it and destroys it before its panes and events: the destructor waits for the
  // build workers, which report to both. The output pane and the progress bar go into window.
  BuildCommands(ProjectSession& session, const EditorSettings& settings, Prompter& prompter, QMainWindow& window,
                QtFrameEvents& events);
  ~BuildCommands() override;

  COutputBar& outputBar() { return *outputBar_; }
  CompilerDriver& driver() { return *driver_; }

  void CompileOnly();         // F4: the shown help example, else the project
  void CompileAndRun();       // F5: the same, then its program runs
  void CompileDebug();        // F6
  void CompileStepThrough();  // F7
  void CancelCompile();
  void ExecuteLastBuild();  // F8
  void CommandArguments();
  void GoToProjectLine();
  // Opens the project file and line that a line of the last build source came from.
  void OpenBuildLine(int buildLine);

  bool CanCompile() const;
  bool IsCompiling() const;
  bool CanExecuteLastBuild() const;

  // The example program of the active help page; empty when none is shown.
  std::string helpExampleSource;
  // The line Go To Project Line asks for; nothing when cancelled. Replaceable so that tests never block.
  std::function<std::optional<int>()> askProjectLine;
  // Runs the Input dialog of Command Arguments; replaceable likewise.
  std::function<std::string(const std::string& prompt, const std::string& initial)> askText;

 Q_SIGNALS:
  // A build line leads to this 1-based line of a project file.
  void fileLineRequested(const std::string& path, int line);

 private:
  void StartProgress(int lineCount);
  void AdvanceProgress(int value);

  ProjectModel& project_;
  Prompter& prompter_;
  QMainWindow& window_;
  COutputBar* outputBar_;
  QProgressBar* progressBar_;
  BuildProgress progress_;
  std::unique_ptr<CompilerDriver> driver_;
};

}  // namespace ordwell::gui
