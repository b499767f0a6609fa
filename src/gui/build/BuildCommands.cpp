#include "gui/build/BuildCommands.h"

#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>
#include <cstdint>

#include "core/app/Prompter.h"
#include "core/build/BuildResult.h"
#include "core/build/CompilerDriver.h"
#include "gui/app/App.h"
#include "gui/app/QtText.h"
#include "gui/build/COutputBar.h"
#include "gui/build/InputDialog.h"
#include "gui/editor/CGotoLineDlg.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/QtFrameEvents.h"

namespace ordwell::gui {

BuildCommands::BuildCommands(App& app, MainFrame& frame, QtFrameEvents& events)
    : app_(app), frame_(frame), events_(events) {
  outputBar_ = new COutputBar(app_.settings.ShowOutputWindow, &frame_);
  outputBar_->openBuildLine = [this](int line) { OpenBuildLine(line); };
  outputBar_->lineColumn = [this](const std::string& text) {
    return driver_ && driver_->LastBuildIsProject() ? ProjectBuildLineColumn(text, driver_->lineMap(), app_.project)
                                                    : OutputLineColumn(text);
  };
  progressBar_ = new QProgressBar(&frame_);
  progressBar_->setObjectName("compileProgress");
  progressBar_->setMaximumWidth(200);
  progressBar_->setTextVisible(false);
  progressBar_->hide();
  frame_.statusBar()->addPermanentWidget(progressBar_);

  const auto services = [this] {
    ProjectServices current = app_.Services();
    current.output = outputBar_;
    return current;
  };
  driver_ = std::make_unique<CompilerDriver>(app_.project, services, events, outputBar_);
  driver_->SetProgramOutputAsRows(true);  // the window has no console

  events.onOutputRow = [this](const std::string& text, OutputKind kind) { outputBar_->AddOutputMessage(text, kind); };
  events.onStartProgress = [this](int count) { StartProgress(count); };
  events.onAdvanceProgress = [this](int value) { AdvanceProgress(value); };
  events.onOpenBuildLine = [this](int line) { OpenBuildLine(line); };
  events.onAntiVirusAdvice = [this] { app_.prompter.Tell(kAntiVirusAdvice, PromptIcon::Error); };

  askProjectLine = [this] { return CGotoLineDlg::Ask(app_.prompter, &frame_); };
  askText = [this](const std::string& prompt, const std::string& initial) {
    InputDialog dialog(ToQString(prompt), ToQString(initial), &frame_);
    dialog.exec();
    return ToUtf8(dialog.result());
  };
}

BuildCommands::~BuildCommands() {
  driver_.reset();  // no worker reports anything after this
  events_.onOutputRow = nullptr;
  events_.onStartProgress = nullptr;
  events_.onAdvanceProgress = nullptr;
  events_.onOpenBuildLine = nullptr;
  events_.onAntiVirusAdvice = nullptr;
}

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
  app_.project.commandLineArguments =
      askText("Enter the application command line arguments", app_.project.commandLineArguments);
}

void BuildCommands::GoToProjectLine() {
  if (driver_->lineMap().lineCounts.empty()) {
    app_.prompter.Tell("The line count information is not available, please compile your project first",
                       PromptIcon::Information);
    return;
  }
  if (const auto line = askProjectLine()) OpenBuildLine(*line);
}

void BuildCommands::OpenBuildLine(int buildLine) {
  const auto place = MapBuildLine(driver_->lineMap(), buildLine);
  const auto& files = app_.project.files();
  if (!place || place->fileIndex >= static_cast<int>(files.size())) return;
  frame_.OpenFileAtLine(files[static_cast<std::size_t>(place->fileIndex)].path, place->line);
}

void BuildCommands::StartProgress(int lineCount) {
  progress_.Start(lineCount);
  progressBar_->setRange(0, static_cast<int>(std::min<std::int64_t>(progress_.total(), INT32_MAX)));
  progressBar_->setValue(0);
  progressBar_->show();
}

void BuildCommands::AdvanceProgress(int value) {
  if (value == -1) {
    progressBar_->hide();
    return;
  }
  if (const auto position = progress_.Advance(value)) progressBar_->setValue(static_cast<int>(*position));
}

}  // namespace ordwell::gui
