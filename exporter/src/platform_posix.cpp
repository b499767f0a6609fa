#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

// A rename is only sure to survive a crash once its folder is on disk.
void sync_folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    // The file is in place whatever this says: a failure here is not a failed save.
    ::fsync(handle);
    ::close(handle);
}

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

}  // namespace pellex
