#pragma once
// The update folder of the publisher's FTP server: the list, descriptions, files and signatures.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace ordwell {

inline constexpr const char* kUpdateFolder = "qxpro_updates";
inline constexpr std::size_t kUpdateChunkSize = 20480;

enum class DownloadOutcome { Complete, Cancelled, Failed };

struct DownloadResult {
  DownloadOutcome outcome = DownloadOutcome::Failed;
  std::string error;  // why it failed
};

class UpdateServer {
 public:
  // serverUrl: "ftp://host:port/"; empty when none is configured, and then every download fails.
  UpdateServer(std::string serverUrl, const std::atomic<bool>& cancel) : url_(std::move(serverUrl)), cancel_(cancel) {}

  // The content of the named file of the update folder, transferred as text and converted from the
  // system's code page to UTF-8, with line breaks as LF. Any failure, a cancel or a file too large to
  // be a text of the list gives the empty text.
  std::string DownloadText(const std::string& name) const;

  // The file of the update folder at remotePath ('\' between folder names), transferred as binary into
  // localPath, which is created or emptied first. onBytes receives the size of every chunk written.
  DownloadResult DownloadFile(const std::string& remotePath, const std::string& localPath,
                              const std::function<void(std::size_t)>& onBytes) const;

  // A small binary file of the update folder, such as a signature; false on any failure or when it
  // is larger than limit.
  bool DownloadSmallFile(const std::string& remotePath, std::size_t limit, std::string& content) const;

 private:
  bool FetchWhole(const std::string& remotePath, bool text, std::size_t limit, std::string& bytes) const;

  std::string url_;
  const std::atomic<bool>& cancel_;
};

}  // namespace ordwell
