/*
 * Answers prefix and field queries by walking the keyword table or the code model, holding no
 * state of its own. Commands come from the bucket of the prefix's first letter, while names come
 * from one walk over functions, types, variables and constants. Comparisons use upper-case text,
 * and results are copied out as strings, so they do not depend on the items afterwards.
 */
#include "core/editor/CompletionSources.h"

#include "core/text/TextLines.h"

namespace ordwell {

std::vector<std::string> CommandsStartingWith(const KeywordTable& table, const std::string& upperPrefix) {
  std::vector<std::string> commands;
  // The bucket is chosen by the first character, so an empty prefix must leave before it is read.
  if (upperPrefix.empty()) return commands;
  for (const KeywordEntry& entry : table.KeywordBucket(upperPrefix[0]))
    if (entry.keyword.compare(0, upperPrefix.size(), upperPrefix) == 0) commands.push_back(entry.keyword);
  return commands;
}

void ForEachCompletionName(const CodeItems& items,
                           const std::function<void(std::string_view upperName, std::string_view name)>& name) {
  // A function is recorded with its header, which begins with its name as written.
  for (const FunctionItem& function : items.functions)
    name(function.upperName, std::string_view(function.header).substr(0, function.upperName.size()));
  for (const TypeItem& type : items.types) name(type.upperName, type.name);
  for (const auto* list : {&items.variables, &items.constants})
    for (const VariableItem& item : *list) name(item.upperName, item.name);
}

std::vector<std::string> NamesStartingWith(const CodeItems& items, const std::string& upperPrefix) {
  std::vector<std::string> names;
  ForEachCompletionName(items, [&](std::string_view upperName, std::string_view name) {
    // An empty prefix matches every name here, unlike the command lookup. Names declared more than
    // once are returned as often as they occur.
    if (upperName.starts_with(upperPrefix)) names.emplace_back(name);
  });
  return names;
}

std::vector<std::string> TypeFieldsOf(const CodeItems& items, std::string_view word) {
  const std::string upper = ToUpperAscii(word);
  std::vector<std::string> fields;
  for (const VariableItem& variable : items.variables) {
    // The walk goes on after a match, so variables of the same name in different places each add
    // the fields of their type.
    if (variable.upperName != upper) continue;
    for (const TypeItem& type : items.types) {
      if (type.upperName != variable.upperType) continue;
      fields.insert(fields.end(), type.fields.begin(), type.fields.end());
      // Only the first type of that name counts, so a second declaration does not add its fields
      // as well.
      break;
    }
  }
  return fields;
}

}  // namespace ordwell
