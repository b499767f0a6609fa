/*
 * Matches an open document to a project file by exact, case-sensitive comparison, by path or, for
 * a document without one, by title.
 */
#include "core/project/ProjectExplorerRules.h"

#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"

namespace ordwell {

bool DocumentShowsFile(const std::string& documentPath, const std::string& documentTitle, const std::string& fullPath) {
  if (!documentPath.empty()) return documentPath == fullPath;
  const std::string name = EndsWithNoCase(documentTitle, "QXA") ? documentTitle : documentTitle + ".qxa";
  return name == FileNameOf(fullPath);
}

}  // namespace ordwell
