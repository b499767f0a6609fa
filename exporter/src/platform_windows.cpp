/*
 * Carries out the platform services through direct Win32 calls. Saving uses write_new_file, which
 * creates, fills and flushes a file under an unused name, and then replace_file, which moves it
 * over the target. Clearing up lists a folder and deletes an entry only after its attributes, the
 * caller's name test and its owner have all been checked, the owner being compared with SIDs read
 * from the process token. Reading checks type and size before taking any data. Nothing is shared
 * between calls, and handles kept in Handle close on every return path.
 */
#include <utility>
#include <vector>

#include "platform.h"

// The system calls Pellex makes, declared here so the DLL needs nothing but
// the system's own libraries.
extern "C" {
// These declarations stand in for the system header, so calling convention and parameter widths
// must match the real functions exactly. An unsigned long is 32 bits on Windows and serves as
// DWORD; the names ending in A take byte strings in the ANSI code page.
__declspec(dllimport) int __stdcall MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
__declspec(dllimport) void* __stdcall CreateFileA(const char* name, unsigned long access, unsigned long share,
                                                  void* security, unsigned long disposition, unsigned long flags,
                                                  void* template_file);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long size, unsigned long* written,
                                              void* overlapped);
__declspec(dllimport) int __stdcall FlushFileBuffers(void* file);
__declspec(dllimport) int __stdcall CloseHandle(void* handle);
__declspec(dllimport) unsigned long __stdcall GetLastError();
__declspec(dllimport) int __stdcall DeleteFileA(const char* name);
__declspec(dllimport) int __stdcall MoveFileExA(const char* from, const char* to, unsigned long flags);
__declspec(dllimport) int __stdcall ReadFile(void* file, void* data, unsigned long size, unsigned long* read,
                                             void* overlapped);
__declspec(dllimport) unsigned long __stdcall GetFileType(void* file);
__declspec(dllimport) int __stdcall GetFileSizeEx(void* file, long long* size);
__declspec(dllimport) void* __stdcall FindFirstFileA(const char* pattern, void* found);
__declspec(dllimport) int __stdcall FindNextFileA(void* search, void* found);
__declspec(dllimport) int __stdcall FindClose(void* search);
__declspec(dllimport) void* __stdcall GetCurrentProcess();
__declspec(dllimport) int __stdcall OpenProcessToken(void* process, unsigned long access, void** token);
__declspec(dllimport) int __stdcall GetTokenInformation(void* token, int information_class, void* information,
                                                        unsigned long size, unsigned long* needed);
__declspec(dllimport) int __stdcall GetFileSecurityA(const char* name, unsigned long requested, void* descriptor,
                                                     unsigned long size, unsigned long* needed);
__declspec(dllimport) int __stdcall GetSecurityDescriptorOwner(void* descriptor, void** owner, int* defaulted);
__declspec(dllimport) int __stdcall EqualSid(void* first, void* second);
}

namespace pellex {
namespace {
constexpr unsigned message_box_ok = 0x0;
constexpr unsigned long generic_write = 0x40000000;
constexpr unsigned long create_new = 1;  // fails on any name that exists, a link included
constexpr unsigned long file_attribute_normal = 0x80;
constexpr unsigned long error_file_exists = 80;
constexpr unsigned long move_replace_existing = 0x1;
// Makes MoveFileExA return only once the move has reached the disk.
constexpr unsigned long move_write_through = 0x8;
// WriteFile takes a 32-bit size, so longer text goes out in pieces of at most 1 GiB.
constexpr unsigned long largest_write = 1ul << 30;
constexpr unsigned long generic_read = 0x80000000;
constexpr unsigned long share_read_write = 0x1 | 0x2;
constexpr unsigned long open_existing = 3;
constexpr unsigned long error_file_not_found = 2;
constexpr unsigned long error_path_not_found = 3;
constexpr unsigned long file_type_disk = 1;
constexpr unsigned long file_attribute_directory = 0x10;
constexpr unsigned long file_attribute_reparse_point = 0x400;  // a link or junction
constexpr unsigned long token_query = 0x8;
constexpr int token_user = 1;   // TOKEN_INFORMATION_CLASS: the user
constexpr int token_owner = 4;  // and the owner given to new objects
constexpr unsigned long owner_security_information = 0x1;
// CreateFileA and FindFirstFileA report failure with this value, not with null. Going through a
// signed long extends the sign, so all bits are set even where a pointer is wider than a long.
void* const invalid_handle = reinterpret_cast<void*>(static_cast<long>(-1));

// Each round drops the bytes the system reports as written, so a partial write resumes where it
// stopped. A successful call that wrote nothing counts as failure, since the loop would otherwise
// never end. Empty text succeeds without a call.
bool write_all(void* file, std::string_view text) {
    while (!text.empty()) {
        unsigned long count = 0;
        unsigned long size = text.size() < largest_write ? static_cast<unsigned long>(text.size()) : largest_write;
        if (!WriteFile(file, text.data(), size, &count, nullptr) || count == 0) return false;
        text.remove_prefix(count);
    }
    return true;
}

// Owns one kernel handle and closes it on scope exit. Copying is disabled because two owners would
// close the same handle twice.
class Handle {
public:
    explicit Handle(void* handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    // Both failure values are refused because Win32 calls differ in which of them they return.
    bool valid() const { return handle_ != invalid_handle && handle_ != nullptr; }
    void* get() const { return handle_; }

private:
    void* handle_;
};

// WIN32_FIND_DATAA.
struct FoundFile {
    unsigned long attributes;
    // Three 64-bit file times, held as 32-bit halves so that the struct keeps 4-byte alignment and
    // no padding appears before them.
    unsigned long times[6];
    unsigned long size_high, size_low, reserved[2];
    char name[260];
    char short_name[14];
};
// The members take 4 + 24 + 16 + 260 + 14 = 318 bytes, rounded up to 320 for alignment. The system
// writes through an untyped pointer, so a wrong layout would otherwise go unnoticed until run
// time.
static_assert(sizeof(FoundFile) == 320);

// A security descriptor or token information: a size query, then the data.
template <typename Query>
std::vector<unsigned char> queried(Query query) {
    unsigned long needed = 0;
    // This first call is expected to fail for lack of room; only the size it stores matters. If
    // that stays 0 there is nothing to fetch, and callers get an empty vector, as they do when the
    // second call fails.
    query(nullptr, 0ul, &needed);
    if (needed == 0) return {};
    std::vector<unsigned char> data(needed);
    if (!query(data.data(), needed, &needed)) return {};
    return data;
}

// Token information (TOKEN_USER, TOKEN_OWNER) begins with a pointer to its SID.
struct TokenSid {
    // The SID lies inside this same buffer, so a pointer from sid() is good only while the vector
    // lives. Moving the vector keeps its storage and therefore the pointer.
    std::vector<unsigned char> information;
    void* sid() const {
        return information.size() < sizeof(void*) ? nullptr : *reinterpret_cast<void* const*>(information.data());
    }
};

// The SIDs the user's own files have as owner: the user's, and the owner this
// process gives the files it creates, which for an elevated administrator is
// the administrators group.
struct FileOwners {
    TokenSid user, default_owner;
};

// A token that cannot be opened, or a query that fails, leaves the matching information empty,
// which sid() reports as null. Callers therefore have to test both SIDs separately.
FileOwners file_owners_of_user() {
    void* token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), token_query, &token)) return {};
    Handle closed(token);
    auto information = [token](int information_class) {
        return TokenSid{queried([token, information_class](void* buffer, unsigned long size, unsigned long* needed) {
            return GetTokenInformation(token, information_class, buffer, size, needed);
        })};
    };
    return {information(token_user), information(token_owner)};
}

// Answers true only on a proven match: an unreadable descriptor or a missing owner gives false, so
// the file is left alone.
bool owned_by(const std::string& path, const FileOwners& owners) {
    std::vector<unsigned char> descriptor = queried([&path](void* data, unsigned long size, unsigned long* needed) {
        return GetFileSecurityA(path.c_str(), owner_security_information, data, size, needed);
    });
    void* file_owner = nullptr;
    int defaulted = 0;
    if (descriptor.empty() || !GetSecurityDescriptorOwner(descriptor.data(), &file_owner, &defaulted) || !file_owner)
        return false;
    // Either SID may be null after a failed query and must be skipped before EqualSid, which needs
    // two real SIDs.
    for (void* owner : {owners.user.sid(), owners.default_owner.sid()})
        if (owner && EqualSid(file_owner, owner)) return true;
    return false;
}

}  // namespace

void show_platform_message(std::string_view title, std::string_view text) {
    // The views need not end in a zero byte, so both are copied into strings that live until the
    // box is dismissed.
    MessageBoxA(nullptr, std::string(text).c_str(), std::string(title).c_str(), message_box_ok);
}

NewFile write_new_file(const std::string& path, std::string_view text) {
    // Share mode 0 keeps other openers out until the handle is closed.
    void* file = CreateFileA(path.c_str(), generic_write, 0, nullptr, create_new, file_attribute_normal, nullptr);
    if (file == invalid_handle) return GetLastError() == error_file_exists ? NewFile::exists : NewFile::failed;
    bool written = write_all(file, text) && FlushFileBuffers(file);
    // CloseHandle stands first so that it runs even when writing failed. The order matters for the
    // deletion below too: the file cannot be deleted while this unshared handle is open.
    written = CloseHandle(file) && written;
    if (written) return NewFile::written;
    DeleteFileA(path.c_str());
    return NewFile::failed;
}

bool replace_file(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), move_replace_existing | move_write_through) != 0;
}

void remove_file(const std::string& path) { DeleteFileA(path.c_str()); }

size_t file_name_start(const std::string& path) {
    // The colon counts as a separator for drive-relative paths: "C:model.x" gives 2, leaving "C:"
    // as the folder, while "out\a.x" gives 4.
    size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

void remove_own_files(const std::string& folder, const std::function<bool(std::string_view name)>& chosen) {
    FileOwners owners = file_owners_of_user();
    // With neither SID known no file could pass owned_by, so the folder is not even listed.
    if (!owners.user.sid() && !owners.default_owner.sid()) return;
    FoundFile found;
    // The folder already ends in its separator, so the pattern needs only "*"; an empty folder
    // lists the current one. The first entry is filled in here, hence the loop that tests at its
    // end.
    void* search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == invalid_handle) return;
    do {
        // The attributes are the entry's own: a link is seen as a reparse point, not as what it leads to,
        // and DeleteFileA removes a link itself.
        if ((found.attributes & (file_attribute_directory | file_attribute_reparse_point)) || !chosen(found.name))
            continue;
        // The ownership query opens up the file's security data, so it comes last, for names
        // already accepted.
        std::string path = folder + found.name;
        if (owned_by(path, owners)) DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

FileText read_regular_file(const std::string& path, size_t limit) {
    // Opening never waits (a busy pipe fails at once); the type check refuses pipes and devices.
    Handle file(CreateFileA(path.c_str(), generic_read, share_read_write, nullptr, open_existing, file_attribute_normal,
                            nullptr));
    if (!file.valid()) {
        // Read at once, before another system call can overwrite the thread's error code.
        unsigned long error = GetLastError();
        return {
            error == error_file_not_found || error == error_path_not_found ? ReadStatus::absent : ReadStatus::failed,
            {}};
    }
    if (GetFileType(file.get()) != file_type_disk) return {ReadStatus::not_regular, {}};
    long long size = 0;
    if (!GetFileSizeEx(file.get(), &size)) return {ReadStatus::failed, {}};
    if (size < 0 || static_cast<unsigned long long>(size) > limit) return {ReadStatus::too_large, {}};

    // The file may grow while it is read: one byte beyond the limit tells.
    std::string text(limit + 1, '\0');
    // Stays at or below limit whenever ReadFile is called, so at least one byte of room remains
    // and a count of 0 can only mean the end of the file. With limit 10 the buffer holds 11 bytes:
    // a file grown to 12 fills it, length becomes 11 and the result is too_large.
    size_t length = 0;
    for (;;) {
        unsigned long count = 0;
        if (!ReadFile(file.get(), text.data() + length, static_cast<unsigned long>(text.size() - length), &count,
                      nullptr))
            return {ReadStatus::failed, {}};
        if (count == 0) break;
        length += count;
        if (length > limit) return {ReadStatus::too_large, {}};
    }
    text.resize(length);
    return {ReadStatus::read, std::move(text)};
}

}  // namespace pellex
