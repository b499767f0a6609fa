/*
 * Reads and extends the record file, which holds code page 1252 text on disk and UTF-8 in memory.
 * Appending loads the old text, adds to it and writes everything back.
 */
#include "core/update/UpdateRecord.h"

#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

// A record of identifiers a line: far below this in any real installation.
constexpr platform::ReadRules kRecordRules{16 * 1024 * 1024};

}  // namespace

std::vector<std::string> ReadInstalledIdentifiers(const std::string& path) {
  std::vector<std::string> identifiers;
  std::string text;
  if (!platform::FileExists(path) || !platform::ReadFile(path, text, kRecordRules)) return identifiers;
  for (const std::string_view line : SplitLines(text)) {
    if (!line.empty()) identifiers.push_back(Utf8FromCp1252(line));
  }
  return identifiers;
}

bool AppendInstalledIdentifiers(const std::string& path, const std::vector<std::string>& identifiers) {
  if (identifiers.empty()) return true;
  std::string text;
  // Going on after a failed read would replace the existing record with the new identifiers alone.
  if (platform::FileExists(path) && !platform::ReadFile(path, text, kRecordRules)) return false;
  // Otherwise a last line "A1" without its break would fuse with "B2" into "A1B2".
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  for (const std::string& identifier : identifiers) text += Cp1252FromUtf8(identifier) + "\r\n";
  return platform::WriteFileAtomic(path, text);
}

}  // namespace ordwell
