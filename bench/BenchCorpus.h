#pragma once
// Generated inputs of the benchmarks: keyword tables and source text of the dialect, the same for
// every run (a fixed pseudo-random sequence).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/language/KeywordTable.h"

namespace ordwell::bench {

// count distinct commands of one to four words ("POSITION OBJECT", "SET CAMERA VIEW 3"...), among
// them every command that GeneratedSource uses.
std::vector<KeywordEntry> GeneratedKeywords(std::size_t count);

// A source file of the dialect: globals, constants, types, functions with locals, loops, labels,
// remarks, strings and a few errors, about lines lines long. seed varies the names.
std::string GeneratedSource(std::size_t lines, std::uint32_t seed);

}  // namespace ordwell::bench
