/*
 * Finds the open document for a path: an equal path among all documents wins, and only then does a
 * title count, with ".qxa" added where it lacks it, so "main" matches "main.qxa" in any folder.
 */
#include "core/project/DocumentHost.h"

#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"

namespace ordwell {

SourceDocument* FindOpenDocument(DocumentHost* documents, const std::string& path) {
  if (!documents) return nullptr;
  const std::vector<SourceDocument*> open = documents->OpenSourceDocuments();
  for (SourceDocument* document : open)
    if (document->Path() == path) return document;
  const std::string name = FileNameOf(path);
  for (SourceDocument* document : open) {
    std::string title = document->Title();
    if (!EndsWithNoCase(title, ".qxa")) title += ".qxa";
    if (title == name) return document;
  }
  return nullptr;
}

}  // namespace ordwell
