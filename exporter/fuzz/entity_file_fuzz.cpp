// Any entity file text: the animation ranges are read or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "entity_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pellex::parse_animation_info(text, [](std::string_view, std::string_view) {});
    return 0;
}
