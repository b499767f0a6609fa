#pragma once
// The code items the server answers from. A file belongs to the nearest project file (".qxpro") in
// its folder or above that lists it; all files of that project are analysed together, so that a
// name declared in one include is known in another. A file in no project is analysed alone.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"

namespace ordwell::lsp {

// The files analysed together and their items, filed under their paths.
struct AnalysisUnit {
  std::string projectFile;         // empty for a file alone
  std::vector<std::string> files;  // in project order, the main file first
  std::set<std::string> analysed;  // files whose items are in the store
  CodeItemStore store;
};

class ProjectAnalysis {
 public:
  // openText(path): the analysis text of an open document, which wins over the file on disk.
  using OpenText = std::function<std::optional<std::string>(const std::string& path)>;
  explicit ProjectAnalysis(OpenText openText) : openText_(std::move(openText)) {}

  // The unit of path, made on first use; every file of a new unit is reported in added. Its files'
  // items are recorded when EnsureAnalysed asks for them: their errors alone come quicker.
  AnalysisUnit& UnitOf(const std::string& path, std::vector<std::string>* added = nullptr);
  void EnsureAnalysed(AnalysisUnit& unit);
  // The errors of each file, from its items when they are recorded, else by a line check of its
  // text, the files checked side by side on every processor.
  std::map<std::string, std::vector<LineError>> ErrorsOf(const std::vector<std::string>& paths);
  // The unit of path if it has one already.
  AnalysisUnit* FindUnit(const std::string& path);
  // Analyses path again from its open text, or from the disk when it has none.
  void Reanalyse(const std::string& path);
  // A file alone that was closed: its unit goes.
  void Forget(const std::string& path);

 private:
  void Analyse(AnalysisUnit& unit, const std::string& path);
  std::string TextOf(const std::string& path);

  OpenText openText_;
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
