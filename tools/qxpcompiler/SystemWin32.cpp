#include "System.h"

#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <random>

namespace qxpc {
namespace {

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::wstring WidePath(const std::string& path) {
  std::wstring wide = Widen(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

std::string PathFromWide(std::wstring path) {
  std::replace(path.begin(), path.end(), L'\\', L'/');
  return Narrow(path);
}

// The owner of the object is our user: the token's user, or its default owner for what we create.
// Windows records an owner for everything a program creates; where none is recorded (Wine records
// none for kernel objects) the object is no other user's.
bool IsOurs(HANDLE object, SE_OBJECT_TYPE type) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(object, type, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &descriptor) !=
      ERROR_SUCCESS)
    return false;
  bool ours = owner == nullptr;
  HANDLE token = nullptr;
  if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
      unsigned char buffer[SECURITY_MAX_SID_SIZE + 64];
      DWORD size = 0;
      if (!::GetTokenInformation(token, kind, buffer, sizeof buffer, &size)) continue;
      const PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid
                                         : reinterpret_cast<TOKEN_OWNER*>(buffer)->Owner;
      ours = ours || ::EqualSid(owner, sid);
    }
    ::CloseHandle(token);
  }
  ::LocalFree(descriptor);
  return ours;
}

}  // namespace

std::filesystem::path NativePath(const std::string& path) { return std::filesystem::path(WidePath(path)); }

std::string OwnExecutable() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return PathFromWide(buffer.substr(0, length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string WorkingFolder() {
  wchar_t buffer[32768];
  const DWORD length = ::GetCurrentDirectoryW(32768, buffer);
  if (length == 0 || length >= 32768) return "./";
  std::string folder = PathFromWide(std::wstring(buffer, length));
  return folder.back() == '/' ? folder : folder + "/";
}

std::string LastError() {
  wchar_t* buffer = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, ::GetLastError(), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : L"unknown error";
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
  return Narrow(text);
}

// The editor creates the block before it starts us, so that it outlives us; then we open it. Its
// handle stays open until we end.
char* OpenEditorMemory(const std::string& suffix, std::size_t size) {
  const HANDLE mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              static_cast<DWORD>(size), Widen("QXPROEDITORMESSAGE" + suffix).c_str());
  if (!mapping) return nullptr;
  if (::GetLastError() == ERROR_ALREADY_EXISTS && !IsOurs(mapping, SE_KERNEL_OBJECT)) {
    ::CloseHandle(mapping);
    return nullptr;
  }
  void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, size);
  if (!view) ::CloseHandle(mapping);
  return static_cast<char*>(view);
}

// The first user message, sent so that the editor has read the memory when it returns; an editor
// that hangs is not waited for long.
void NotifyEditor(const std::string& suffix) {
  const HWND editor = ::FindWindowW(Widen("TQXPROEDITOR" + suffix).c_str(), nullptr);
  if (editor) ::SendMessageTimeoutW(editor, WM_USER, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
}

bool WriteNewFile(const std::string& folder, const std::string& name, const std::string& text) {
  ::CreateDirectoryW(WidePath(folder).c_str(), nullptr);
  const std::wstring path = WidePath(folder + name);
  // A file of ours (not a link) that is in the way goes; anything else stays and fails the creation.
  const HANDLE old =
      ::CreateFileW(path.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (old != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain = ::GetFileInformationByHandle(old, &info) &&
                       !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    const bool ours = plain && IsOurs(old, SE_FILE_OBJECT);
    ::CloseHandle(old);
    if (ours) ::DeleteFileW(path.c_str());
  }
  const HANDLE file =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  return ::CloseHandle(file) && ok;
}

std::FILE* CreateSibling(const std::string& path, std::string& temporary) {
  std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = path + "." + std::to_string(random() % 1000000) + ".tmp";
    const HANDLE file = ::CreateFileW(WidePath(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return nullptr;
    }
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | _O_WRONLY);
    std::FILE* stream = descriptor >= 0 ? ::_fdopen(descriptor, "wb") : nullptr;
    if (!stream) {
      if (descriptor >= 0)
        ::_close(descriptor);
      else
        ::CloseHandle(file);
      ::DeleteFileW(WidePath(candidate).c_str());
      return nullptr;
    }
    temporary = candidate;
    return stream;
  }
  return nullptr;
}

// Every file may be run on Windows; only the move remains.
bool CommitSibling(const std::string& temporary, const std::string& path) {
  return ::MoveFileExW(WidePath(temporary).c_str(), WidePath(path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void RunAndWait(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  // The arguments are quoted the way the C runtime of the started program splits them again.
  std::wstring line = L"\"" + WidePath(program) + L"\"";
  for (const std::string& arg : args) {
    line += L" \"";
    std::size_t backslashes = 0;
    for (const wchar_t c : Widen(arg)) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION created{};
  if (!::CreateProcessW(WidePath(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        WidePath(folder).c_str(), &startup, &created))
    return;
  ::WaitForSingleObject(created.hProcess, INFINITE);
  ::CloseHandle(created.hThread);
  ::CloseHandle(created.hProcess);
}

// Windows finds a file whatever the case of its name.
std::string FindIgnoringCase(const std::string& name) { return name; }

}  // namespace qxpc
