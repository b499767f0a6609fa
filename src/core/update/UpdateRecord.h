#pragma once
// "Updates.txt": the identifiers of the updates installed on this machine, one a line, in the order
// installed. It is only ever appended to.
#include <string>
#include <vector>

namespace ordwell {

inline constexpr const char* kUpdateRecordName = "Updates.txt";

// The recorded identifiers; none when the file is missing or unreadable.
std::vector<std::string> ReadInstalledIdentifiers(const std::string& path);

// Appends each identifier followed by a line break, creating the file when needed. The file is
// replaced as a whole, so a failure leaves the earlier records intact; a file that exists but cannot
// be read is left alone and the call fails.
bool AppendInstalledIdentifiers(const std::string& path, const std::vector<std::string>& identifiers);

}  // namespace ordwell
