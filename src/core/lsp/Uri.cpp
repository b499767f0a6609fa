/*
 * Turns file URIs into paths and paths into file URIs by working on the text alone, without
 * looking at the disk. Reading takes off the scheme, the host and then the query or fragment, and
 * decodes percent escapes last; the first part it cannot accept makes the whole result empty.
 * Writing leaves the host empty and escapes byte by byte.
 */
#include "core/lsp/Uri.h"

#include <cctype>

#include "core/text/TextLines.h"

namespace ordwell::lsp {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDriveLetterPath(std::string_view path) {
  return path.size() >= 3 && path[0] == '/' && std::isalpha(static_cast<unsigned char>(path[1])) &&
         (path[2] == ':' || path.substr(2, 3) == "%3A" || path.substr(2, 3) == "%3a");
}

}  // namespace

std::optional<std::string> PathFromUri(std::string_view uri) {
  if (!StartsWithNoCase(uri, "file://")) return std::nullopt;
  std::string_view rest = uri.substr(7);
  // An authority other than the local host names another machine.
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && !EqualsNoCase(host, "localhost")) return std::nullopt;
  rest = rest.substr(slash);
  // The cut comes before decoding, so an escaped "%3F" or "%23" stays in the path as an ordinary
  // character.
  if (const std::size_t end = rest.find_first_of("?#"); end != std::string_view::npos) rest = rest.substr(0, end);
  // "/C%3A/x" loses its slash here, while the colon is still escaped, and is decoded to "C:/x"
  // below.
  if (IsDriveLetterPath(rest)) rest.remove_prefix(1);
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    if (i + 2 >= rest.size()) return std::nullopt;
    const int high = HexValue(rest[i + 1]);
    const int low = HexValue(rest[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0') return std::nullopt;
    path += byte;
    i += 2;
  }
  return path;
}

std::string UriFromPath(std::string_view path) {
  std::string uri = "file://";
  if (!path.empty() && path[0] != '/') uri += '/';  // a drive letter
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' ||
        (c == ':' && uri.size() == 9)) {
      uri += c;
    } else if (c == '\\') {
      uri += '/';
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    }
  }
  return uri;
}

}  // namespace ordwell::lsp
