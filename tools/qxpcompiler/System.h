#pragma once
// What the stand-in needs of the operating system, in the form each system gives it: SystemPosix.cpp
// and SystemWin32.cpp. Paths are UTF-8; on Windows '/' and '\' both separate.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace qxpc {

// The path as the standard library's file streams take it.
std::filesystem::path NativePath(const std::string& path);

std::string OwnExecutable();  // the running program's full path
std::string WorkingFolder();  // ends with '/'
std::string LastError();      // why the last system call failed

// The editor's shared memory "QXPROEDITORMESSAGE" + suffix, of at least size bytes, mapped for
// writing; null when it cannot be had. Only a block of our own user is used. It stays for the editor
// when we end: on POSIX systems the editor removes it, on Windows the editor holds it.
char* OpenEditorMemory(const std::string& suffix, std::size_t size);
// Wakes the editor: a datagram to its socket "TQXPROEDITOR" + suffix, or on Windows the first user
// message to its window of that class.
void NotifyEditor(const std::string& suffix);

// Creates folder + name afresh with text, never through a link or into another user's file; a file of
// ours that is in the way is replaced. The folder is created when missing.
bool WriteNewFile(const std::string& folder, const std::string& name, const std::string& text);

// A new file with a unique name beside path, open for writing; its name goes to temporary.
std::FILE* CreateSibling(const std::string& path, std::string& temporary);
// Makes the written temporary an executable program and moves it over path.
bool CommitSibling(const std::string& temporary, const std::string& path);

// Starts program in folder and waits for its end.
void RunAndWait(const std::string& program, const std::vector<std::string>& args, const std::string& folder);

// The name of the file in the working folder whose name is name without regard to case.
std::string FindIgnoringCase(const std::string& name);

}  // namespace qxpc
