#pragma once
// What the core needs of the source documents open in the editor. The GUI implements it; the
// command-line tool has no open documents.
#include <string>
#include <vector>

namespace ordwell {

class SourceDocument {
 public:
  virtual ~SourceDocument() = default;
  virtual std::string Path() const = 0;   // empty for an untitled document
  virtual std::string Title() const = 0;  // the tab title without the " *" marker
  virtual bool IsModified() const = 0;
  virtual std::string Text() const = 0;   // current text as 8-bit (Windows-1252) bytes
  virtual std::vector<int> BreakpointRows() const = 0;  // 0-based rows of its view's breakpoints
  virtual bool Save() = 0;
};

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  virtual void CloseAllSourceDocuments() = 0;  // without asking; help pages stay
  // line: the project file's remembered line (0 or more: 0-based caret line; -k: line k).
  virtual void OpenSourceDocument(const std::string& path, int line) = 0;
  virtual std::vector<SourceDocument*> OpenSourceDocuments() = 0;
};

}  // namespace ordwell
