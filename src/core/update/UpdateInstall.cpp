/*
 * Installs an update file by file: download to a temporary file, signature check for programs,
 * replacement with a backup, then a run if the name marks an update program. All paths are checked
 * before the first download, so one bad path refuses the whole update. The steps share the cancel
 * flag, and since a cancel can make a step look failed, it is tested before such a failure is
 * reported. Files already in place are not rolled back.
 */
#include "core/update/UpdateInstall.h"

#include <chrono>
#include <thread>

#include "core/project/ProjectPaths.h"
#include "core/update/UpdateFiles.h"
#include "core/update/UpdateServer.h"
#include "platform/ChildProcess.h"
#include "platform/FileReplace.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

constexpr std::string_view kUpdateProgramSuffix = "_update.exe";
constexpr std::size_t kSignatureLimit = 64 * 1024;

// For failures other than a refused path; refused stays false.
InstallResult Failure(std::string detail) { return {InstallOutcome::Failed, std::move(detail), false}; }

// The publisher's signature NAME.minisig beside the program on the server.
std::optional<std::string> SignatureProblem(const UpdateServer& server, const UpdateInstallation& setup,
                                            const std::string& remotePath, const std::string& local) {
  // In this function a returned text is the reason to refuse, and nothing means that the signature
  // is valid.
  if (!setup.publisherKey) return "no publisher key is configured, so no program can be trusted";
  std::string signature;
  if (!server.DownloadSmallFile(remotePath + ".minisig", kSignatureLimit, signature)) {
    return "its signature " + remotePath + ".minisig could not be downloaded";
  }
  const SignatureCheck check = VerifyMinisign(local, signature, *setup.publisherKey);
  if (check == SignatureCheck::Valid) return std::nullopt;
  return DescribeSignatureCheck(check);
}

// Runs an update program with " x -y" and waits for its end. A cancel stops the waiting, not the
// program: stopping it halfway could leave a half-applied update.
std::optional<std::string> RunUpdateProgram(const std::string& program, const std::string& workingFolder,
                                            const std::atomic<bool>& cancel, bool& ended) {
  platform::ChildProcess child;
  platform::ChildOptions options;
  options.workingFolder = workingFolder;
  std::string error;
  // ended becomes true only once the program is seen to have stopped; after a failed start or a
  // cancel it stays false, and the caller then leaves the file alone.
  ended = false;
  if (!child.Start(program, {"x", "-y"}, options, &error)) return "the update program could not start: " + error;
  while (child.IsRunning()) {
    // No problem is reported here; the caller finds the cancel itself and returns Cancelled.
    if (cancel) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ended = true;
  // The signal is looked at first, so a killed program is described by its signal and not by an
  // exit status.
  if (child.endSignal() != 0) return "the update program ended with " + platform::DescribeSignal(child.endSignal());
  if (child.exitCode() != 0) return "the update program failed with exit status " + std::to_string(child.exitCode());
  return std::nullopt;
}

}  // namespace

bool ReplaceWithBackup(const std::string& target, const std::string& source, bool executable, std::string* error) {
  const std::string folder = DirectoryOf(target);
  // The folder must exist before the file can be put into it. error may be null, so it is tested
  // before it is written.
  if (!platform::MakeDirectories(folder)) {
    if (error) *error = "cannot create the folder " + folder;
    return false;
  }
  return platform::ReplaceFileKeepingBackup(target, source, target + ".bak", executable, error);
}

InstallResult InstallUpdate(const UpdateInstallation& setup, const std::string& files,
                            const std::function<void(std::size_t)>& onBytes, const std::atomic<bool>& cancel) {
  const std::vector<std::string> paths = SplitFilesEntry(files);
  // Stands before the checks of the setup, so a bad path is reported as a refusal even when a
  // folder is missing from the setup.
  if (const auto outside = FirstPathOutsideInstallation(paths)) {
    return {InstallOutcome::Failed,
            "The update was refused: its file \"" + *outside + "\" would be written outside the installation folder.",
            true};
  }
  if (setup.installFolder.empty()) return Failure("the installation folder is not known");
  if (setup.tempFolder.empty()) return Failure("there is no private temporary folder to download into");
  const UpdateServer server(setup.serverUrl, cancel);
  for (const std::string& path : paths) {
    // Plain joining, which relies on installFolder ending with '/'.
    const std::string target = setup.installFolder + ToNativeSeparators(path);
    const std::string local = platform::CreateUniqueFile(setup.tempFolder, "update-", "-" + FileNameOf(target));
    if (local.empty()) return Failure("cannot create a file in the temporary folder " + setup.tempFolder);

    const DownloadResult download = server.DownloadFile(path, local, onBytes);
    // cancel is tested as well, because it may be set just after a download completes; the
    // temporary file is then removed and the target stays as it was.
    if (download.outcome != DownloadOutcome::Complete || cancel) {
      platform::RemoveFile(local);
      if (download.outcome == DownloadOutcome::Failed && !cancel) return Failure(download.error);
      return {InstallOutcome::Cancelled};
    }
    // Decided by the content of the downloaded file, not by its name. The same answer later tells
    // ReplaceWithBackup whether a new target is a program.
    const bool program = IsProgramFile(local);
    if (program) {
      if (const auto problem = SignatureProblem(server, setup, path, local)) {
        platform::RemoveFile(local);
        // A cancel can also break off the signature download, which would otherwise be shown as a
        // refusal.
        if (cancel) return {InstallOutcome::Cancelled};
        return Failure(path + " was refused: " + *problem);
      }
    }
    std::string error;
    if (!ReplaceWithBackup(target, local, program, &error)) {
      platform::RemoveFile(local);
      return Failure(error);
    }
    if (target.ends_with(kUpdateProgramSuffix) && !cancel) {
      bool ended = false;
      const auto problem = RunUpdateProgram(target, setup.workingFolder, cancel, ended);
      // Removed after success and failure alike, but not while the program may still be running.
      if (ended) platform::RemoveFile(target);
      if (problem) return Failure(*problem);
    }
    if (cancel) return {InstallOutcome::Cancelled};
  }
  return {InstallOutcome::Installed};
}

}  // namespace ordwell
