#pragma once
// The dialect as the source editor asks it: the class of each word for one paint, the commands and
// declared names that completion offers, and the fields of a variable's type. The GUI's editor, the
// benchmarks and the tests go through here, so the rules of the keyword table in force and of the
// code model's lock are kept in one place.
#include <optional>
#include <string>
#include <vector>

#include "core/editor/DisplayScan.h"

namespace ordwell {

class CodeItemStore;
class KeywordStore;
struct EditorSettings;

class EditorLanguage {
 public:
  // All three are read at each call and must outlive this object.
  EditorLanguage(const KeywordStore& keywords, CodeItemStore& codeItems, const EditorSettings& settings);

  // Classifies words against the keyword table in force now: one table for the whole paint, however
  // a keyword build replaces it meanwhile. Declared names need the code item lock (1 ms at most per
  // word, else the word stays unclassified); with AllowVariableFix a wrongly cased name asks for its fix.
  WordClassifier ClassifierForPaint() const;

  // The commands whose keyword begins with the upper-case prefix.
  std::vector<std::string> CommandsStartingWith(const std::string& upperPrefix) const;
  // The declared names that begin with it; none while the code model is busy.
  std::vector<std::string> NamesStartingWith(const std::string& upperPrefix) const;
  // The fields of the type of the variable named word (any case); nothing while the code model is busy.
  std::optional<std::vector<std::string>> TypeFields(const std::string& word) const;

 private:
  const KeywordStore& keywords_;
  CodeItemStore& codeItems_;
  const EditorSettings& settings_;
};

}  // namespace ordwell
