// The display scan of any text with the real word classification: one look for every character of
// the visible range, and every span, case fix and completion word inside the text. The first bytes
// choose the caret, the selection and where the visible range ends.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"
#include "core/editor/DisplayScan.h"
#include "core/language/KeywordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Four control bytes come first: caret, hover, end of the visible range, flags. The second and
  // third also give the selection, and the rest of the input is the text.
  if (size < 4) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
  // Maps a byte to an offset from 0 to text.size() inclusive: with 5 characters, 200 becomes 200 %
  // 6 = 2. Empty text gives 0, which avoids needless arithmetic on it.
  const auto at = [&](std::uint8_t byte) { return text.empty() ? 0 : byte % (text.size() + 1); };
  // Static, so the table is built on the first run and shared by later ones.
  static const ordwell::KeywordTable keywords =
      ordwell::KeywordTable::FromEntries({{"PRINT", "Text", "print.htm"},
                                          {"SET DISPLAY MODE", "Width, Height", "set display mode.htm"},
                                          {"STR$", "Value", "str.htm"},
                                          {"END", "", "end.htm"},
                                          {"ENDFUNCTION", "", "endfunction.htm"}});
  ordwell::CodeItemStore store;
  {
    // The inner scope ends the lock's life before the display scan starts, whose classifier is
    // handed the same store.
    const std::atomic<bool> abort{false};
    const auto lock = store.LockWithoutLimit();
    ordwell::ScanCode(store, lock, {text, "fuzz.qxa", ordwell::AnalysisMode::View}, abort);
  }
  ordwell::ScanState state;
  state.caret = at(data[0]);
  state.hover = at(data[1]);
  state.completionActive = (data[3] & 1) != 0;
  ordwell::DisplayScanInput in;
  in.text = text;
  in.end = at(data[2]);
  // The two bytes come in either order, so min and max keep the start at or before the end.
  in.selectionStart = std::min(at(data[1]), at(data[2]));
  in.selectionEnd = std::max(at(data[1]), at(data[2]));
  in.bracketCheck = (data[3] & 2) != 0;
  in.hasColourMarker = [](int line) { return line % 3 == 1; };
  in.isHidden = [](int line) { return line % 5 == 4; };
  in.classify = [&](std::string_view all, std::size_t b, char first, char second, int line, ordwell::ScanState& st) {
    const int wordClass = ordwell::ClassifyForScan(keywords, store, true, all, b, first, second, line, st);
    // For a classified word, spanEnd must be the offset of a real character from b on, so
    // all.size() itself is already out of range. The casts keep the comparison signed, so a
    // negative spanEnd is caught too.
    if (wordClass != 0 && (st.spanEnd < static_cast<long long>(b) || st.spanEnd >= static_cast<long long>(all.size())))
      std::abort();
    return wordClass;
  };
  const ordwell::DisplayScanResult result = ordwell::RunDisplayScan(in, state);
  // The result must hold one look for each offset from in.first, left at its default here, up to
  // in.end.
  if (result.looks.size() != in.end - in.first) std::abort();
  for (const ordwell::CharLook look : result.looks)
    if (static_cast<int>(ordwell::ClassOf(look)) >= ordwell::kTextClassCount) std::abort();
  if (!state.fixText.empty() && state.fixOffset + state.fixText.size() > text.size()) std::abort();
  // Unlike a span end, the start of the completion word may equal text.size(), the position after
  // the last character.
  if (state.completionWordStart > text.size()) std::abort();
  return 0;
}
