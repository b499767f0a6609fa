#pragma once
// What completion draws from: the commands of the keyword table and the names of the code model
// that begin with a prefix, and the fields of a variable's type.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/CodeItems.h"
#include "core/language/KeywordTable.h"

namespace ordwell {

// The keywords (upper case) that begin with upperPrefix; none for an empty prefix.
std::vector<std::string> CommandsStartingWith(const KeywordTable& table, const std::string& upperPrefix);
// Calls name(upperName, asWritten) for each function, type, variable and constant; the views live as
// long as the items do.
void ForEachCompletionName(const CodeItems& items,
                           const std::function<void(std::string_view upperName, std::string_view name)>& name);
// Functions, types, variables and constants whose upper-case names begin with upperPrefix, as written.
std::vector<std::string> NamesStartingWith(const CodeItems& items, const std::string& upperPrefix);
// The fields of the type of each variable named word (without regard to case), as written.
std::vector<std::string> TypeFieldsOf(const CodeItems& items, std::string_view word);

}  // namespace ordwell
