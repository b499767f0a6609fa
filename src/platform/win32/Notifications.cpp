/*
 * Counts WM_USER messages sent to a window that exists only to be found by its class name; the
 * message parameters are ignored. Bind starts the thread and waits for its verdict, Drain takes
 * the count, and Close ends the thread. The window handle and the count are atomic because the
 * window's thread and the callers share them.
 */
#include "platform/Notifications.h"

#include <atomic>
#include <future>
#include <thread>

#include "platform/win32/Wide.h"

namespace ordwell::platform {

// A hidden top-level window of the class named by the address, owned by a thread of its own that
// runs its message loop: the sender waits while its message is handled, whatever our other threads do.
struct NotificationReceiver::Native {
  std::wstring className;
  std::thread thread;
  std::atomic<HWND> window{nullptr};
  std::atomic<int> count{0};

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive during CreateWindowExW, before Run has stored the pointer.
    auto* self = reinterpret_cast<Native*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
      case WM_USER:
        if (self) ++self->count;
        return 0;
      case WM_CLOSE: ::DestroyWindow(window); return 0;
      case WM_DESTROY: ::PostQuitMessage(0); return 0;
      default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
  }

  // Fulfils the promise exactly once on each path, an empty string meaning success, since Bind
  // blocks until then.
  void Run(std::promise<std::string>& started) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className.c_str();
    if (!::RegisterClassExW(&windowClass)) {
      started.set_value("cannot register the window class: " + win32::SystemMessage(::GetLastError()));
      return;
    }
    const HWND created =
        ::CreateWindowExW(0, className.c_str(), L"Ordwell", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!created) {
      started.set_value("cannot create the window: " + win32::SystemMessage(::GetLastError()));
      ::UnregisterClassW(className.c_str(), instance);
      return;
    }
    ::SetWindowLongPtrW(created, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window = created;
    started.set_value({});
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    window = nullptr;
    ::UnregisterClassW(className.c_str(), instance);
  }
};

std::string NotificationAddress(const std::string& name, const std::string&) { return name; }

NotificationReceiver::NotificationReceiver() : native_(std::make_unique<Native>()) {}

NotificationReceiver::~NotificationReceiver() { Close(); }

bool NotificationReceiver::IsBound() const { return native_->window != nullptr; }

void NotificationReceiver::Close() {
  // Nothing runs before the first Bind, after a failed one or after an earlier Close.
  if (!native_->thread.joinable()) return;
  // Only the owning thread may destroy a window, so the request is posted: WM_CLOSE destroys it,
  // WM_DESTROY posts the quit message, and GetMessageW then returns 0 and ends the loop.
  if (const HWND window = native_->window) ::PostMessageW(window, WM_CLOSE, 0, 0);
  native_->thread.join();
  native_->count = 0;
}

bool NotificationReceiver::Bind(const std::string& address, std::string* error) {
  // Assigning to a std::thread that is still joinable would terminate the program.
  Close();
  native_->className = win32::Widen(address);
  // Window classes registered this way are local to a process, so RegisterClassExW would succeed
  // even while another program uses the name.
  if (::FindWindowW(native_->className.c_str(), nullptr)) {
    if (error) *error = "another program already receives as the window class " + address;
    return false;
  }
  std::promise<std::string> started;
  std::future<std::string> outcome = started.get_future();
  native_->thread = std::thread([this, &started] { native_->Run(started); });
  const std::string why = outcome.get();
  if (!why.empty()) {
    native_->thread.join();
    if (error) *error = why;
    return false;
  }
  address_ = address;
  return true;
}

// Reading and zeroing are one step, so a message arriving meanwhile is kept for the next call:
// after three messages this gives 3, then 0.
int NotificationReceiver::Drain() { return native_->count.exchange(0); }

}  // namespace ordwell::platform
