#include "platform.h"

// The two system calls Pellex makes, declared here so the DLL needs nothing
// but the system's own libraries.
extern "C" {
__declspec(dllimport) int __stdcall MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
__declspec(dllimport) int __stdcall MoveFileExA(const char* from, const char* to, unsigned long flags);
}

namespace pellex {
namespace {
constexpr unsigned message_box_ok = 0x0;
constexpr unsigned long move_replace_existing = 0x1;
constexpr unsigned long move_write_through = 0x8;
}  // namespace

void show_platform_message(std::string_view title, std::string_view text) {
    MessageBoxA(nullptr, std::string(text).c_str(), std::string(title).c_str(), message_box_ok);
}

bool replace_file(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), move_replace_existing | move_write_through) != 0;
}

}  // namespace pellex
