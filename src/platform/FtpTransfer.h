#pragma once
// Reading files from an FTP server: anonymous login with an empty password, passive transfers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell::platform {

struct FtpRequest {
  std::string serverUrl;          // "ftp://host:port/" (ftp or ftps only)
  std::vector<std::string> path;  // folders below the server's root, then the file name; unescaped
  bool text = false;              // ASCII transfer instead of binary
  std::size_t chunkSize = 20480;  // the most that one call of onChunk receives
};

enum class FtpOutcome { Complete, Cancelled, Failed };

struct FtpResult {
  FtpOutcome outcome = FtpOutcome::Failed;
  std::string error;  // why it failed, for the user
};

// Fetches the file and hands its content to onChunk piece by piece, in order. onChunk returns false to
// stop the transfer (a chunk it could not store); cancelled is asked between chunks and while the
// server is silent, so a cancel takes effect at once and never waits for the network. A server that
// stops sending for a minute counts as failed.
FtpResult FtpFetch(const FtpRequest& request, const std::function<bool(std::string_view)>& onChunk,
                   const std::function<bool()>& cancelled);

}  // namespace ordwell::platform
