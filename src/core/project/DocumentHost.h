#pragma once
// What the core needs of the source documents open in the editor. The GUI implements it; the
// command-line tool has no open documents.
#include <string>
#include <vector>

namespace ordwell {

class SourceDocument {
 public:
  virtual ~SourceDocument() = default;
  virtual std::string Path() const = 0;  // empty for an untitled document
  // False for an untitled document, also once a project's Save As gave it a path in the project.
  virtual bool HasFile() const = 0;
  virtual std::string Title() const = 0;  // the tab title without the " *" marker
  virtual bool IsModified() const = 0;
  virtual std::string Text() const = 0;                 // current text as 8-bit (Windows-1252) bytes
  virtual std::vector<int> BreakpointRows() const = 0;  // 0-based rows of its view's breakpoints
  virtual bool Save() = 0;
  virtual bool SaveAs(const std::string& path) = 0;  // the document shows that file from then on
  // Holds back the question about a file changed by another program (while a dialog is open).
  virtual void PauseOutsideChangeCheck(bool paused) = 0;
};

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  virtual void CloseAllSourceDocuments() = 0;  // without asking; help pages stay
  // Activates the open document of path or opens the file (its caret goes to the line the project
  // remembers); false when it could not be opened.
  virtual bool OpenSourceDocument(const std::string& path) = 0;
  virtual void CloseSourceDocument(const std::string& path) = 0;  // without asking
  // The open document of from shows the file to from now on (Save As copied it there).
  virtual void MoveSourceDocument(const std::string& from, const std::string& to) = 0;
  virtual std::vector<SourceDocument*> OpenSourceDocuments() = 0;
};

// The open document of a file: the one with that path, else the one whose title is the file's
// name, an untitled document's title counting with ".qxa" (the compiler and the build source name
// untitled files that way). Null when none; documents may be null.
SourceDocument* FindOpenDocument(DocumentHost* documents, const std::string& path);

}  // namespace ordwell
