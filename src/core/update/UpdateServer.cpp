/*
 * Fetches files from the update folder over FTP, either whole into memory or chunk by chunk to
 * disk. Both ways build their request with Request and poll the shared cancel flag during the
 * transfer. A chunk callback that returns false refuses the chunk, which is how the size limit and
 * a failed write end a download.
 */
#include "core/update/UpdateServer.h"

#include "core/text/Cp1252.h"
#include "core/update/UpdateFiles.h"
#include "platform/FtpTransfer.h"
#include "platform/OutputFile.h"

namespace ordwell {
namespace {

// Lists and descriptions are small; a larger "text" is not one of them.
constexpr std::size_t kTextLimit = 16 * 1024 * 1024;

platform::FtpRequest Request(const std::string& url, const std::string& remotePath, bool text) {
  platform::FtpRequest request;
  request.serverUrl = url;
  request.path = PathParts(remotePath);
  // The folder goes in front of the split path, so callers pass names relative to it.
  request.path.insert(request.path.begin(), kUpdateFolder);
  request.text = text;
  request.chunkSize = kUpdateChunkSize;
  return request;
}

}  // namespace

// On failure bytes may hold the part received so far, so callers must check the result before
// using it.
bool UpdateServer::FetchWhole(const std::string& remotePath, bool text, std::size_t limit, std::string& bytes) const {
  bytes.clear();
  if (url_.empty()) return false;
  const auto result = platform::FtpFetch(
      Request(url_, remotePath, text),
      [&](std::string_view chunk) {
        // Checked before appending, so the buffer never exceeds limit; content of exactly limit
        // bytes still passes.
        if (bytes.size() + chunk.size() > limit) return false;
        bytes += chunk;
        return true;
      },
      [this] { return cancel_.load(); });
  return result.outcome == platform::FtpOutcome::Complete;
}

bool UpdateServer::DownloadSmallFile(const std::string& remotePath, std::size_t limit, std::string& content) const {
  return FetchWhole(remotePath, false, limit, content);
}

std::string UpdateServer::DownloadText(const std::string& name) const {
  std::string bytes;
  if (!FetchWhole(name, true, kTextLimit, bytes)) return {};
  // A text transfer carries CR LF line breaks; ours are LF.
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return Utf8FromCp1252(text);
}

DownloadResult UpdateServer::DownloadFile(const std::string& remotePath, const std::string& localPath,
                                          const std::function<void(std::size_t)>& onBytes) const {
  DownloadResult result;
  platform::OutputFile local;
  // The result starts out as Failed, so the early returns only need to supply the error text.
  if (!local.Open(localPath, &result.error)) return result;
  if (url_.empty()) {
    result.error = "no update server is configured";
    return result;
  }
  std::string writeError;
  const auto transfer = platform::FtpFetch(
      Request(url_, remotePath, false),
      [&](std::string_view chunk) {
        if (!local.Write(chunk, &writeError)) return false;
        onBytes(chunk.size());
        return true;
      },
      [this] { return cancel_.load(); });
  std::string closeError;
  // Closed before the outcome is judged, since a failed close turns even a complete transfer into
  // a failure.
  const bool closed = local.Close(&closeError);
  if (transfer.outcome == platform::FtpOutcome::Cancelled) {
    result.outcome = DownloadOutcome::Cancelled;
  } else if (transfer.outcome != platform::FtpOutcome::Complete) {
    // A failed write also ends the transfer, so its own message, being the cause, takes precedence
    // over the transfer's.
    result.error = writeError.empty() ? remotePath + ": " + transfer.error : writeError;
  } else if (!closed) {
    result.error = closeError;
  } else {
    result.outcome = DownloadOutcome::Complete;
  }
  return result;
}

}  // namespace ordwell
