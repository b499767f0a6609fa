#include "platform.h"

// The system calls Pellex makes, declared here so the DLL needs nothing but
// the system's own libraries.
extern "C" {
__declspec(dllimport) int __stdcall MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
__declspec(dllimport) void* __stdcall CreateFileA(const char* name, unsigned long access, unsigned long share,
                                                  void* security, unsigned long disposition, unsigned long flags,
                                                  void* template_file);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) int __stdcall FlushFileBuffers(void* file);
__declspec(dllimport) int __stdcall CloseHandle(void* handle);
__declspec(dllimport) unsigned long __stdcall GetLastError();
__declspec(dllimport) int __stdcall DeleteFileA(const char* name);
__declspec(dllimport) int __stdcall MoveFileExA(const char* from, const char* to, unsigned long flags);
}

namespace pellex {
namespace {
constexpr unsigned message_box_ok = 0x0;
constexpr unsigned long generic_write = 0x40000000;
constexpr unsigned long create_new = 1;  // fails on any name that exists, a link included
constexpr unsigned long file_attribute_normal = 0x80;
constexpr unsigned long error_file_exists = 80;
constexpr unsigned long move_replace_existing = 0x1;
constexpr unsigned long move_write_through = 0x8;
constexpr unsigned long largest_write = 1ul << 30;
void* const invalid_handle = reinterpret_cast<void*>(static_cast<long>(-1));

bool write_all(void* file, std::string_view text) {
    while (!text.empty()) {
        unsigned long count = 0;
        unsigned long size = text.size() < largest_write ? static_cast<unsigned long>(text.size()) : largest_write;
        if (!WriteFile(file, text.data(), size, &count, nullptr) || count == 0) return false;
        text.remove_prefix(count);
    }
    return true;
}

}  // namespace

void show_platform_message(std::string_view title, std::string_view text) {
    MessageBoxA(nullptr, std::string(text).c_str(), std::string(title).c_str(), message_box_ok);
}

NewFile write_new_file(const std::string& path, std::string_view text) {
    void* file = CreateFileA(path.c_str(), generic_write, 0, nullptr, create_new, file_attribute_normal, nullptr);
    if (file == invalid_handle) return GetLastError() == error_file_exists ? NewFile::exists : NewFile::failed;
    bool written = write_all(file, text) && FlushFileBuffers(file);
    written = CloseHandle(file) && written;
    if (written) return NewFile::written;
    DeleteFileA(path.c_str());
    return NewFile::failed;
}

bool replace_file(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), move_replace_existing | move_write_through) != 0;
}

void remove_file(const std::string& path) { DeleteFileA(path.c_str()); }

}  // namespace pellex
