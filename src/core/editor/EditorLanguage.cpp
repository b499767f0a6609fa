/*
 * Binds the stateless scan and completion functions to the keyword table in force, the shared code
 * model and the settings. Commands need only the table, while names and fields are read under the
 * code item lock, which is tried for a limited time so that the editor does not hang on a busy
 * model.
 */
#include "core/editor/EditorLanguage.h"

#include "core/analysis/CodeItemStore.h"
#include "core/app/EditorSettings.h"
#include "core/editor/CompletionSources.h"
#include "core/language/KeywordStore.h"

namespace ordwell {

EditorLanguage::EditorLanguage(const KeywordStore& keywords, CodeItemStore& codeItems, const EditorSettings& settings)
    : keywords_(keywords), codeItems_(codeItems), settings_(settings) {}

WordClassifier EditorLanguage::ClassifierForPaint() const {
  // The lambda captures the table and the setting by value but the code items by reference. A
  // changed setting therefore shows in the next classifier, and the store must outlive this one.
  return [table = keywords_.Current(), &codeItems = codeItems_, allowFix = settings_.AllowVariableFix](
             std::string_view text, std::size_t b, char first, char second, int line, ScanState& state) {
    return ClassifyForScan(*table, codeItems, allowFix, text, b, first, second, line, state);
  };
}

std::vector<std::string> EditorLanguage::CommandsStartingWith(const std::string& upperPrefix) const {
  // The qualification is needed: inside the class the plain name means this member and would hide
  // the free function.
  return ordwell::CommandsStartingWith(*keywords_.Current(), upperPrefix);
}

std::vector<std::string> EditorLanguage::NamesStartingWith(const std::string& upperPrefix) const {
  const auto lock = codeItems_.TryLock(CodeItemStore::kClassifyWait);
  if (!lock.owns_lock()) return {};
  return ordwell::NamesStartingWith(codeItems_.Items(lock), upperPrefix);
}

std::optional<std::vector<std::string>> EditorLanguage::TypeFields(const std::string& word) const {
  const auto lock = codeItems_.TryLock(CodeItemStore::kClassifyWait);
  // Busy is told apart from a type without fields, which gives an empty list.
  if (!lock.owns_lock()) return std::nullopt;
  return TypeFieldsOf(codeItems_.Items(lock), word);
}

}  // namespace ordwell
