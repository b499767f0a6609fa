/*
 * Connects the compile commands to the compiler driver and shows what its builds report. Commands
 * go straight to the driver; rows, progress and line requests come back as QtFrameEvents signals
 * and end in the output pane, the progress bar or OpenBuildLine. Both a double-clicked row and Go
 * To Project Line pass through OpenBuildLine, which uses the driver's line map to turn a build
 * line into a project file and line. The pane must exist before the driver, which is given a
 * pointer to it.
 */
#include "gui/build/BuildCommands.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>
#include <cstdint>

#include "core/app/EditorSettings.h"
#include "core/app/Prompter.h"
#include "core/build/BuildResult.h"
#include "core/build/CompilerDriver.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectSession.h"
#include "gui/app/QtFrameEvents.h"
#include "gui/app/QtText.h"
#include "gui/build/COutputBar.h"
#include "gui/build/InputDialog.h"
#include "gui/editor/CGotoLineDlg.h"

namespace ordwell::gui {

BuildCommands::BuildCommands(ProjectSession& session, const EditorSettings& settings, Prompter& prompter,
                             QMainWindow& window, QtFrameEvents& events)
    : project_(session.project()), prompter_(prompter), window_(window) {
  // The pane keeps a reference to ShowOutputWindow, so settings must outlive it.
  outputBar_ = new COutputBar(settings.ShowOutputWindow, &window_);
  connect(outputBar_, &COutputBar::buildLineActivated, this, &BuildCommands::OpenBuildLine);
  // Rows of a project build show the place mapped through the line map; other rows show what their
  // text names. The driver_ test covers rows that arrive while there is no driver.
  outputBar_->lineColumn = [this](const std::string& text) {
    return driver_ && driver_->LastBuildIsProject() ? ProjectBuildLineColumn(text, driver_->lineMap(), project_)
                                                    : OutputLineColumn(text);
  };
  progressBar_ = new QProgressBar(&window_);
  progressBar_->setObjectName("compileProgress");
  progressBar_->setMaximumWidth(200);
  progressBar_->setTextVisible(false);
  progressBar_->hide();
  window_.statusBar()->addPermanentWidget(progressBar_);

  // Each call takes the session's current services and swaps in this window's pane as their
  // output. The session is captured by reference and must outlive the driver.
  const auto services = [this, &session] {
    ProjectServices current = session.Services();
    current.output = outputBar_;
    return current;
  };
  driver_ = std::make_unique<CompilerDriver>(project_, services, events, outputBar_);
  driver_->SetProgramOutputAsRows(true);  // the window has no console

  // Connected with this as the receiver, so that nothing arrives once it is gone.
  connect(&events, &QtFrameEvents::outputRowAdded, this,
          [this](const std::string& text, OutputKind kind) { outputBar_->AddOutputMessage(text, kind); });
  connect(&events, &QtFrameEvents::progressStarted, this, &BuildCommands::StartProgress);
  connect(&events, &QtFrameEvents::progressAdvanced, this, &BuildCommands::AdvanceProgress);
  connect(&events, &QtFrameEvents::buildLineRequested, this, &BuildCommands::OpenBuildLine);
  connect(&events, &QtFrameEvents::antiVirusAdviceDue, this,
          [this] { prompter_.Tell(kAntiVirusAdvice, PromptIcon::Error); });

  askProjectLine = [this] { return CGotoLineDlg::Ask(prompter_, &window_); };
  askText = [this](const std::string& prompt, const std::string& initial) {
    InputDialog dialog(ToQString(prompt), ToQString(initial), &window_);
    dialog.exec();
    // On Cancel the dialog returns the initial text, so CommandArguments then stores the same
    // arguments again.
    return ToUtf8(dialog.result());
  };
}

BuildCommands::~BuildCommands() {
  driver_.reset();  // no worker reports anything after this
}

// Both Compile commands pass the help example along; the two below build the project whatever help
// page is shown.
void BuildCommands::CompileOnly() { driver_->Compile(false, helpExampleSource); }
void BuildCommands::CompileAndRun() { driver_->Compile(true, helpExampleSource); }
void BuildCommands::CompileDebug() { driver_->BuildProject(false, BuildMode::Debug); }
void BuildCommands::CompileStepThrough() { driver_->BuildProject(false, BuildMode::StepThrough); }
void BuildCommands::CancelCompile() { driver_->CancelCompile(); }
void BuildCommands::ExecuteLastBuild() { driver_->ExecuteLastBuild(); }

bool BuildCommands::CanCompile() const { return driver_->CanCompile(); }
bool BuildCommands::IsCompiling() const { return driver_->IsCompiling(); }
bool BuildCommands::CanExecuteLastBuild() const { return driver_->CanExecuteLastBuild(); }

void BuildCommands::CommandArguments() {
  // Arguments are a run setting: the next save writes them, but they alone do not mark the project
  // as changed.
  project_.commandLineArguments =
      askText("Enter the application command line arguments", project_.commandLineArguments);
}

void BuildCommands::GoToProjectLine() {
  // Checked before asking, since without line counts no number could be mapped to a file.
  if (driver_->lineMap().lineCounts.empty()) {
    prompter_.Tell("The line count information is not available, please compile your project first",
                   PromptIcon::Information);
    return;
  }
  if (const auto line = askProjectLine()) OpenBuildLine(*line);
}

// The map describes the last build while the file list is the current one, so an index past its
// end is ignored: with two files left, index 2 opens nothing. A line that maps to no place is
// ignored as well.
void BuildCommands::OpenBuildLine(int buildLine) {
  const auto place = MapBuildLine(driver_->lineMap(), buildLine);
  const auto& files = project_.files();
  if (!place || place->fileIndex >= static_cast<int>(files.size())) return;
  Q_EMIT fileLineRequested(files[static_cast<std::size_t>(place->fileIndex)].path, place->line);
}

void BuildCommands::StartProgress(int lineCount) {
  progress_.Start(lineCount);
  // The total is capped at INT32_MAX because QProgressBar counts in int.
  progressBar_->setRange(0, static_cast<int>(std::min<std::int64_t>(progress_.total(), INT32_MAX)));
  progressBar_->setValue(0);
  progressBar_->show();
}

// The value -1 ends the display. Other values go to progress_, and the bar moves only when that
// returns a position.
void BuildCommands::AdvanceProgress(int value) {
  if (value == -1) {
    progressBar_->hide();
    return;
  }
  if (const auto position = progress_.Advance(value)) progressBar_->setValue(static_cast<int>(*position));
}

}  // namespace ordwell::gui
