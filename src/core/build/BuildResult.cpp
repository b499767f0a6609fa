/*
 * Turns what the compiler leaves behind into output rows, line numbers and a verdict. While the
 * compiler runs, OnCompilerMessage stores its message in the build's report; once it has ended,
 * ReadBuildResult weighs that message, then an error report, then the executable, and deletes the
 * reports. The first sign of failure decides, so a build succeeds only with no message, no report
 * that could be read and an executable in place.
 */
#include "core/build/BuildResult.h"

#include <algorithm>
#include <limits>

#include "core/app/FrameEvents.h"
#include "core/app/OutsideFiles.h"
#include "core/build/BuildRun.h"
#include "core/build/CompilerContract.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"
#include "platform/SharedMemory.h"

namespace ordwell {

std::optional<TrailingNumber> NumberAfterLastBlank(std::string_view text) {
  const auto blank = text.rfind(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view after = text.substr(blank + 1);
  // Without digits there is no line to open (rather than line 0).
  if (after.empty() || after[0] < '0' || after[0] > '9') return std::nullopt;
  // The returned text views the caller's string, so that string must outlive the result.
  return TrailingNumber{LeadingInt(after), after};
}

std::optional<TrailingNumber> CompilerMessageLine(std::string_view message) {
  if (message.empty()) return std::nullopt;
  message.remove_suffix(1);
  return NumberAfterLastBlank(message);
}

void OnCompilerMessage(const std::string& memoryName, const BuildJob& job, FrameEvents& frame, BuildReport& report) {
  platform::SharedMemoryReader memory;
  if (!memory.Open(memoryName)) return;
  std::string bytes = memory.Read(kCompilerMessageSize);
  // When there is no zero byte, find gives npos and min keeps the full length.
  bytes.resize(std::min(bytes.find('\0'), bytes.size()));
  report.compilerMessage = Utf8FromCp1252(bytes);
  // The line is parsed from the raw bytes, whose views stay valid until the end of this function.
  const auto line = CompilerMessageLine(bytes);
  if (!line) return;
  const std::int32_t buildLine = line->value < std::numeric_limits<std::int32_t>::max() ? line->value + 1 : line->value;
  // The compiler counts from 0, the edited lines from 1.
  if (std::binary_search(job.editedLines.begin(), job.editedLines.end(), buildLine))
    frame.AddOutputRow("The Qubrix compiler has reported an error on a line modified by the Editor at line " +
                           std::string(line->text) + ".",
                       OutputKind::Warning);
  report.messageLine = buildLine;
  if (job.kind == BuildKind::Project) frame.OpenBuildLine(buildLine);
}

void ClearErrorReports(const std::string& tempFolder, const std::string& installFolder) {
  for (const std::string& path : ErrorReportCandidates(tempFolder, installFolder)) platform::RemoveFile(path);
}

void ReadErrorReportText(std::string_view text, bool comprehensive, FrameEvents& frame) {
  std::size_t n = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (line.find("CFileBuilder::AddPckToExe") != std::string_view::npos) frame.AntiVirusAdvice();
    // n counts empty lines too, so the third line is the third of the text, and it is sent even
    // when empty.
    if ((!line.empty() && comprehensive) || n == 2) frame.AddOutputRow(Utf8FromCp1252(line), OutputKind::Error);
    ++n;
  });
}

namespace {

bool JudgeBuild(const BuildJob& job, const std::string& compilerMessage, FrameEvents& frame) {
  if (!compilerMessage.empty()) {
    frame.AddOutputRow(compilerMessage, OutputKind::Error);
    // The message alone proves the failure; only comprehensive reporting goes on to add the
    // report's rows.
    if (!job.comprehensiveReporting) return false;
  }
  const std::vector<std::string> candidates = ErrorReportCandidates(job.tempFolder, job.installFolder);
  // The search stops before the last candidate, so a miss yields that last element rather than
  // end(), and the dereference below is valid. This needs a list that is never empty.
  const auto existing = std::find_if(candidates.begin(), candidates.end() - 1, platform::FileExists);
  const std::string& reportPath = *existing;  // the installation's place when no other holds a report
  std::string bytes;
  const platform::ReadResult read = platform::ReadFile(reportPath, bytes, kErrorReportRules);
  if (read) {
    if (read.cut) frame.AddOutputRow("The error report is cut short: " + read.error, OutputKind::Warning);
    ReadErrorReportText(bytes, job.comprehensiveReporting, frame);
    return false;
  }
  // A report that is no file of ours (a link, another user's, a pipe) is not the compiler's word.
  if (!read.missing) frame.AddOutputRow("The error report was not read: " + read.error, OutputKind::Warning);
  // Reached with comprehensive reporting when no report could be read: the message still means
  // failure, even if an executable exists.
  if (!compilerMessage.empty()) return false;
  // The worker deletes the old executable before compiling, so one found here was written since.
  if (platform::FileExists(job.outputFile)) {
    frame.AddOutputRow(kCompilationSuccessful, OutputKind::Message);
    return true;
  }
  frame.AddOutputRow("Compilation Failed (No exe created)", OutputKind::Error);
  return false;
}

}  // namespace

bool ReadBuildResult(const BuildJob& job, const std::string& compilerMessage, FrameEvents& frame) {
  // Judging comes first because it reads the reports that the next step deletes.
  const bool succeeded = JudgeBuild(job, compilerMessage, frame);
  // Read or not, a report is never left for the next build (or the next user) to find.
  ClearErrorReports(job.tempFolder, job.installFolder);
  return succeeded;
}

}  // namespace ordwell
