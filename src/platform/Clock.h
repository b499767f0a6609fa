#pragma once
// The local calendar time, which the C library gives in a different way on each system.
#include <ctime>

namespace ordwell::platform {

std::tm LocalTime(std::time_t time);

}  // namespace ordwell::platform
