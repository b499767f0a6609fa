// Find, Replace All and the line search of find in files over any text: every match is the search
// text (by the case rule) where it is said to be, whole words have delimiters round them, the
// replacements of a plan never overlap, the selection afterwards lies in the new text, and every
// line listed holds the search text. The first four bytes choose the flags, the selection and the
// length of the search text, which follows them; the rest is the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/editor/DisplayScan.h"
#include "core/editor/FindInFiles.h"
#include "core/editor/TextSearch.h"
#include "core/text/Cp1252.h"

namespace {

bool SameText(std::string_view a, std::string_view b, bool matchCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (matchCase ? a[i] != b[i] : ordwell::FoldCaseCp1252(a[i]) != ordwell::FoldCaseCp1252(b[i])) return false;
  return true;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t needleLength = std::min<std::size_t>(data[3] % 8, size - 4);
  const std::string needle(reinterpret_cast<const char*>(data + 4), needleLength);
  const std::string text(reinterpret_cast<const char*>(data + 4 + needleLength), size - 4 - needleLength);
  const auto at = [&](std::uint8_t byte) { return byte % (text.size() + 1); };

  ordwell::SearchRequest request;
  request.text = needle;
  request.down = (data[0] & 1) != 0;
  request.matchCase = (data[0] & 2) != 0;
  request.wholeWord = (data[0] & 4) != 0;
  request.inSelection = (data[0] & 8) != 0;
  const ordwell::TextRange selection{std::min(at(data[1]), at(data[2])), std::max(at(data[1]), at(data[2]))};

  if (const auto match = ordwell::FindText(text, request, selection)) {
    Check(match->length == needle.size() && match->position + match->length <= text.size());
    Check(SameText(std::string_view(text).substr(match->position, match->length), needle, request.matchCase));
    if (request.inSelection && !selection.empty())
      Check(match->position >= selection.start && match->position + match->length <= selection.end);
  }

  const std::size_t replaceLength = data[0] >> 4;
  const ordwell::ReplaceAllPlan plan = ordwell::PlanReplaceAll(text, request, replaceLength, selection);
  std::size_t previousEnd = 0;
  for (const std::size_t p : plan.positions) {
    Check(p >= previousEnd && p + needle.size() <= text.size());
    Check(SameText(std::string_view(text).substr(p, needle.size()), needle, request.matchCase));
    if (request.wholeWord && !(request.inSelection && !selection.empty())) {
      Check(p == 0 || ordwell::IsWordDelimiter(text[p - 1]));
      Check(p + needle.size() == text.size() || ordwell::IsWordDelimiter(text[p + needle.size()]));
    }
    previousEnd = p + needle.size();
  }
  const std::size_t newSize =
      text.size() + plan.positions.size() * replaceLength - plan.positions.size() * needle.size();
  Check(plan.selection.start <= plan.selection.end && plan.selection.end <= newSize);

  int previousLine = 0;
  ordwell::LineSearch(needle, request.matchCase).ForEachMatch(text, 0, [&](int line, std::string_view lineText) {
    Check(line > previousLine && lineText.find_first_of("\r\n") == std::string_view::npos);
    bool holds = false;
    for (std::size_t i = 0; i + needle.size() <= lineText.size() && !holds; ++i)
      holds = SameText(lineText.substr(i, needle.size()), needle, request.matchCase);
    Check(holds);
    previousLine = line;
    return true;
  });
  return 0;
}
