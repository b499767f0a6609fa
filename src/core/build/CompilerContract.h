#pragma once
// The names and places by which the editor and the dialect's compiler find each other. docs/compiler-contract.md
// describes the whole contract for people who write compilers.
#include <string>
#include <vector>

namespace ordwell {

inline constexpr const char* kCompilerProgram = "Compiler/QXPCompiler.exe";  // below the installation
inline constexpr const char* kErrorReportName = "ErrorReport.txt";
inline constexpr const char* kHelpSourceName = "_Temp.qxsource";
inline constexpr const char* kHelpExecutableName = "Temp.exe";
// What the built program writes at the start of a line on its standard error when it stops with a
// run-time error; the rest of the line is the error text.
inline constexpr const char* kRuntimeErrorPrefix = "ERROR: ";
// The shared memory holds the status value and, once the compiler has sent its notification, a
// message of at most this many bytes ended by a zero byte.
inline constexpr std::size_t kCompilerMessageSize = 256;

// The environment variable that names an editor instance. When it is set, the shared memory and the
// notification socket carry it in their names, so several editors of one user (test runs, a build
// server beside a desktop session) do not take each other's messages. The compiler inherits it.
inline constexpr const char* kInstanceVariable = "QXPRO_EDITOR_INSTANCE";

// The shared memory "QXPROEDITORMESSAGE" of this user ("/QXPROEDITORMESSAGE-<uid>" on POSIX systems),
// with "-<instance>" appended when an instance is named.
std::string CompilerMemoryName();
// Where the compiler's notification reaches the editor: the window class "TQXPROEDITOR" on Windows;
// elsewhere a socket of that name in $XDG_RUNTIME_DIR, or in the per-user temporary folder when there
// is no usable runtime folder. With "-<instance>" appended when an instance is named.
std::string NotificationAddress(const std::string& tempFolder);
// Where the compiler's error report may stand, most preferred first: every one but the last counts
// only when it exists (the user's virtual store where the system keeps one, then the temporary
// folder); the one of the installation is the fallback.
std::vector<std::string> ErrorReportCandidates(const std::string& tempFolder, const std::string& installFolder);

}  // namespace ordwell
