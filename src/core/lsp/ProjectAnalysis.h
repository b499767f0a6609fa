#pragma once
// The code items the server answers from. A file belongs to the nearest project file (".qxpro") in
// its folder or above that lists it; all files of that project are analysed together, so that a
// name declared in one include is known in another. A file in no project is analysed alone.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"
#include "core/lsp/Document.h"

namespace ordwell::lsp {

// The files analysed together and their items, filed under their paths.
struct AnalysisUnit {
  std::string projectFile;         // empty for a file alone
  std::vector<std::string> files;  // in project order, the main file first
  std::set<std::string> recorded;  // files whose items in the store are those of their present text
  CodeItemStore store;
  // The declared names completion offers, upper-case beside as written, sorted and without repeats:
  // made when completion first needs them after the items changed. Views into the store's items.
  std::vector<std::pair<std::string_view, std::string_view>> names;
  bool namesCurrent = false;
};

class ProjectAnalysis {
 public:
  // openDocument(path): the open document of path, whose text wins over the file on disk; null
  // when the file is not open.
  using OpenDocument = std::function<const Document*(const std::string& path)>;
  explicit ProjectAnalysis(OpenDocument openDocument) : openDocument_(std::move(openDocument)) {}

  // The unit of path, made on first use; every file of a new unit is reported in added.
  AnalysisUnit& UnitOf(const std::string& path, std::vector<std::string>* added = nullptr);
  // The unit of path if it has one already.
  AnalysisUnit* FindUnit(const std::string& path);
  // The errors of each file by a line check of its text, the files checked side by side on every
  // processor. Errors come quicker alone than with the items, which wait until they are asked for.
  std::map<std::string, std::vector<LineError>> Check(const std::vector<std::string>& paths);
  // Records the items of the unit's files whose items are missing or out of date.
  void Record(AnalysisUnit& unit);
  // Records the items of one such file of any unit; false when there was none or stop was set
  // meanwhile, which leaves that file's items to be recorded again.
  bool RecordOne(const std::atomic<bool>& stop);
  // path's text changed (or its document opened or closed): its items are out of date.
  void Outdate(const std::string& path);
  // A file alone that was closed: its unit goes.
  void Forget(const std::string& path);

 private:
  bool Record(AnalysisUnit& unit, const std::string& path, const std::atomic<bool>& stop);

  OpenDocument openDocument_;
  std::vector<std::unique_ptr<AnalysisUnit>> units_;
  std::map<std::string, AnalysisUnit*> unitOfFile_;
};

// The project file in path's folder or above that lists path; nothing when none does.
struct FoundProject {
  std::string projectFile;
  std::vector<std::string> files;
};
std::optional<FoundProject> FindProjectOf(const std::string& path);

}  // namespace ordwell::lsp
