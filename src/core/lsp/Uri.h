#pragma once
// file: URIs as clients send them, and the paths they name.
#include <optional>
#include <string>
#include <string_view>

namespace ordwell::lsp {

// The path of a file: URI (percent escapes decoded; "file:///C:/x" is "C:/x"); nothing for another
// scheme or a malformed escape.
std::optional<std::string> PathFromUri(std::string_view uri);
// The file: URI of an absolute path, with every byte outside the unreserved set escaped.
std::string UriFromPath(std::string_view path);

}  // namespace ordwell::lsp
