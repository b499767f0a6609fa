// A program for the Windows child-process tests: what it does is named by its first argument. Its
// standard streams are in text mode, so every line it writes ends in CR LF.
//   report      writes its working folder, its priority class and each further argument to
//               standard error, one a line
//   streams     writes "out1" and "out2" to standard output, "err" to standard error between them
//   exit N      ends with exit code N
//   crash       ends with an access violation
//   grandchild FILE  starts "wait" as a child of its own, writes its process id into FILE and waits
//   wait        waits for ever
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "report") {
    char folder[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    std::fprintf(stderr, "%s\n%lu\n", folder, static_cast<unsigned long>(::GetPriorityClass(::GetCurrentProcess())));
    for (int i = 2; i < argc; ++i) std::fprintf(stderr, "%s\n", argv[i]);
    std::fprintf(stderr, "no line end");
    return 0;
  }
  if (mode == "streams") {
    std::printf("out1\n");
    std::fflush(stdout);
    std::fprintf(stderr, "err\n");
    std::printf("out2");
    return 0;
  }
  if (mode == "exit" && argc > 2) return std::atoi(argv[2]);
  if (mode == "crash") {
    // Ends as an unhandled exception ends a program, with its code as the exit code, but without the
    // crash dialog or the debugger that the system (or Wine) would start.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  }
  if (mode == "grandchild" && argc > 2) {
    char self[MAX_PATH];
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string line = std::string("\"") + self + "\" wait";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!::CreateProcessA(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &created))
      return 2;
    std::FILE* file = std::fopen(argv[2], "w");
    if (!file) return 2;
    std::fprintf(file, "%lu", static_cast<unsigned long>(created.dwProcessId));
    std::fclose(file);
    ::WaitForSingleObject(created.hProcess, INFINITE);
    return 0;
  }
  if (mode == "wait") ::Sleep(INFINITE);
  return 3;
}
