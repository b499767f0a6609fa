/*
 * Turns the editor's temporary project, a text of "key=value" lines, into a TempProject.
 * ReadTempProject finds the file whatever the case of its name, trims each key and value, converts
 * the two paths to UTF-8 with forward slashes and insists that both are present. SplitArguments is
 * a separate later step that cuts the stored argument text into the list a started program
 * receives.
 */
#include "TempProject.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "System.h"

namespace qxpc {
namespace {

// Code points of the Windows-1252 bytes 0x80-0x9F; the undefined ones keep their own value.
constexpr char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
                                0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};

// The project file is 8-bit Windows-1252 text; file names on this system are UTF-8.
std::string PathFromProject(const std::string& value) {
  std::string out;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Outside 0x80-0x9F a byte is its own code point. Byte 0xE4 becomes C3 A4; byte 0x80 maps to
    // 0x20AC and becomes E2 82 AC. The table holds 16-bit values, so three bytes are always
    // enough.
    const char32_t cp = byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
    if (c == '\\') {
      out += '/';
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts keep bytes above 0x7F from reaching tolower as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trimmed(const std::string& text) {
  // The file is read in binary mode, so a line ending in CR LF still carries its CR here.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool ReadTempProject(const std::string& name, TempProject& project, std::string& error) {
  const std::string path = FindIgnoringCase(name);
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) {
    error = "Cannot read the project " + name + ": " + LastError();
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    if (line.empty() || line[0] == ';' || equals == std::string::npos) continue;
    const std::string key = Trimmed(line.substr(0, equals));
    // Only the first '=' separates, so a value may contain more of them. When a key is repeated,
    // the last line wins.
    const std::string value = Trimmed(line.substr(equals + 1));
    if (SameIgnoringCase(key, "final source")) project.finalSource = PathFromProject(value);
    if (SameIgnoringCase(key, "executable")) project.executable = PathFromProject(value);
    if (SameIgnoringCase(key, "project name")) project.name = value;
    if (SameIgnoringCase(key, "CommandLineArguments")) project.arguments = value;
    if (SameIgnoringCase(key, "CLI")) project.cli = SameIgnoringCase(value, "YES");
  }
  if (project.finalSource.empty() || project.executable.empty()) {
    error = "The project " + name + " names no final source or no executable";
    return false;
  }
  return true;
}

// The text a "b c" "" gives three arguments: a, then b c, then an empty one. The quotes themselves
// are dropped.
std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false, quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      // A quote starts an argument even when nothing follows inside it; this is what keeps "" as
      // an empty argument.
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  // The last argument has no blank after it to push it. An unclosed quote runs to the end of the
  // text.
  if (inArgument) args.push_back(current);
  return args;
}

}  // namespace qxpc
