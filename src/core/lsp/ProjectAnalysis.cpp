/*
 * Groups files into units, one for each project found or for a file alone, and keeps their items
 * and errors available. units_ owns the units and unitOfFile_ points into them, while a unit's
 * recorded set says which of its files have current items in its store. Outdate takes a file off
 * that set, and Record or RecordOne scans it again later. Check collects errors separately,
 * without the stores. Both take the text of an open document from openDocument_ and any other from
 * the disk.
 */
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
#include "platform/Threads.h"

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

// Goes from the file's folder upwards and takes the first project that lists the file, so the
// nearest one wins. Projects that cannot be read are passed over.
std::optional<FoundProject> FindProjectOf(const std::string& path) {
  // Reading a project needs no settings of the program: nothing is opened or analysed by it.
  const EditorSettings settings = DefaultSettings("");
  SilentPrompter prompter;
  ProjectServices services{settings, "", prompter};
  std::string folder = DirectoryOf(path);
  while (!folder.empty()) {
    std::vector<std::string> names = platform::EntryNamesIn(folder);
    // If two projects in one folder list the file, the sorted order decides, not the order the
    // file system returns.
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
    // The trailing separator is cut off first, or the folder would be its own directory: "/a/b/"
    // becomes "/a/b", whose directory is "/a/". The test above ends the climb at "/".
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
  // Allocated on its own, because unitOfFile_ keeps plain pointers that must stay valid while
  // units_ grows.
  auto unit = std::make_unique<AnalysisUnit>();
  if (const std::optional<FoundProject> project = FindProjectOf(path)) {
    unit->projectFile = project->projectFile;
    unit->files = project->files;
  } else {
    unit->files = {path};
  }
  // A file listed by two projects stays with the one that took it first.
  std::erase_if(unit->files, [&](const std::string& file) { return !unitOfFile_.emplace(file, unit.get()).second; });
  // Reports only the files this unit kept: of a, b and c with b already taken, a and c.
  if (added) added->insert(added->end(), unit->files.begin(), unit->files.end());
  return *units_.emplace_back(std::move(unit));
}

void ProjectAnalysis::Record(AnalysisUnit& unit) {
  const std::atomic<bool> never{false};
  for (const std::string& file : unit.files)
    if (!unit.recorded.count(file)) Record(unit, file, never);
}

bool ProjectAnalysis::RecordOne(const std::atomic<bool>& stop) {
  for (const auto& unit : units_) {
    // Scans one file for each call, so the caller can look for messages in between. A file that
    // was stopped stays unrecorded and is found again next time.
    for (const std::string& file : unit->files)
      if (!unit->recorded.count(file)) return Record(*unit, file, stop);
  }
  return false;
}

void ProjectAnalysis::Outdate(const std::string& path) {
  // The old items stay in the store until the file is recorded again.
  if (AnalysisUnit* unit = FindUnit(path)) unit->recorded.erase(path);
}

std::map<std::string, std::vector<LineError>> ProjectAnalysis::Check(const std::vector<std::string>& paths) {
  std::map<std::string, std::vector<LineError>> checked;
  std::vector<std::string> onDisk;
  for (const std::string& path : paths) {
    const Document* open = openDocument_(path);
    if (!open) {
      onDisk.push_back(path);
      continue;
    }
    std::string room;
    // Indexing creates the entry even if no error follows, and the empty list is what lets the
    // caller clear earlier diagnostics.
    ErrorRecorder recorder(checked[path]);
    const std::atomic<bool> abort{false};
    ScanText(open->AnalysisText(room), recorder, abort);
  }
  // Each file has its own slot and the vector does not grow while the threads run, so they need no
  // lock to write.
  std::vector<std::vector<LineError>> found(onDisk.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    std::string text;  // room kept from file to file
    const std::atomic<bool> abort{false};
    // The atomic increment gives each index to one worker, and a worker done with a short file
    // simply takes the next.
    for (std::size_t i = next++; i < onDisk.size(); i = next++) {
      ReadTextForAnalysis(onDisk[i], text);  // a file that cannot be read has no errors
      ErrorRecorder recorder(found[i]);
      ScanText(text, recorder, abort);
    }
  };
  std::vector<std::thread> threads;
  // Counts the threads besides this one, which works too: 8 processors and 20 files give 7. The 1
  // added to the file count keeps the upper bound valid when there are no files, which gives 0.
  const std::size_t workers = std::clamp<std::size_t>(platform::UsableProcessors(), 1, onDisk.size() + 1) - 1;
  for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < onDisk.size(); ++i) checked[onDisk[i]] = std::move(found[i]);
  return checked;
}

void ProjectAnalysis::Forget(const std::string& path) {
  AnalysisUnit* unit = FindUnit(path);
  if (!unit || !unit->projectFile.empty()) return;
  // The pointer goes before the unit it points to. References to the unit are invalid afterwards.
  unitOfFile_.erase(path);
  std::erase_if(units_, [&](const auto& owned) { return owned.get() == unit; });
}

bool ProjectAnalysis::Record(AnalysisUnit& unit, const std::string& path, const std::atomic<bool>& stop) {
  AnalysisJob job{{}, path, AnalysisMode::Project};
  if (const Document* open = openDocument_(path)) {
    std::string room;
    job.text = open->AnalysisText(room);
  } else {
    ReadTextForAnalysis(path, job.text);  // a file that cannot be read has no items
  }
  const auto lock = unit.store.LockWithoutLimit();
  // Cleared before the scan, so it also holds when the scan stops halfway.
  unit.namesCurrent = false;
  // An aborted file is not marked as recorded, so it will be scanned again from the start.
  if (ScanCode(unit.store, lock, job, stop).aborted) return false;
  unit.recorded.insert(path);
  return true;
}

}  // namespace ordwell::lsp
