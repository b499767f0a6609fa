#include "platform/Folders.h"

#include <shlobj.h>

#include <cstdlib>
#include <vector>

#include "platform/Files.h"
#include "platform/win32/Security.h"
#include "platform/win32/Wide.h"

namespace ordwell::platform {
namespace {

using win32::PathFromWide;
using win32::WidePath;

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path;
}

std::string Environment(const wchar_t* name) {
  const DWORD length = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), length));
  return win32::Narrow(value);
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::string folder;
  if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = WithSlash(PathFromWide(path));
  ::CoTaskMemFree(path);
  return folder;
}

// "C:/a/b/../c/" as "C:/a/c/".
std::string FullFolder(const std::string& folder) {
  const std::wstring wide = WidePath(folder);
  const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::vector<wchar_t> full(length + 1);
  if (length == 0 || ::GetFullPathNameW(wide.c_str(), length + 1, full.data(), nullptr) == 0) return folder;
  return WithSlash(PathFromWide(full.data()));
}

// The string value INSTALL-PATH of HKEY_LOCAL_MACHINE\SOFTWARE\Qubrix\Qubrix Pro, opened read-only.
// The dialect's installer is a 32-bit program, so its view of the registry is asked first.
std::string RegisteredInstallDirectory() {
  for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qubrix\\Qubrix Pro", 0, KEY_QUERY_VALUE | view, &key) !=
        ERROR_SUCCESS)
      continue;
    DWORD size = 0;
    // A REG_EXPAND_SZ value is expanded and then counts as REG_SZ (asking for both types is refused).
    const DWORD types = RRF_RT_REG_SZ;
    std::wstring value;
    if (::RegGetValueW(key, nullptr, L"INSTALL-PATH", types, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
      value.resize(size / sizeof(wchar_t));
      if (::RegGetValueW(key, nullptr, L"INSTALL-PATH", types, nullptr, value.data(), &size) != ERROR_SUCCESS)
        value.clear();
      value.resize(value.find(L'\0') == std::wstring::npos ? value.size() : value.find(L'\0'));
    }
    ::RegCloseKey(key);
    if (!value.empty()) return WithSlash(PathFromWide(value));
  }
  return {};
}

}  // namespace

std::string ProgramPath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return PathFromWide(std::wstring_view(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramDirectory() {
  const std::string path = ProgramPath();
  return path.substr(0, path.find_last_of('/') + 1);
}

std::string CurrentDirectory() {
  const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(length, L'\0');
  if (length == 0 || ::GetCurrentDirectoryW(length, buffer.data()) == 0) return "./";
  buffer.resize(buffer.find(L'\0'));
  return WithSlash(PathFromWide(buffer));
}

// The system's temporary folder is the user's own: Windows gives each user one in the profile.
// It is taken only while it is what it should be; TMP pointing at a shared folder would let other
// users plant the files we read.
FolderResult UserTempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH) return {{}, "the system names no temporary folder"};
  const std::string path = WithSlash(PathFromWide(std::wstring_view(buffer, length)));
  if (!IsDirectory(path)) {
    MakeDirectories(path.substr(0, path.size() - 1));
    if (!IsDirectory(path)) return {{}, "the temporary folder " + path + " is not a folder"};
  }
  if (const std::string why = win32::WhyNotPrivate(WidePath(path)); !why.empty())
    return {{}, "the temporary folder " + path + " " + why};
  return {path, {}};
}

std::string UserConfigDirectory() {
  const std::string roaming = KnownFolder(FOLDERID_RoamingAppData);
  return roaming.empty() ? std::string() : roaming + "Ordwell/";
}

std::string UserCacheDirectory() {
  const std::string local = KnownFolder(FOLDERID_LocalAppData);
  return local.empty() ? std::string() : local + "Ordwell/";
}

// A Windows program keeps what it ships beside itself; what it writes goes there too while the user
// may add files to its folder, else into the user's application data folders.
ProgramFolders FoldersOf(const std::string& programDirectory) {
  ProgramFolders folders;
  folders.shared = programDirectory;
  const bool besideProgram =
      !programDirectory.empty() && win32::AccessGranted(WidePath(programDirectory), FILE_ADD_FILE);
  folders.data = besideProgram ? programDirectory : UserConfigDirectory();
  folders.cache = besideProgram ? programDirectory : UserCacheDirectory();
  folders.plugins = {programDirectory + "Plugins/"};

  const std::string configured = Environment(L"QXPRO_INSTALL_PATH");
  if (!configured.empty()) {
    folders.install = WithSlash(PathFromWide(win32::Widen(configured)));
  } else if (std::string registered = RegisteredInstallDirectory(); !registered.empty()) {
    folders.install = registered;
  } else {
    for (const char* relative : {"../sdk/", "../share/ordwell/sdk/"}) {
      if (IsDirectory(programDirectory + relative)) {
        folders.install = FullFolder(programDirectory + relative);
        break;
      }
    }
  }
  return folders;
}

std::string InstallDirectory() { return FoldersOf(ProgramDirectory()).install; }
std::string SharedDirectory() { return FoldersOf(ProgramDirectory()).shared; }
std::vector<std::string> PluginDirectories() { return FoldersOf(ProgramDirectory()).plugins; }

std::string DataDirectory() {
  const std::string data = FoldersOf(ProgramDirectory()).data;
  if (!data.empty()) MakeDirectories(data.substr(0, data.size() - 1));
  return data;
}

std::string CacheDirectory() {
  const std::string cache = FoldersOf(ProgramDirectory()).cache;
  if (!cache.empty()) MakeDirectories(cache.substr(0, cache.size() - 1));
  return cache;
}

// The local application data folder + "VirtualStore/" + the folder without its drive ("C:/").
std::string VirtualStoreFolder(const std::string& folder) {
  if (folder.size() < 3 || folder[1] != ':') return {};
  const std::string local = KnownFolder(FOLDERID_LocalAppData);
  return local.empty() ? std::string() : WithSlash(local + "VirtualStore/" + folder.substr(3));
}

}  // namespace ordwell::platform
