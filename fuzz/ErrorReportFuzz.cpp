// An error report of any bytes: without comprehensive reporting at most its third line is shown,
// with it no more rows than the report has lines, and the anti-virus advice only for lines that
// name the packaging step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/app/FrameEvents.h"
#include "core/build/BuildResult.h"
#include "core/text/TextLines.h"

namespace {

struct CountingFrame : ordwell::FrameEvents {
  void StartProgress(int) override {}
  void AdvanceProgress(int) override {}
  void AddOutputRow(const std::string& text, ordwell::OutputKind kind) override {
    if (kind != ordwell::OutputKind::Error) std::abort();
    ++rows;
  }
  void ParserIndicator(bool) override {}
  void OpenBuildLine(int) override {}
  void AntiVirusAdvice() override { ++advice; }
  std::size_t rows = 0;
  std::size_t advice = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = ordwell::SplitLines(text);
  std::size_t packaging = 0;
  for (const std::string_view line : lines)
    if (line.find("CFileBuilder::AddPckToExe") != std::string_view::npos) ++packaging;
  CountingFrame brief, full;
  ordwell::ReadErrorReportText(text, false, brief);
  ordwell::ReadErrorReportText(text, true, full);
  if (brief.rows != (lines.size() > 2 ? 1u : 0u) || full.rows > lines.size()) std::abort();
  if (brief.advice != packaging || full.advice != packaging) std::abort();
  return 0;
}
