/*
 * Works out where the program keeps its files, from environment variables and the place of the
 * executable. FoldersOf chooses between an installed layout, a writable program folder that holds
 * everything, and the user's XDG folders; the functions for single folders ask it afresh on each
 * call. Folder names carry a closing slash, because other parts are appended to them directly.
 */
#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"
#include "platform/posix/UserFolders.h"

namespace ordwell::platform {
namespace {

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeDirectory() {
  std::string home = Environment("HOME");
  return home.empty() ? "/tmp" : home;
}

// An XDG base folder from its variable (which must be absolute to count), else HOME + fallback.
std::string XdgDirectory(const char* variable, const char* fallback) {
  std::string base = Environment(variable);
  // With HOME=/home/me and no variable set, the configuration goes to /home/me/.config/ordwell/.
  if (base.empty() || base[0] != '/') base = HomeDirectory() + fallback;
  return WithSlash(base) + "ordwell/";
}

std::string Canonical(const std::string& folder) {
  char resolved[PATH_MAX];
  // realpath fails for a folder that does not exist, which then keeps its spelling, "../"
  // included.
  return ::realpath(folder.c_str(), resolved) ? WithSlash(resolved) : folder;
}

}  // namespace

std::string ProgramPath() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink adds no closing NUL, so the length has to come from n.
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string ProgramDirectory() {
  const std::string path = ProgramPath();
  // In an empty path the search gives npos, and npos + 1 is 0, so the folder is empty too.
  return path.substr(0, path.find_last_of('/') + 1);
}

std::string CurrentDirectory() {
  char buffer[4096];
  if (!::getcwd(buffer, sizeof buffer)) return "./";
  return WithSlash(buffer);
}

unsigned UserId() { return ::getuid(); }

FolderResult PreparePrivateFolder(const std::string& folder, unsigned owner) {
  const std::string path = WithSlash(folder);
  // Creating first and examining afterwards leaves no gap between a check and the creation; a
  // folder that already existed must pass the same checks.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return {{}, "cannot create the temporary folder " + path + ": " + std::strerror(errno)};
  struct stat st {};
  // lstat refuses a link in the folder's place, but only if folder has no trailing slash, which
  // would make it follow the link.
  if (::lstat(folder.c_str(), &st) != 0)
    return {{}, "cannot examine the temporary folder " + path + ": " + std::strerror(errno)};
  if (!S_ISDIR(st.st_mode)) return {{}, "the temporary folder " + path + " is not a folder"};
  if (st.st_uid != owner) return {{}, "the temporary folder " + path + " belongs to another user"};
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return {{}, "the temporary folder " + path + " may be written by other users"};
  return {path, {}};
}

FolderResult UserTempFolder() {
  std::string base = Environment("TMPDIR");
  if (base.empty()) base = "/tmp";
  // The user id keeps users apart in a shared folder: /tmp and id 1000 give /tmp/ordwell-1000/.
  return PreparePrivateFolder(WithSlash(base) + "ordwell-" + std::to_string(UserId()), UserId());
}

std::string UserConfigDirectory() { return XdgDirectory("XDG_CONFIG_HOME", "/.config"); }
std::string UserCacheDirectory() { return XdgDirectory("XDG_CACHE_HOME", "/.cache"); }

// programDirectory must end in a slash or be empty. From /usr/bin/ the installed layout is
// recognised by /usr/share/ordwell/.
ProgramFolders FoldersOf(const std::string& programDirectory) {
  ProgramFolders folders;
  const std::string installedShare = programDirectory + "../share/ordwell/";
  const bool installed = IsDirectory(installedShare);
  folders.shared = installed ? Canonical(installedShare) : programDirectory;
  const bool besideProgram =
      !installed && !programDirectory.empty() && ::access(programDirectory.c_str(), W_OK | X_OK) == 0;
  folders.data = besideProgram ? programDirectory : UserConfigDirectory();
  folders.cache = besideProgram ? programDirectory : UserCacheDirectory();
  if (installed)
    folders.plugins = {XdgDirectory("XDG_DATA_HOME", "/.local/share") + "Plugins/",
                       Canonical(programDirectory + "../lib/ordwell/") + "Plugins/"};
  else
    folders.plugins = {programDirectory + "Plugins/"};

  const std::string configured = Environment("QXPRO_INSTALL_PATH");
  // A configured folder is taken without checking that it exists; the sample counts only if it
  // does, else install stays empty.
  if (!configured.empty()) {
    folders.install = WithSlash(configured);
  } else {
    // The sample installation: staged beside bin/ in a build tree, shipped in share/ when installed.
    const std::string sample = installed ? folders.shared + "sdk/" : programDirectory + "../sdk/";
    if (IsDirectory(sample)) folders.install = Canonical(sample);
  }
  return folders;
}

std::string InstallDirectory() { return FoldersOf(ProgramDirectory()).install; }
std::string SharedDirectory() { return FoldersOf(ProgramDirectory()).shared; }
std::vector<std::string> PluginDirectories() { return FoldersOf(ProgramDirectory()).plugins; }

std::string DataDirectory() {
  const std::string data = FoldersOf(ProgramDirectory()).data;
  // data is not empty here, as a program folder is chosen only when non-empty, so size() - 1
  // cannot wrap. The path is returned even if the folder could not be made.
  MakeDirectories(data.substr(0, data.size() - 1));
  return data;
}

std::string CacheDirectory() {
  const std::string cache = FoldersOf(ProgramDirectory()).cache;
  MakeDirectories(cache.substr(0, cache.size() - 1));
  return cache;
}

// Creates nothing and gives no reason: a folder that is unset, owned by someone else, writable by
// others or closed to us yields an empty string.
std::string RuntimeDirectory() {
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  struct stat st {};
  if (runtime.empty() || ::stat(runtime.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {};
  if (::access(runtime.c_str(), W_OK | X_OK) != 0) return {};
  return WithSlash(runtime);
}

std::string VirtualStoreFolder(const std::string&) { return {}; }

}  // namespace ordwell::platform
