/*
 * Breaks a time into local calendar fields without a shared static buffer.
 */
#include "platform/Clock.h"

namespace ordwell::platform {

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  ::localtime_s(&local, &time);
  return local;
}

}  // namespace ordwell::platform
