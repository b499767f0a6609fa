// How Pellex tells the user something: a title and a text, shown by the platform.
#pragma once

#include <functional>
#include <string_view>

namespace pellex {

using ShowMessage = std::function<void(std::string_view title, std::string_view text)>;

constexpr std::string_view error_title = "Pellex Error";
constexpr std::string_view warning_title = "Pellex Warning";

}  // namespace pellex
