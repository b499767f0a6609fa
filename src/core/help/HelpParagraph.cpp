/*
 * Finds the paragraph with case-blind searches for its tags, then walks its inner text once,
 * skipping tags, folding blanks and passing character references to AppendReference.
 */
#include "core/help/HelpParagraph.h"

#include <algorithm>
#include <cctype>

#include "core/text/TextLines.h"

namespace ordwell {
namespace {

// Returns npos when nothing is found; a from past the end is clamped, so it searches an empty
// range.
std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from) {
  const auto at =
      std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(), what.begin(),
                  what.end(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                  });
  return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// Takes the name without its & and semicolon; one it cannot decode goes out as it was written.
void AppendReference(std::string& out, std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}, {"rsaquo", "\u203A"}};
  for (const auto& [known, text] : kNamed) {
    if (name == known) {
      out += text;
      return;
    }
  }
  if (name.size() > 1 && name[0] == '#') {
    // A hexadecimal code counts as 0 and so fails the range test: "&#x41;" stays as it is, while
    // "&#65;" becomes A.
    const std::int32_t code = name[1] == 'x' || name[1] == 'X' ? 0 : LeadingInt(name.substr(1));
    if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
      return;
    }
  }
  out += '&';
  out += name;
  out += ';';
}

}  // namespace

std::string FirstParagraphOfPage(std::string_view html) {
  std::size_t at = FindNoCase(html, "</h1>", 0);
  at = FindNoCase(html, "<p", at == std::string_view::npos ? 0 : at);
  // "<p" followed by ">" or a blank: not "<pre".
  while (at != std::string_view::npos && at + 2 < html.size() && html[at + 2] != '>' &&
         !std::isspace(static_cast<unsigned char>(html[at + 2])))
    at = FindNoCase(html, "<p", at + 2);
  if (at == std::string_view::npos) return {};
  const std::size_t open = html.find('>', at);
  if (open == std::string_view::npos) return {};
  std::size_t end = FindNoCase(html, "</p>", open);
  // A paragraph without a closing tag runs to the end of the page.
  if (end == std::string_view::npos) end = html.size();
  const std::string_view inner = html.substr(open + 1, end - open - 1);
  std::string text;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c == '<') {
      const std::size_t close = inner.find('>', i);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '&' && inner.find(';', i) != std::string_view::npos && inner.find(';', i) - i <= 8) {
      // The semicolon is at most eight places after the ampersand; with a farther one, or none,
      // the & is copied as plain text.
      const std::size_t semicolon = inner.find(';', i);
      AppendReference(text, inner.substr(i + 1, semicolon - i - 1));
      i = semicolon;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      // Blanks before the first character are dropped here; one left at the end is for Trim.
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  return std::string(Trim(text));
}

}  // namespace ordwell
