#pragma once
// The keyword files of an installation: "*.ini" files in "Editor/Keywords/", one command a line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/KeywordTable.h"

namespace ordwell {

// One line of a keyword file: "KEYWORD=HELP PAGE=SYNTAX". The keyword is upper-cased; a missing
// help page is "main.htm"; every "=" after the second is dropped, so "A=b.htm=c=d" has the syntax
// "cd". An empty line or one that begins with "[" defines nothing. There is no comment syntax and
// no trimming.
std::optional<KeywordEntry> ParseKeywordLine(std::string_view line);

// Names (without folder) of the entries of directory that match "*.ini" without regard to case, in
// the order the keyword files are read: ascending by the name in upper case.
std::vector<std::string> KeywordFileNames(const std::string& directory);

}  // namespace ordwell
