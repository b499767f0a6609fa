#pragma once
// The copy of every source file the editor opens, beside it, as it was on disk before.
#include <string>

namespace ordwell {

// main.qxa -> main.BAK; a name without "." gets ".BAK" added.
std::string BackupPath(const std::string& path);

// Replaces the backup with a fresh copy of path. Every failure is silent: opening goes on.
void BackupOnLoad(const std::string& path);

}  // namespace ordwell
