#include "platform/KeyboardLocks.h"

#include <X11/XKBlib.h>

#include <cstdlib>

namespace ordwell::platform {

KeyboardLocks ReadKeyboardLocks() {
  // One connection for the whole run; opened only where an X display exists.
  static Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
  KeyboardLocks locks;
  if (!display) return locks;
  const auto indicator = [](const char* name, bool& on) {
    Bool state = False;
    const Atom atom = XInternAtom(display, name, False);
    if (!XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr)) return false;
    on = state;
    return true;
  };
  locks.known = indicator("Caps Lock", locks.caps);
  indicator("Num Lock", locks.num);
  indicator("Scroll Lock", locks.scroll);
  return locks;
}

}  // namespace ordwell::platform
