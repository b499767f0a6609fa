#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/support/TestSupport.h"
#include "platform/ChildProcess.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Notifications.h"
#include "platform/SharedMemory.h"

namespace ordwell::platform {
namespace {

using test::ScratchFolder;

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

std::string UniqueName(const std::string& base) { return base + "-" + std::to_string(::GetCurrentProcessId()); }

TEST(SharedMemoryWin32, APreparedBlockOutlivesItsWriter) {
  const std::string name = UniqueName("OrdwellTestBlock");
  SharedMemoryReader reader;
  ASSERT_TRUE(reader.Prepare(name, 256));
  {
    // The compiler opens the block the editor made ready, writes its message and ends.
    const HANDLE writer = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, Wide(name).c_str());
    ASSERT_NE(writer, nullptr);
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
  EXPECT_EQ(std::string(bytes.c_str()), "NEXT without FOR at line 12.");
  EXPECT_TRUE(RemoveOwnSharedMemory(name));

  reader.Close();
  message.Close();
  EXPECT_FALSE(message.Open(name));  // gone with its last holder
  EXPECT_EQ(UserSharedMemoryName("QXPROEDITORMESSAGE"), "QXPROEDITORMESSAGE");
}

// What the compiler does: finds the window by its class and sends it the first user message.
bool SendNotification(const std::string& windowClass) {
  const HWND window = ::FindWindowW(Wide(windowClass).c_str(), nullptr);
  return window && ::SendMessageTimeoutW(window, WM_USER, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr) != 0;
}

TEST(NotificationsWin32, AHiddenWindowOfTheClassCountsTheMessages) {
  const std::string windowClass = UniqueName("TQXPROEDITOR-test");
  EXPECT_EQ(NotificationAddress(windowClass, "C:/unused/"), windowClass);
  {
    NotificationReceiver receiver;
    ASSERT_TRUE(receiver.Bind(windowClass));
    const HWND window = ::FindWindowW(Wide(windowClass).c_str(), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_TRUE(SendNotification(windowClass));
    EXPECT_TRUE(SendNotification(windowClass));
    EXPECT_EQ(receiver.Drain(), 2);
    EXPECT_EQ(receiver.Drain(), 0);

    NotificationReceiver second;
    std::string error;
    EXPECT_FALSE(second.Bind(windowClass, &error));
    EXPECT_EQ(error, "another program already receives as the window class " + windowClass);
    EXPECT_FALSE(second.IsBound());
  }
  EXPECT_EQ(::FindWindowW(Wide(windowClass).c_str(), nullptr), nullptr);
  NotificationReceiver again;
  EXPECT_TRUE(again.Bind(windowClass));
}

}  // namespace
}  // namespace ordwell::platform
