/*
 * Converts a time through localtime_r, which shares no static buffer between threads.
 */
#include "platform/Clock.h"

namespace ordwell::platform {

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

}  // namespace ordwell::platform
