/*
 * Checks the Windows forms of shared memory, notifications, special folders and library loading.
 * The tests play the other side themselves: they write into the memory block and send the window
 * message as the compiler would, or set up a registry key or an access list for the folder
 * functions to judge. Names seen by the whole session carry the process id. Environment variables
 * are changed through ScopedEnvironment for the length of a scope, whereas registry keys, handles
 * and system memory are released by hand.
 */
#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/support/SystemSupport.h"
#include "core/support/TestSupport.h"
#include "platform/ChildProcess.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Notifications.h"
#include "platform/SharedMemory.h"
#include "platform/win32/Wide.h"

namespace ordwell::platform {
namespace {

using test::ScratchFolder;

// Windows and memory blocks are found by name across processes, so the id keeps test runs at the
// same time apart.
std::string UniqueName(const std::string& base) { return base + "-" + std::to_string(::GetCurrentProcessId()); }

TEST(SharedMemoryWin32, APreparedBlockOutlivesItsWriter) {
  const std::string name = UniqueName("OrdwellTestBlock");
  // Holds the block for the whole exchange. Windows drops a mapping with its last handle, so
  // without this reader the message would vanish when the writer closes.
  SharedMemoryReader reader;
  ASSERT_TRUE(reader.Prepare(name, 256));
  {
    // The compiler opens the block the editor made ready, writes its message and ends.
    const HANDLE writer =
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, win32::Widen(name).c_str());
    ASSERT_NE(writer, nullptr);
    // The call succeeds for a new name and for an existing one; only the last error tells that the
    // prepared block was opened.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    char* view = static_cast<char*>(::MapViewOfFile(writer, FILE_MAP_WRITE, 0, 0, 256));
    ASSERT_NE(view, nullptr);
    std::strcpy(view, "NEXT without FOR at line 12.");
    ::UnmapViewOfFile(view);
    ::CloseHandle(writer);
  }
  SharedMemoryReader message;
  ASSERT_TRUE(message.Open(name));
  const std::string bytes = message.Read(1000);
  EXPECT_GE(bytes.size(), 256u);  // the whole page, never more than there is
  // A fresh mapping is filled with zeros, so the text ends at the first zero although the whole
  // page was read.
  EXPECT_EQ(std::string(bytes.c_str()), "NEXT without FOR at line 12.");
  // Succeeds while two readers still hold the block: there is no removal by name on Windows, where
  // the last handle decides.
  EXPECT_TRUE(RemoveOwnSharedMemory(name));

  reader.Close();
  message.Close();
  EXPECT_FALSE(message.Open(name));  // gone with its last holder
  // The name is used exactly as given, because the compiler looks for it under that name.
  EXPECT_EQ(UserSharedMemoryName("QXPROEDITORMESSAGE"), "QXPROEDITORMESSAGE");
}

// What the compiler does: finds the window by its class and sends it the first user message.
bool SendNotification(const std::string& windowClass) {
  const HWND window = ::FindWindowW(win32::Widen(windowClass).c_str(), nullptr);
  // The result is zero when the window does not answer within 5 seconds, so a stuck receiver fails
  // the test and does not hang it.
  return window && ::SendMessageTimeoutW(window, WM_USER, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr) != 0;
}

TEST(NotificationsWin32, AHiddenWindowOfTheClassCountsTheMessages) {
  const std::string windowClass = UniqueName("TQXPROEDITOR-test");
  // On Windows the window class is the whole address, and the folder plays no part.
  EXPECT_EQ(NotificationAddress(windowClass, "C:/unused/"), windowClass);
  {
    NotificationReceiver receiver;
    ASSERT_TRUE(receiver.Bind(windowClass));
    const HWND window = ::FindWindowW(win32::Widen(windowClass).c_str(), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_TRUE(SendNotification(windowClass));
    EXPECT_TRUE(SendNotification(windowClass));
    EXPECT_EQ(receiver.Drain(), 2);
    // Draining takes the count away, so the two messages are reported once.
    EXPECT_EQ(receiver.Drain(), 0);

    // Two windows of one class would leave it open which of them FindWindow returns, so the second
    // receiver is turned down.
    NotificationReceiver second;
    std::string error;
    EXPECT_FALSE(second.Bind(windowClass, &error));
    EXPECT_EQ(error, "another program already receives as the window class " + windowClass);
    EXPECT_FALSE(second.IsBound());
  }
  EXPECT_EQ(::FindWindowW(win32::Widen(windowClass).c_str(), nullptr), nullptr);
  // The first receiver has gone with its scope, and the class name must be free again.
  NotificationReceiver again;
  EXPECT_TRUE(again.Bind(windowClass));
}

TEST(FoldersWin32, TheInstallationPathComesFromTheRegistry) {
  // The variable outranks the registry, as the inner scope below shows, so it has to be absent
  // here.
  const test::ScopedEnvironment unset("QXPRO_INSTALL_PATH", std::nullopt);
  const wchar_t* key = L"SOFTWARE\\Qubrix\\Qubrix Pro";
  HKEY created = nullptr;
  // The dialect's 32-bit installer writes into the 32-bit view of the machine's registry.
  if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &created,
                        nullptr) != ERROR_SUCCESS)
    GTEST_SKIP() << "writing the machine's registry needs an administrator";
  // REG_SZ data includes its terminator, hence the size plus one further down, in bytes rather
  // than characters.
  const std::wstring value = L"C:\\Qubrix Pro";
  ::RegSetValueExW(created, L"INSTALL-PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(created);
  // The stored form becomes the program's own: '/' between the parts and one at the end.
  EXPECT_EQ(InstallDirectory(), "C:/Qubrix Pro/");
  {
    const test::ScopedEnvironment configured("QXPRO_INSTALL_PATH", "D:\\Other");
    EXPECT_EQ(InstallDirectory(), "D:/Other/");
  }
  ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, key, KEY_WOW64_32KEY, 0);
  EXPECT_NE(InstallDirectory(), "C:/Qubrix Pro/");
}

TEST(FoldersWin32, TheTemporaryFolderIsTheUsersOwnAndRefusedWhenOthersMayWrite) {
  const FolderResult temp = UserTempFolder();
  // Ends the test on an error, as the next line needs a path that is not empty.
  ASSERT_EQ(temp.error, "");
  EXPECT_EQ(temp.path.back(), '/');
  EXPECT_TRUE(IsDirectory(temp.path));

  ScratchFolder folder;
  const std::string shared = folder.path() + "shared";
  ASSERT_TRUE(MakeDirectories(shared));
  // Everyone may add files, as in a folder all users share.
  EXPLICIT_ACCESS_W everyone{};
  everyone.grfAccessPermissions = FILE_GENERIC_READ | FILE_ADD_FILE;
  // With no old list to merge into, the new list holds this single entry. For a folder,
  // FILE_ADD_FILE is the right to create files in it.
  everyone.grfAccessMode = SET_ACCESS;
  everyone.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
  // The structure wants a pointer to writable text but only reads the name, which makes the cast
  // harmless.
  everyone.Trustee.ptstrName = const_cast<wchar_t*>(L"EVERYONE");
  PACL acl = nullptr;
  ASSERT_EQ(::SetEntriesInAclW(1, &everyone, nullptr, &acl), static_cast<DWORD>(ERROR_SUCCESS));
  // A named copy, because the call below takes a pointer to writable characters.
  std::wstring wide = win32::WidePath(shared);
  const DWORD set =
      ::SetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, acl, nullptr);
  ::LocalFree(acl);
  if (set != ERROR_SUCCESS) GTEST_SKIP() << "this file system keeps no access lists";
  // Windows looks at TMP first when it is asked for the temporary folder, so the shared folder now
  // takes that place.
  const test::ScopedEnvironment tmp("TMP", shared);
  const FolderResult refused = UserTempFolder();
  EXPECT_EQ(refused.path, "");
  EXPECT_EQ(refused.error, "the temporary folder " + shared + "/ may be written by other users");
}

TEST(FoldersWin32, TheVirtualStoreMirrorsTheFolderBelowTheUsersData) {
  wchar_t* local = nullptr;
  ASSERT_EQ(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local), S_OK);
  std::string expected;
  // Brought to the form the function returns, with '/' as separator.
  for (const wchar_t* c = local; *c; ++c) expected += *c == L'\\' ? '/' : static_cast<char>(*c);
  ::CoTaskMemFree(local);
  // The drive is dropped and the rest is kept below VirtualStore, final '/' included.
  EXPECT_EQ(VirtualStoreFolder("C:/Program Files (x86)/Qubrix/"),
            expected + "/VirtualStore/Program Files (x86)/Qubrix/");
  // A server path has no drive to stand below, so the result is empty.
  EXPECT_EQ(VirtualStoreFolder("//server/share/Qubrix/"), "");
}

TEST(DynamicLibraryWin32, ExportsOfALoadedLibraryAndWhyOneDoesNotLoad) {
  DynamicLibrary kernel;
  ASSERT_TRUE(kernel.Load("kernel32.dll"));
  EXPECT_NE(kernel.Symbol("GetCurrentProcessId"), nullptr);
  EXPECT_EQ(kernel.Symbol("NoSuchExport"), nullptr);
  ScratchFolder folder;
  DynamicLibrary missing;
  std::string error;
  EXPECT_FALSE(missing.Load(folder.path() + "Plugins/none.dll", &error));
  // Only the beginning is compared; after the colon comes the system's own wording.
  EXPECT_EQ(error.rfind("cannot load " + folder.path() + "Plugins/none.dll: ", 0), 0u) << error;
}

}  // namespace
}  // namespace ordwell::platform
