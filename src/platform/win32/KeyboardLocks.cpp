#include "platform/KeyboardLocks.h"

#include <windows.h>

namespace ordwell::platform {

// The low bit of a toggle key's state says whether it is on.
KeyboardLocks ReadKeyboardLocks() {
  KeyboardLocks locks;
  locks.known = true;
  locks.caps = (::GetKeyState(VK_CAPITAL) & 1) != 0;
  locks.num = (::GetKeyState(VK_NUMLOCK) & 1) != 0;
  locks.scroll = (::GetKeyState(VK_SCROLL) & 1) != 0;
  return locks;
}

}  // namespace ordwell::platform
