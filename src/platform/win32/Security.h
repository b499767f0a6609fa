#pragma once
// Who owns an object and what the current user may do with it: the Windows form of the POSIX owner
// and permission checks.
#include <windows.h>
// After windows.h:
#include <accctrl.h>

#include <string>

namespace ordwell::platform::win32 {

// The owner is the current user: the user of our token, or the token's default owner for what we
// create (the Administrators group when an administrator runs elevated).
bool IsCurrentUser(PSID sid);
// Whether an open object (the handle needs READ_CONTROL) belongs to another user. Windows records an
// owner for everything a program creates; an object without one (Wine records none for kernel
// objects) belongs to no other user. An owner that cannot be read counts as another user's.
bool OwnedByAnotherUser(HANDLE object, SE_OBJECT_TYPE type);

// The system's access check of the current user for the file or folder at path: whether every right
// in rights (generic rights are mapped the way files map them) is granted.
bool AccessGranted(const std::wstring& path, DWORD rights);

// Why a folder must not hold our private files: it belongs to another user, or its access list lets
// others than the user, the system and the administrators create or change entries. Empty when it is
// private.
std::string WhyNotPrivate(const std::wstring& folder);

}  // namespace ordwell::platform::win32
