#pragma once
// The lock keys of the keyboard, for the status bar's CAP, NUM and SCRL panes.
namespace ordwell::platform {

struct KeyboardLocks {
  bool known = false;  // false where the display does not tell (no X display)
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

KeyboardLocks ReadKeyboardLocks();

}  // namespace ordwell::platform
