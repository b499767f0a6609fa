#include "platform/FtpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace ordwell::platform {
namespace {

struct Transfer {
  const FtpRequest& request;
  const std::function<bool(std::string_view)>& onChunk;
  const std::function<bool()>& cancelled;
  bool stoppedByCancel = false;
  bool stoppedByReceiver = false;
};

// Hands what curl received to the receiver in pieces of at most chunkSize bytes; a cancel between two
// pieces stops the transfer (a short count makes curl give up with a write error).
size_t Receive(char* data, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::size_t total = size * count;
  for (std::size_t done = 0; done < total;) {
    if (transfer.cancelled()) {
      transfer.stoppedByCancel = true;
      return 0;
    }
    const std::size_t piece = std::min(transfer.request.chunkSize, total - done);
    if (!transfer.onChunk(std::string_view(data + done, piece))) {
      transfer.stoppedByReceiver = true;
      return 0;
    }
    done += piece;
  }
  return total;
}

// Called by curl about once a second even while nothing arrives, so a cancel never waits for data.
int Progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(context);
  if (!transfer.cancelled()) return 0;
  transfer.stoppedByCancel = true;
  return 1;
}

std::string RequestUrl(const FtpRequest& request, CURL* curl) {
  std::string url = request.serverUrl;
  if (url.empty() || url.back() != '/') url += '/';
  for (const std::string& part : request.path) {
    char* escaped = curl_easy_escape(curl, part.data(), static_cast<int>(part.size()));
    if (!escaped) return {};
    url += escaped;
    url += '/';
    curl_free(escaped);
  }
  if (!request.path.empty()) url.pop_back();
  return url + (request.text ? ";type=a" : ";type=i");
}

}  // namespace

FtpResult FtpFetch(const FtpRequest& request, const std::function<bool(std::string_view)>& onChunk,
                   const std::function<bool()>& cancelled) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  FtpResult result;
  if (request.serverUrl.empty()) {
    result.error = "no server address";
    return result;
  }
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.error = "the FTP client could not start";
    return result;
  }
  Transfer transfer{request, onChunk, cancelled};
  const std::string url = RequestUrl(request, curl.get());
  char message[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only FTP: a configured address must not turn the download into a file read or a web request.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  curl_easy_setopt(c, CURLOPT_USERNAME, "anonymous");
  curl_easy_setopt(c, CURLOPT_PASSWORD, "");
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(request.chunkSize));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, 60L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);

  const CURLcode code = url.empty() ? CURLE_URL_MALFORMAT : curl_easy_perform(c);
  if (transfer.stoppedByCancel) {
    result.outcome = FtpOutcome::Cancelled;
  } else if (code == CURLE_OK) {
    result.outcome = FtpOutcome::Complete;
  } else if (transfer.stoppedByReceiver) {
    result.error = "the downloaded data could not be stored";
  } else {
    result.error = message[0] ? message : curl_easy_strerror(code);
  }
  return result;
}

}  // namespace ordwell::platform
