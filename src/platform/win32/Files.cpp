/*
 * Examines, reads, replaces and lists files through the wide-character Windows calls. Questions
 * about a path mostly start with a handle from OpenForQuery and go on to the kind, identity or
 * time of what it opened. WriteFileAtomic writes a complete temporary beside the target before it
 * touches the target, then swaps the two or copies the data into the existing file, and at the end
 * clears what earlier saves left. Error texts are made from the thread's last error, so they must
 * be built before any cleanup call can change it.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/win32/Security.h"
#include "platform/win32/Wide.h"

namespace ordwell::platform {
namespace {

using win32::Handle;
using win32::PathFromWide;
using win32::SystemMessage;
using win32::WidePath;

// Sharing everything means that our looking at or reading a file does not stop another program
// from writing, renaming or deleting it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The default for code is evaluated anew at each call, so it is the last error at that moment.
// Call this before deleting a temporary, as the delete may set another error.
void SetError(std::string* error, const std::string& what, DWORD code = ::GetLastError()) {
  if (error) *error = what + ": " + SystemMessage(code);
}

// The separator is dropped: "C:/a.qxa" gives "C:" and "/a.qxa" an empty string, so a "/" must be
// added before a name is joined again. A bare name gives ".".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }  // npos + 1 == 0

// Names that Windows takes for devices in every folder: "CON", "NUL", "COM1" ..., also with an
// extension ("con.qxa"). Opening one would read the console or a port instead of a file.
bool IsDeviceName(const std::string& path) {
  std::string base = NameOf(path);
  // Cut at the first dot, not the last, and then stripped of spaces at the end: "dir/nul .tar.gz"
  // becomes "nul " and then "nul", which is a device.
  base = base.substr(0, base.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
    return true;
  // The length must be exactly 4, so "COM1" to "COM9" are devices here while "COM10" and "COM0"
  // are ordinary names.
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
         base[3] <= '9';
}

// Errors that mean nothing is there, including a malformed name or an absent drive. Others, such
// as denied access, mean that the file may well exist.
bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
         error == ERROR_BAD_NETPATH || error == ERROR_INVALID_DRIVE;
}

// A handle for looking at what path names, following links unless told otherwise; folders open too.
Handle OpenForQuery(const std::string& path, bool followLinks, DWORD access = FILE_READ_ATTRIBUTES) {
  // CreateFileW opens a folder only with the backup flag. The reparse flag opens a link itself
  // instead of its target.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return Handle(::CreateFileW(WidePath(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr));
}

// Returns null for a regular file, so that callers can test and name the obstacle in one
// condition. info is looked at only for disk files; for a pipe or a device it may be all zero. A
// link that leads to a folder has the folder attribute as well and is called a folder.
const char* KindOf(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info) {
  switch (::GetFileType(file)) {
    case FILE_TYPE_DISK:
      if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "a folder";
      if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return "a symbolic link";
      return nullptr;  // a regular file
    case FILE_TYPE_PIPE: return "a pipe";
    case FILE_TYPE_CHAR: return "a device";
    default: return "a special file";
  }
}

bool WriteAll(HANDLE file, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // WriteFile counts in 32 bits, so a larger size would be cut off by the cast: 5 GiB go out as
    // five pieces of 1 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
    DWORD written = 0;
    // Success with nothing written counts as a failure, since the loop would otherwise never end.
    if (!::WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    left -= written;
  }
  return true;
}

std::string RandomCharacters(std::size_t count) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // One generator for each thread, so that no lock is needed.
  thread_local std::mt19937 generator{std::random_device{}()};
  // The bounds are inclusive and sizeof counts the terminating zero: 62 characters make 63, so the
  // last index is 61. The alphabet must stay letters and digits, because RemoveLeftoverTemporaries
  // recognizes names by that.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += kAlphabet[pick(generator)];
  return text;
}

// Creates a new file that did not exist, with a random part in its name; its path goes to created.
Handle CreateNewFile(const std::string& before, const std::string& after, std::string& created) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = before + RandomCharacters(6) + after;
    // CREATE_NEW tests for the name and takes it in one step, so two programs cannot get the same
    // file. Sharing is 0: nobody else can read or write the file until this handle closes.
    Handle file(::CreateFileW(WidePath(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
    if (file) {
      created = candidate;
      return file;
    }
    // Only a name already taken is worth another try. Any other error, such as a missing folder,
    // would come back each time.
    if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

// Temporaries of a save are named ".NAME.ordwell-" and six random characters, beside the file.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".ordwell-"; }

// Writes data into the file itself, keeping its identity (and so its owner and its other names).
bool OverwriteInPlace(const std::string& path, const std::string& data) {
  const Handle file(::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  // The old content is not emptied first. SetEndOfFile cuts at the position after the last write:
  // when 40 bytes replace 100, it removes the remaining 60.
  return file && ::GetFileType(file.get()) == FILE_TYPE_DISK && WriteAll(file.get(), data) &&
         ::SetEndOfFile(file.get()) && ::FlushFileBuffers(file.get());
}

// Removes the temporaries that interrupted saves of name left in folder: our own regular files whose
// names are the prefix and six letters or digits.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  for (const std::string& candidate : EntryNamesIn(folder)) {
    // For "a.qxa" the prefix ".a.qxa.ordwell-" has 15 characters, so only names of exactly 21 are
    // looked at.
    if (candidate.size() != prefix.size() + 6 || candidate.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()), candidate.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    const std::string full = folder + "/" + candidate;
    // Links are not followed, so a link with a matching name is seen as a link and stays.
    // READ_CONTROL is needed to read the owner.
    const Handle file = OpenForQuery(full, false, FILE_READ_ATTRIBUTES | READ_CONTROL);
    BY_HANDLE_FILE_INFORMATION info{};
    // The delete runs while this handle is still open, which works because OpenForQuery shares
    // deletion.
    if (file && ::GetFileInformationByHandle(file.get(), &info) && !KindOf(file.get(), info) &&
        !win32::OwnedByAnotherUser(file.get(), SE_FILE_OBJECT))
      ::DeleteFileW(WidePath(full).c_str());
  }
}

// The file a link leads to, as a full path; path itself when it is no link.
std::string FinalPath(const std::string& path, HANDLE opened) {
  // These are the attributes of the link itself, since this call does not follow it, while opened
  // already refers to the target.
  const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(opened, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    // When the path fits, length leaves out the terminating zero and is below the buffer size.
    // When it does not, length is the size needed, so a result of 300 for a buffer of 260 enlarges
    // it for another round.
    if (length < buffer.size()) return PathFromWide(std::wstring_view(buffer.data(), length));
    buffer.resize(length + 1);
  }
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
  if (path.empty()) return FileKind::Missing;
  // Tested by name before anything is opened, because opening a device name would reach the
  // device.
  if (IsDeviceName(path)) return FileKind::Other;
  const Handle file = OpenForQuery(path, true);
  if (!file) {
    // Some objects refuse even a look at their attributes; the folder listing still knows them.
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Missing;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::Folder : FileKind::Regular;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  // Pipes and devices have no file information worth asking for, so the type is tested first.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.get(), &info))
    return FileKind::Other;
  return info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::Folder : FileKind::Regular;
}

bool FileExists(const std::string& path) { return KindOfFile(path) == FileKind::Regular; }

bool IsDirectory(const std::string& path) { return KindOfFile(path) == FileKind::Folder; }

bool SameFile(const std::string& a, const std::string& b) {
  // Both handles stay open during the comparison: the index of a deleted file can be given to a
  // new one. Links are followed, so a link and its target are the same file; a path that cannot be
  // opened equals nothing, not even itself.
  const Handle first = OpenForQuery(a, true), second = OpenForQuery(b, true);
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return first && second && ::GetFileInformationByHandle(first.get(), &x) &&
         ::GetFileInformationByHandle(second.get(), &y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

// "C:/...", or "//server/share/..." of the network.
bool IsFullPath(const std::string& path) {
  // The separator is required: "C:name" depends on the current folder of the drive. A single
  // leading separator is not enough either, as it depends on the current drive.
  if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && IsSeparator(path[2]))
    return true;
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

bool RemoveFile(const std::string& path) { return ::DeleteFileW(WidePath(path).c_str()) != FALSE; }

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  // The root ("C:" or "//server/share") exists or not; it cannot be made.
  std::size_t pos = 0;
  if (path.size() >= 2 && path[1] == ':') {
    // The search below starts one past pos, so for "C:/a/b" the first folder tried is "C:/a" and
    // not "C:". The network branch likewise sets pos to the separator after the share.
    pos = 2;
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    pos = path.find_first_of("/\\", 2);
    if (pos != std::string::npos) pos = path.find_first_of("/\\", pos + 1);
  }
  while (pos != std::string::npos && pos < path.size()) {
    pos = path.find_first_of("/\\", pos + 1);
    // After the last separator pos is npos, and this takes the whole path, which makes the last
    // folder in the same loop.
    const std::string partial = path.substr(0, pos);
    // A partial that ends in a separator comes from a doubled or final one, as in "a//b", and
    // names a folder already handled.
    if (partial.empty() || IsSeparator(partial.back()) || IsDirectory(partial)) continue;
    // The folder may have appeared since the check above. If a file has the name instead, the test
    // at the end returns false.
    if (!::CreateDirectoryW(WidePath(partial).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  return IsDirectory(path);
}

void InputFile::Close() {
  // handle_ keeps the HANDLE as an integer, and -1 is the value of INVALID_HANDLE_VALUE. Resetting
  // it makes a second Close harmless.
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

bool InputFile::OpenNative(const std::string& path, const ReadRules& rules, std::uint64_t& size) {
  const auto fail = [&](const std::string& why) {
    result_.error = why;
    return false;
  };
  if (IsDeviceName(path)) return fail(path + " is a device, not a regular file");
  // The backup flag lets a folder open, so that the error can say it is one. With ownFileOnly a
  // link is opened as itself and then refused, whatever it leads to.
  const DWORD flags =
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN | (rules.ownFileOnly ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  const HANDLE file =
      ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    result_.missing = IsMissing(error);
    return fail("cannot open " + path + ": " + SystemMessage(error));
  }
  // From here on handle_ owns the file, also when a check below fails; Close releases it.
  handle_ = reinterpret_cast<std::intptr_t>(file);
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(file) == FILE_TYPE_DISK && !::GetFileInformationByHandle(file, &info))
    return fail("cannot read " + path + ": " + SystemMessage(::GetLastError()));
  if (const char* kind = KindOf(file, info)) return fail(path + " is " + kind + ", not a regular file");
  if (rules.ownFileOnly && win32::OwnedByAnotherUser(file, SE_FILE_OBJECT))
    return fail(path + " belongs to another user");
  // The size comes in two 32-bit halves: a high half of 1 and a low half of 0 are 4 GiB. The cast
  // must come before the shift, which would otherwise be done in 32 bits.
  size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return true;
}

std::int64_t InputFile::ReadSome(char* data, std::size_t room, std::string& why) {
  DWORD n = 0;
  // One call may deliver less than room, and at most 1 GiB; 0 means the end of the file and -1 a
  // failure described in why.
  if (::ReadFile(reinterpret_cast<HANDLE>(handle_), data, static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30)), &n,
                 nullptr))
    return n;
  why = SystemMessage(::GetLastError());
  return -1;
}

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
  std::string target = path;
  DWORD attributes = 0;
  bool exists = false;
  bool inPlace = false;
  if (const Handle old = OpenForQuery(path, true, FILE_READ_ATTRIBUTES | READ_CONTROL)) {
    BY_HANDLE_FILE_INFORMATION info{};
    // A failure matters only for a disk file. A pipe or device has no such information and is
    // named by KindOf just below.
    if (!::GetFileInformationByHandle(old.get(), &info) && ::GetFileType(old.get()) == FILE_TYPE_DISK) {
      SetError(error, "cannot examine " + path);
      return false;
    }
    if (const char* kind = KindOf(old.get(), info)) {
      if (error) *error = path + " is " + kind + ", not a regular file";
      return false;
    }
    // A link keeps pointing where it points: the new content goes to its target.
    target = FinalPath(path, old.get());
    if (target.empty()) {
      SetError(error, "cannot follow the link " + path);
      return false;
    }
    exists = true;
    attributes = info.dwFileAttributes;
    // Replacing would give another user's file to us, or part the file from its other names.
    inPlace = info.nNumberOfLinks > 1 || win32::OwnedByAnotherUser(old.get(), SE_FILE_OBJECT);
  } else if (IsDeviceName(path)) {
    if (error) *error = path + " is a device, not a regular file";
    return false;
  } else if (::GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
    SetError(error, "cannot follow the link " + path);  // a link whose target is gone
    return false;
  }
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  // The block below closes the temporary before it is moved. It is open without sharing, so the
  // replace or move would fail while the handle lives.
  std::string temporary;
  {
    // In the target's own folder, so that the final step is a rename on the same volume and not a
    // copy.
    const Handle file = CreateNewFile(folder + "/" + TemporaryPrefix(name), "", temporary);
    if (!file) {
      SetError(error, "cannot create a file in " + folder);
      return false;
    }
    if (!WriteAll(file.get(), data)) {
      SetError(error, "cannot write " + path);
      ::DeleteFileW(WidePath(temporary).c_str());
      return false;
    }
    // The data must reach the disk before the name changes over; otherwise a power failure could
    // leave the target's name on incomplete content.
    if (!::FlushFileBuffers(file.get())) {
      SetError(error, "cannot flush " + path);
      ::DeleteFileW(WidePath(temporary).c_str());
      return false;
    }
  }
  const std::wstring wideTemporary = WidePath(temporary), wideTarget = WidePath(target);
  if (inPlace) {
    // Overwriting is not a single step: a failure midway leaves the target part old and part new.
    // The temporary then holds the only complete copy, so it is kept and named in the error.
    if (!OverwriteInPlace(target, data)) {
      SetError(error, "cannot write " + path);
      if (error) *error += "; the new content is kept in " + temporary;
      return false;
    }
    ::DeleteFileW(wideTemporary.c_str());
  } else if (exists) {
    // Keeps the replaced file's attributes, access list and creation time.
    if (!::ReplaceFileW(wideTarget.c_str(), wideTemporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr)) {
      SetError(error, "cannot replace " + path);
      ::DeleteFileW(wideTemporary.c_str());
      return false;
    }
    // Not every file system carries the attributes over (hidden, system, not indexed...).
    constexpr DWORD kKept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    // Only these bits are compared and set again; others, such as compressed, cannot be changed
    // through SetFileAttributesW.
    if ((::GetFileAttributesW(wideTarget.c_str()) & kKept) != (attributes & kKept))
      ::SetFileAttributesW(wideTarget.c_str(), attributes & kKept);
  } else if (!::MoveFileExW(wideTemporary.c_str(), wideTarget.c_str(), MOVEFILE_WRITE_THROUGH)) {
    // The move has no replace flag, so a file that appeared at the target since the look above
    // makes it fail here instead of being overwritten.
    SetError(error, "cannot replace " + path);
    ::DeleteFileW(wideTemporary.c_str());
    return false;
  }
  // Reached only after success, when our own temporary is gone. A copy kept by an earlier failed
  // overwrite also goes now, since the new content has arrived.
  RemoveLeftoverTemporaries(folder, name);
  return true;
}

bool WriteFile(const std::string& path, const std::string& data, std::string* error) {
  // CREATE_ALWAYS empties an existing file at once, so unlike WriteFileAtomic a failure below does
  // not leave the old content.
  const Handle file(::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    SetError(error, "cannot create " + path);
    return false;
  }
  if (!WriteAll(file.get(), data)) {
    SetError(error, "cannot write " + path);
    return false;
  }
  return true;
}

bool CanAccess(const std::string& path, Access access) {
  // A value other than Read and Write asks for both rights together.
  const DWORD rights = access == Access::Read    ? GENERIC_READ
                       : access == Access::Write ? GENERIC_WRITE
                                                 : GENERIC_READ | GENERIC_WRITE;
  return win32::AccessGranted(WidePath(path), rights);
}

bool IsReadOnly(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
  // The error value has all bits set, so without the first test a missing file would count as
  // read-only.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool MakeWritable(const std::string& path) {
  const std::wstring wide = WidePath(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const DWORD writable = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  // When read-only was the only attribute, nothing remains, and Windows writes "no attributes" as
  // FILE_ATTRIBUTE_NORMAL.
  return ::SetFileAttributesW(wide.c_str(), writable == 0 ? FILE_ATTRIBUTE_NORMAL : writable) != FALSE;
}

bool CanReplace(const std::string& path) {
  std::string target = path;
  if (const Handle file = OpenForQuery(path, true)) target = FinalPath(path, file.get());
  // The right asked for is that of adding a file to the folder, since a save creates its temporary
  // there. The file itself need not exist; a link that cannot be followed gives false.
  return !target.empty() && win32::AccessGranted(WidePath(FolderOf(target)), FILE_ADD_FILE);
}

std::vector<std::string> EntryNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::string base = folder.empty() ? "." : folder;
  if (!IsSeparator(base.back())) base += '/';
  WIN32_FIND_DATAW entry{};
  const HANDLE search = ::FindFirstFileExW(WidePath(base + "*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // A folder that cannot be read gives the same empty list as one without entries.
  if (search == INVALID_HANDLE_VALUE) return names;
  // The first entry already came with FindFirstFileExW, so it is handled before the next is asked
  // for.
  do {
    const std::string name = win32::Narrow(entry.cFileName);
    if (name == "." || name == "..") continue;
    // A link counts as what it leads to, as on the other systems.
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      names.push_back(name);
    } else if (const FileKind kind = KindOfFile(base + name); kind == FileKind::Regular || kind == FileKind::Folder) {
      // A link is left out when its target is gone or is neither a file nor a folder.
      names.push_back(name);
    }
  } while (::FindNextFileW(search, &entry));
  ::FindClose(search);
  return names;
}

std::optional<std::int64_t> ModificationTime(const std::string& path) {
  const Handle file = OpenForQuery(path, true);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  // 100-nanosecond ticks since 1601.
  constexpr std::int64_t kTicksTo1970 = 116444736000000000;
  const std::int64_t ticks =
      (static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  // A tick is 100 nanoseconds, so the result is in nanoseconds since 1970: 10000000 ticks after
  // the start of 1970 give 1000000000, one second. Earlier times are negative.
  return (ticks - kTicksTo1970) * 100;
}

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
  std::string base = folder;
  if (!base.empty() && !IsSeparator(base.back())) base += '/';
  std::string created;
  // The handle closes when this statement ends; what remains is an empty file that holds the name
  // for the caller.
  return CreateNewFile(base + prefix, suffix, created) ? created : std::string();
}

// Windows finds a file whatever the case of its name; what is looked up here is the name as the disk
// spells it, component by component, so that the user sees the file's own name.
std::string ResolvePathCase(const std::string& path) {
  std::size_t start = 0;  // the root ("C:/", "//server/share/", "/") stays as written, the drive in capitals
  std::string resolved;
  if (path.size() >= 2 && path[1] == ':') {
    start = 2;
    resolved = path.substr(0, 2);
    if (resolved[0] >= 'a' && resolved[0] <= 'z') resolved[0] = static_cast<char>(resolved[0] - 'a' + 'A');
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    start = path.find_first_of("/\\", 2);
    // For "//server/share/x" the first search finds the separator after the server and this one
    // the separator after the share. Without the latter nothing is left to look up.
    start = start == std::string::npos ? path.size() : path.find_first_of("/\\", start + 1);
  }
  if (start == std::string::npos) return path;
  if (resolved.empty()) resolved = path.substr(0, start);
  // For "c:/docs" the first part is empty and only adds the "/" to "C:"; then "docs" is looked up
  // as "C:/docs" and might come back as "Docs".
  while (start < path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    // The search would take these as wildcards and could return the name of another file.
    if (part.find_first_of("*?") != std::string::npos) return path;
    if (!part.empty() && part != "." && part != "..") {
      WIN32_FIND_DATAW entry{};
      const HANDLE found = ::FindFirstFileExW(WidePath(resolved + part).c_str(), FindExInfoBasic, &entry,
                                              FindExSearchNameMatch, nullptr, 0);
      // One part that cannot be found returns the whole path as it was given, not a half-corrected
      // one.
      if (found == INVALID_HANDLE_VALUE) return path;
      ::FindClose(found);
      resolved += win32::Narrow(entry.cFileName);
    } else {
      resolved += part;
    }
    // The separator is copied as written, so "/" and "\" stay as the user typed them.
    if (end < path.size()) resolved += path[end];
    start = end + 1;
  }
  return resolved;
}

}  // namespace ordwell::platform
