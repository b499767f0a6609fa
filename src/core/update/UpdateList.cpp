/*
 * Turns the list text into entries and tells whether a description stands for a file.
 */
#include "core/update/UpdateList.h"

#include "core/text/TextLines.h"

namespace ordwell {

std::vector<UpdateEntry> ParseUpdateList(std::string_view text) {
  std::vector<UpdateEntry> entries;
  for (std::string_view line : SplitNonEmpty(text, '\n')) {
    // SplitNonEmpty yields no empty line, so back() has a character to read.
    if (line.back() == '\r') line.remove_suffix(1);
    const auto fields = SplitNonEmpty(line, '|');
    // An empty field shifts the later ones: "N|T|1||D|F|I" gives six fields and is dropped.
    if (fields.size() < 7) continue;
    const auto field = [&](int i) { return std::string(fields[i]); };
    entries.push_back({field(0), field(1), field(2), field(3), field(4), field(5), field(6)});
  }
  return entries;
}

bool DescriptionNamesFile(std::string_view description) {
  return description.size() >= 3 && description.substr(description.size() - 3) == "txt";
}

}  // namespace ordwell
