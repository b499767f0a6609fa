/*
 * Joins the program and its arguments with single spaces, quoting an argument only where it needs
 * it.
 */
#include "platform/win32/CommandLine.h"

#include <algorithm>

#include "platform/win32/Wide.h"

namespace ordwell::platform::win32 {
namespace {

// Backslashes are literal except before a double quote, where each pair stands for one.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // One backslash before a quote becomes three: two stand for the backslash, the third escapes
    // the quote. Before other characters the count stays as it is.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::wstring line;
  std::wstring path = Widen(program);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  AppendQuoted(line, path);
  for (const std::string& arg : args) {
    const std::wstring wide = Widen(arg);
    line += L' ';
    // An empty argument without quotes would disappear from the line.
    if (!wide.empty() && wide.find_first_of(L" \t\n\v\"") == std::wstring::npos)
      line += wide;
    else
      AppendQuoted(line, wide);
  }
  return line;
}

}  // namespace ordwell::platform::win32
