// A program for the Windows child-process tests: what it does is named by its first argument.
//   report      writes its working folder, its priority class and each further argument to
//               standard error, one a line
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
    std::fprintf(stderr, "%s\r\n%lu\r\n", folder, static_cast<unsigned long>(::GetPriorityClass(::GetCurrentProcess())));
    for (int i = 2; i < argc; ++i) std::fprintf(stderr, "%s\n", argv[i]);
    std::fprintf(stderr, "no line end");
    return 0;
  }
  if (mode == "exit" && argc > 2) return std::atoi(argv[2]);
  if (mode == "crash") {
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);  // no crash dialog, no debugger
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  }
  if (mode == "grandchild" && argc > 2) {
    char self[MAX_PATH];
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string line = std::string("\"") + self + "\" wait";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!::CreateProcessA(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &created)) return 2;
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
