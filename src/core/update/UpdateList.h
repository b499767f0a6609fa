#pragma once
// The server's list of published updates, "update.txt": one update a line, fields separated by '|'.
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// One published update, its texts in UTF-8.
struct UpdateEntry {
  std::string name;
  std::string type;
  std::string version;
  std::string size;
  std::string description;  // the text, or the name of a text file on the server (DescriptionNamesFile)
  std::string files;        // comma-separated relative paths, '\' between folder names
  std::string identifier;   // recorded in "Updates.txt" once installed

  bool operator==(const UpdateEntry&) const = default;
};

// The updates of the list text (UTF-8) in order. Lines end with a line feed (a carriage return before it is
// dropped); empty fields are skipped, so "a||b" has two fields; a line with fewer than seven fields
// names no complete update and is skipped; fields after the seventh are ignored.
std::vector<UpdateEntry> ParseUpdateList(std::string_view text);

// A description field whose last three characters are exactly "txt" names a text file in the
// server's update folder that holds the description.
bool DescriptionNamesFile(std::string_view description);

}  // namespace ordwell
