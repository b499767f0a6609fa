#include "core/lsp/ProjectAnalysis.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/analysis/Scanner.h"
#include "core/analysis/SemanticParser.h"
#include "core/app/EditorSettings.h"
#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectServices.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell::lsp {
namespace {

// Nobody answers questions here: a project file that cannot be read is one that lists nothing.
class SilentPrompter : public Prompter {
 public:
  PromptAnswer Ask(const std::string&, PromptIcon, PromptButtons buttons, const std::string&) override {
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
  }
};

}  // namespace

std::optional<FoundProject> FindProjectOf(const std::string& path) {
  // Reading a project needs no settings of the program: nothing is opened or analysed by it.
  const EditorSettings settings = DefaultSettings("");
  SilentPrompter prompter;
  ProjectServices services{settings, "", prompter};
  std::string folder = DirectoryOf(path);
  while (!folder.empty()) {
    std::vector<std::string> names = platform::EntryNamesIn(folder);
    std::sort(names.begin(), names.end(), FileNameLess);
    for (const std::string& name : names) {
      if (!EndsWithNoCase(name, ".qxpro") || !platform::FileExists(folder + name)) continue;
      ProjectModel project;
      if (!ReadProject(project, folder + name, services) || project.FindFile(path) < 0) continue;
      FoundProject found{folder + name, {}};
      for (const ProjectFile& file : project.files()) found.files.push_back(file.path);
      return found;
    }
    if (folder.size() <= 1) break;
    folder = DirectoryOf(std::string_view(folder).substr(0, folder.size() - 1));
  }
  return std::nullopt;
}

AnalysisUnit* ProjectAnalysis::FindUnit(const std::string& path) {
  const auto found = unitOfFile_.find(path);
  return found == unitOfFile_.end() ? nullptr : found->second;
}

AnalysisUnit& ProjectAnalysis::UnitOf(const std::string& path, std::vector<std::string>* added) {
  if (AnalysisUnit* unit = FindUnit(path)) return *unit;
  auto unit = std::make_unique<AnalysisUnit>();
  if (const std::optional<FoundProject> project = FindProjectOf(path)) {
    unit->projectFile = project->projectFile;
    unit->files = project->files;
  } else {
    unit->files = {path};
  }
  // A file listed by two projects stays with the one that took it first.
  std::erase_if(unit->files, [&](const std::string& file) { return !unitOfFile_.emplace(file, unit.get()).second; });
  if (added) added->insert(added->end(), unit->files.begin(), unit->files.end());
  return *units_.emplace_back(std::move(unit));
}

void ProjectAnalysis::EnsureAnalysed(AnalysisUnit& unit) {
  for (const std::string& file : unit.files)
    if (!unit.analysed.count(file)) Analyse(unit, file);
}

void ProjectAnalysis::Reanalyse(const std::string& path) {
  if (AnalysisUnit* unit = FindUnit(path)) Analyse(*unit, path);
}

std::string ProjectAnalysis::TextOf(const std::string& path) {
  if (std::optional<std::string> open = openText_(path)) return std::move(*open);
  std::string text;
  ReadTextForAnalysis(path, text);  // a file that cannot be read has no items and no errors
  return text;
}

std::map<std::string, std::vector<LineError>> ProjectAnalysis::ErrorsOf(const std::vector<std::string>& paths) {
  std::map<std::string, std::vector<LineError>> errors;
  std::vector<std::string> unchecked;
  for (const std::string& path : paths) {
    AnalysisUnit* unit = FindUnit(path);
    if (!unit || !unit->analysed.count(path)) {
      unchecked.push_back(path);
      continue;
    }
    std::vector<LineError>& found = errors[path];
    const auto lock = unit->store.LockWithoutLimit();
    for (const ErrorItem& error : unit->store.Items(lock).errors)
      if (error.file == path) found.push_back({error.message, error.line});
  }
  // The texts are taken here, on the caller's thread; only the scans run side by side.
  std::vector<AnalysisJob> jobs;
  for (const std::string& path : unchecked) jobs.push_back({TextOf(path), path, AnalysisMode::LineCheck});
  std::vector<std::vector<LineError>> found(jobs.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    const std::atomic<bool> abort{false};
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      CodeItemStore store;
      const auto lock = store.LockWithoutLimit();
      found[i] = ScanCode(store, lock, jobs[i], abort).lineErrors;
    }
  };
  std::vector<std::thread> threads;
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs.size() + 1) - 1;
  for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < jobs.size(); ++i) errors[unchecked[i]] = std::move(found[i]);
  return errors;
}

void ProjectAnalysis::Forget(const std::string& path) {
  AnalysisUnit* unit = FindUnit(path);
  if (!unit || !unit->projectFile.empty()) return;
  unitOfFile_.erase(path);
  std::erase_if(units_, [&](const auto& owned) { return owned.get() == unit; });
}

void ProjectAnalysis::Analyse(AnalysisUnit& unit, const std::string& path) {
  const AnalysisJob job{TextOf(path), path, AnalysisMode::Project};
  unit.analysed.insert(path);
  const std::atomic<bool> abort{false};
  const auto lock = unit.store.LockWithoutLimit();
  ScanCode(unit.store, lock, job, abort);
}

}  // namespace ordwell::lsp
