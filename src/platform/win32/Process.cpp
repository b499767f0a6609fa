/*
 * Finds a program the way a command prompt would and starts it without waiting for it.
 * StartDetached resolves the name through FindOnPath, which walks the folders of PATH using Split
 * and Environment, and passes the full path to CreateProcessW.
 */
#include "platform/Process.h"

#include "platform/Files.h"
#include "platform/win32/CommandLine.h"
#include "platform/win32/Wide.h"

namespace ordwell::platform {
namespace {

// Empty parts are dropped, so "a;;b" gives "a" and "b", and callers may use back() on each part.
std::vector<std::string> Split(const std::string& list, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(separator, start);
    if (end == std::string::npos) end = list.size();
    if (end > start) parts.push_back(list.substr(start, end - start));
    // Moves past the size after the last part, which ends the loop: for "a;b" start goes 0, 2, 4.
    start = end + 1;
  }
  return parts;
}

std::string Environment(const wchar_t* name) {
  const DWORD length = ::GetEnvironmentVariableW(name, nullptr, 0);
  std::wstring value(length, L'\0');
  // The first length counts the terminating null and the second does not: a value of six
  // characters gives 7, then 6, so the resize drops the null.
  value.resize(length == 0 ? 0 : ::GetEnvironmentVariableW(name, value.data(), length));
  return win32::Narrow(value);
}

}  // namespace

// A name without an extension is tried with each of PATHEXT's, as the command prompt does.
std::string FindOnPath(const std::string& name) {
  // A name with a slash is taken as a path: neither PATH nor the extensions are tried.
  if (name.find_first_of("/\\") != std::string::npos) return FileExists(name) ? name : std::string();
  // The empty extension comes first, so the name as given wins over an extended one in the same
  // folder.
  std::vector<std::string> extensions{""};
  if (name.find('.') == std::string::npos) {
    const std::string pathExt = Environment(L"PATHEXT");
    for (const std::string& extension : Split(pathExt.empty() ? ".COM;.EXE;.BAT;.CMD" : pathExt, ';'))
      extensions.push_back(extension);
  }
  // Folders are the outer loop, so an earlier folder wins whatever the extension.
  for (std::string folder : Split(Environment(L"PATH"), ';')) {
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    for (const std::string& extension : extensions) {
      const std::string candidate = win32::PathFromWide(win32::Widen(folder + name + extension));
      if (FileExists(candidate)) return candidate;
    }
  }
  return {};
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder) {
  const std::string path = FindOnPath(program);
  if (path.empty()) return false;
  // Not const, because CreateProcessW may modify this buffer.
  std::wstring commandLine = win32::CommandLine(path, args);
  // When empty, a null pointer is passed below and the child starts in our current folder.
  const std::wstring folder = workingFolder.empty() ? std::wstring() : win32::WidePath(workingFolder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION created{};
  if (!::CreateProcessW(win32::WidePath(path).c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &created))
    return false;
  ::CloseHandle(created.hThread);
  ::CloseHandle(created.hProcess);
  // Tells only that the process was created; closing its handles does not end it.
  return true;
}

}  // namespace ordwell::platform
