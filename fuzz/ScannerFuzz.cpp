// The semantic scan of any text: it records items with lines inside the text, and a line check of
// the same text finds exactly the errors that the view analysis records, whatever its line ends.
// The classification of every word of it against what was recorded stays within the text.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/analysis/Scanner.h"
#include "core/language/ClassifyWord.h"
#include "core/language/KeywordTable.h"
#include "core/text/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ordwell::CodeItemStore store;
  const std::atomic<bool> abort{false};
  // Carriage returns end lines as line feeds do: the same text with every line end one line feed.
  std::string lineFeeds;
  for (std::size_t i = 0; i < text.size(); ++i) {
    lineFeeds += text[i] == '\r' ? '\n' : text[i];
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  const int lines = 1 + static_cast<int>(std::count(lineFeeds.begin(), lineFeeds.end(), '\n'));
  {
    const auto lock = store.LockWithoutLimit();
    ordwell::ScanCode(store, lock, {text, "fuzz.qxa", ordwell::AnalysisMode::View}, abort);
    const ordwell::ScanResult check =
        ordwell::ScanCode(store, lock, {text, "", ordwell::AnalysisMode::LineCheck}, abort);
    const ordwell::CodeItems& items = store.Items(lock);
    if (check.lineErrors.size() != items.errors.size()) std::abort();
    for (std::size_t i = 0; i < items.errors.size(); ++i) {
      if (items.errors[i].message != check.lineErrors[i].message || items.errors[i].line != check.lineErrors[i].line)
        std::abort();
      if (items.errors[i].line < 1 || items.errors[i].line > lines) std::abort();
    }
    // The text with line feeds only has the same errors on the same lines.
    if (ordwell::ScanCode(store, lock, {lineFeeds, "", ordwell::AnalysisMode::LineCheck}, abort).lineErrors !=
        check.lineErrors)
      std::abort();
    for (const auto& variable : items.variables)
      if (variable.scopeLast != ordwell::VariableItem::kUnsetScopeEnd && variable.scopeLast < variable.scopeFirst)
        std::abort();
  }
  const ordwell::KeywordTable keywords = ordwell::KeywordTable::FromEntries({{"PRINT", "Text", "print.htm"}});
  ordwell::WordAt word;
  word.text = text;
  word.end = text.size();
  word.allowVariableFix = true;
  ordwell::CommandHelp help;
  for (std::size_t start = 0; start < text.size(); ++start) {
    const std::string upper = ordwell::ToUpperAscii(text.substr(start, 2));
    word.begin = start;
    word.first = upper[0];
    word.second = upper.size() > 1 ? upper[1] : '\0';
    const ordwell::Classification result = ordwell::ClassifyWord(keywords, store, word, help);
    if (result.wordClass != ordwell::WordClass::None && result.lastOffset >= text.size()) std::abort();
    if (result.caseFix && result.caseFix->offset + result.caseFix->length > text.size()) std::abort();
  }
  return 0;
}
