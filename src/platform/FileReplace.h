#pragma once
// Putting a new version of an installed file in place while keeping the previous one as a backup.
#include <string>

namespace ordwell::platform {

// Moves source to target and keeps target's previous content at backup. The new content is first
// written completely beside target and flushed; target is then replaced by one rename within its
// folder, so at every moment (a crash included) it holds either its whole old or its whole new content.
// backup is replaced the same way and only once the new content is ready. Until that final rename,
// any failure leaves target as it was. source may lie on another file system; it is removed on success.
// The new target keeps the permissions of the file it replaces; a file new to the folder gets
// read-write permissions, and execute permission when executable is set, as the umask allows.
bool ReplaceFileKeepingBackup(const std::string& target, const std::string& source, const std::string& backup,
                              bool executable, std::string* error = nullptr);

}  // namespace ordwell::platform
