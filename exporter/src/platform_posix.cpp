#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform.h"

namespace pellex {
namespace {

bool write_all(int file, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = ::write(file, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        text.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

std::string folder_to_open(const std::string& folder) { return folder.empty() ? "." : folder; }

// A rename is only sure to survive a crash once its folder is on disk.
void sync_folder_of(const std::string& path) {
    std::string folder = folder_to_open(path.substr(0, file_name_start(path)));
    int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    // The file is in place whatever this says: a failure here is not a failed save.
    ::fsync(handle);
    ::close(handle);
}

class Handle {
public:
    explicit Handle(int file) : file_(file) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (file_ >= 0) ::close(file_);
    }
    int get() const { return file_; }

private:
    int file_;
};

}  // namespace

void show_platform_message(std::string_view title, std::string_view text) {
    std::string line = std::string(title) + ": " + std::string(text) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

NewFile write_new_file(const std::string& path, std::string_view text) {
    // O_EXCL fails on any name that exists, a link included, and never follows it.
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return errno == EEXIST ? NewFile::exists : NewFile::failed;
    bool written = write_all(file, text) && ::fsync(file) == 0;
    written = ::close(file) == 0 && written;
    if (written) return NewFile::written;
    ::unlink(path.c_str());
    return NewFile::failed;
}

bool replace_file(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    sync_folder_of(to);
    return true;
}

void remove_file(const std::string& path) { ::unlink(path.c_str()); }

size_t file_name_start(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

void remove_own_files(const std::string& folder, const std::function<bool(std::string_view name)>& chosen) {
    int handle = ::open(folder_to_open(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    DIR* entries = ::fdopendir(handle);
    if (!entries) {
        ::close(handle);
        return;
    }
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(entries)) {
        if (!chosen(entry->d_name)) continue;
        // Looked at and removed relative to the open folder, and unlinkat never follows a link: whatever
        // is swapped in under the name in between, only that name goes.
        struct stat status;
        if (::fstatat(handle, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == user)
            ::unlinkat(handle, entry->d_name, 0);
    }
    ::closedir(entries);
}

FileText read_regular_file(const std::string& path, size_t limit) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    Handle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::absent : ReadStatus::failed, {}};
    struct stat status;
    if (::fstat(file.get(), &status) != 0) return {ReadStatus::failed, {}};
    if (!S_ISREG(status.st_mode)) return {ReadStatus::not_regular, {}};
    if (static_cast<unsigned long long>(status.st_size) > limit) return {ReadStatus::too_large, {}};

    // The file may grow while it is read: one byte beyond the limit tells.
    std::string text(static_cast<size_t>(status.st_size) + 1, '\0');
    size_t length = 0;
    for (;;) {
        if (length == text.size()) {
            if (length > limit) return {ReadStatus::too_large, {}};
            text.resize(std::min(limit + 1, text.size() * 2));
        }
        ssize_t count = ::read(file.get(), text.data() + length, text.size() - length);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {ReadStatus::failed, {}};
        if (count == 0) break;
        length += static_cast<size_t>(count);
    }
    text.resize(length);
    return {ReadStatus::read, std::move(text)};
}

}  // namespace pellex
