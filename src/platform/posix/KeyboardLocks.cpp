#include "platform/KeyboardLocks.h"

#include <X11/XKBlib.h>

#include <cstdlib>

namespace ordwell::platform {

KeyboardLocks ReadKeyboardLocks() {
  // One connection for the whole run; opened only where an X display exists.
  static Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
  KeyboardLocks locks;
  if (!display) return locks;
  // The status bar asks often: the indicator names are looked up once.
  static const Atom caps = XInternAtom(display, "Caps Lock", False);
  static const Atom num = XInternAtom(display, "Num Lock", False);
  static const Atom scroll = XInternAtom(display, "Scroll Lock", False);
  const auto indicator = [](Atom name, bool& on) {
    Bool state = False;
    if (!XkbGetNamedIndicator(display, name, nullptr, &state, nullptr, nullptr)) return false;
    on = state;
    return true;
  };
  locks.known = indicator(caps, locks.caps);
  indicator(num, locks.num);
  indicator(scroll, locks.scroll);
  return locks;
}

}  // namespace ordwell::platform
