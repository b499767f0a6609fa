/*
 * Converts text, paths and error messages between UTF-8 and UTF-16. Widen and Narrow each call the
 * system twice, to measure and then to fill, and the other functions build on them. WidePath adds
 * the long path prefix that PathFromWide takes off again.
 */
#include "platform/win32/Wide.h"

#include <algorithm>
#include <vector>

namespace ordwell::platform::win32 {
namespace {

// CreateDirectoryW's limit, the lowest of the classic path limits.
constexpr std::size_t kClassicPathLimit = MAX_PATH - 12;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  // With an explicit length the view needs no terminator, and none is counted into the result.
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::wstring WidePath(const std::string& path) {
  std::wstring wide = Widen(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  const bool drive = wide.size() >= 3 && wide[1] == L':' && IsSeparator(wide[2]);
  // A third character of '?' or '.' marks a path that already has a "\\?\" or "\\.\" prefix, which
  // must not get another.
  const bool share =
      wide.size() >= 3 && IsSeparator(wide[0]) && IsSeparator(wide[1]) && wide[2] != L'?' && wide[2] != L'.';
  // The limit is 260 - 12 = 248: 247 characters pass unchanged, 248 take the long form. Relative
  // paths stay as they are at any length.
  if (wide.size() < kClassicPathLimit || !(drive || share)) return wide;
  // The long form takes the path literally: "." and ".." must be resolved first.
  const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::vector<wchar_t> full(length + 1);
  if (length == 0 || ::GetFullPathNameW(wide.c_str(), length + 1, full.data(), nullptr) == 0) return wide;
  const std::wstring resolved(full.data());
  // A share loses its two leading separators: \\srv\dir becomes \\?\UNC\srv\dir.
  return drive ? L"\\\\?\\" + resolved : L"\\\\?\\UNC\\" + resolved.substr(2);
}

std::string PathFromWide(std::wstring_view path) {
  // Tested before the shorter "\\?\", which also begins this prefix. \\?\UNC\srv\a becomes
  // //srv/a.
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    path.remove_prefix(8);
    std::string narrow = "//" + Narrow(path);
    std::replace(narrow.begin(), narrow.end(), '\\', '/');
    return narrow;
  }
  if (path.rfind(L"\\\\?\\", 0) == 0) path.remove_prefix(4);
  std::string narrow = Narrow(path);
  std::replace(narrow.begin(), narrow.end(), '\\', '/');
  return narrow;
}

std::string SystemMessage(DWORD error) {
  // Allocated by the system, which is why its address is passed in place of a buffer and LocalFree
  // releases it.
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // A code without a system text still gives something readable, such as "error 12345".
  std::wstring text = length > 0 ? std::wstring(buffer, length) : L"error " + std::to_wstring(error);
  if (buffer) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  return Narrow(text);
}

}  // namespace ordwell::platform::win32
