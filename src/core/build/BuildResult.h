#pragma once
// What the compiler reports: its message in the shared memory, its error report, its executable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

class FrameEvents;
struct BuildJob;
struct BuildReport;

// The number after the last blank of text ("... on line 12" gives 12); nothing without digits there.
struct TrailingNumber {
  std::int32_t value;
  std::string_view text;  // everything after the blank
};
std::optional<TrailingNumber> NumberAfterLastBlank(std::string_view text);

// The line a compiler message names: the number after its last blank once its last character is
// dropped ("Syntax error at line 12." gives 12). The compiler counts lines from 0.
std::optional<TrailingNumber> CompilerMessageLine(std::string_view message);

// Handles the compiler's notification: reads its message from the shared memory memoryName into
// report, warns when it names a line the editor changed by joining, and asks the frame to open the
// line (project builds only: a help example's lines are not the project's).
void OnCompilerMessage(const std::string& memoryName, const BuildJob& job, FrameEvents& frame, BuildReport& report);

// Shown when a report line names the packaging step.
inline constexpr const char* kAntiVirusAdvice =
    "The compilation process failed with 'CFileBuilder::AddPckToExe', this could indicate an issue with your "
    "anti-virus scanner. You should attempt to compile again, or if this problem occurs frequently you should add "
    "your project directory to the exceptions list in your anti-virus scanner software";

// Sends the rows that an error report's text gives to the frame: its third line, or with
// comprehensive reporting every non-empty line (and the third); the anti-virus advice for each line
// that names the packaging step.
void ReadErrorReportText(std::string_view text, bool comprehensive, FrameEvents& frame);

// The row a build posts when the compiler has written the executable.
inline constexpr const char* kCompilationSuccessful = "Compilation Successful";

// Deletes the error reports an earlier build left behind.
void ClearErrorReports(const std::string& tempFolder, const std::string& installFolder);

// Judges a finished compiler run and reports it as output rows: a compiler message or an error report
// means failure, otherwise the executable decides. Only an error report that is a regular file of
// the user is read, at most its first megabyte; afterwards every report is deleted.
bool ReadBuildResult(const BuildJob& job, const std::string& compilerMessage, FrameEvents& frame);

}  // namespace ordwell
