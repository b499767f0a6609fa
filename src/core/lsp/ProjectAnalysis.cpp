#include "core/lsp/ProjectAnalysis.h"

#include <algorithm>
#include <atomic>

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
  for (const std::string& file : unit->files) {
    // A file listed by two projects stays with the one that took it first.
    if (unitOfFile_.emplace(file, unit.get()).second) {
      Analyse(*unit, file);
      if (added) added->push_back(file);
    }
  }
  return *units_.emplace_back(std::move(unit));
}

void ProjectAnalysis::Reanalyse(const std::string& path) {
  if (AnalysisUnit* unit = FindUnit(path)) Analyse(*unit, path);
}

void ProjectAnalysis::Forget(const std::string& path) {
  AnalysisUnit* unit = FindUnit(path);
  if (!unit || !unit->projectFile.empty()) return;
  unitOfFile_.erase(path);
  std::erase_if(units_, [&](const auto& owned) { return owned.get() == unit; });
}

void ProjectAnalysis::Analyse(AnalysisUnit& unit, const std::string& path) {
  AnalysisJob job{{}, path, AnalysisMode::Project};
  if (std::optional<std::string> open = openText_(path)) {
    job.text = std::move(*open);
  } else {
    ReadTextForAnalysis(path, job.text);  // a file that cannot be read has no items
  }
  const std::atomic<bool> abort{false};
  const auto lock = unit.store.LockWithoutLimit();
  ScanCode(unit.store, lock, job, abort);
}

}  // namespace ordwell::lsp
