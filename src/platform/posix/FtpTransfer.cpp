#include "platform/FtpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/DynamicLibrary.h"

namespace ordwell::platform {
namespace {

// The FTP client library is loaded on the first transfer, not at start: with its own dependencies
// (TLS, Kerberos, LDAP) it made every start of the programs, most of which never transfer a file,
// tens of milliseconds slower.
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) init = nullptr;
  decltype(&curl_easy_cleanup) cleanup = nullptr;
  decltype(&curl_easy_setopt) setopt = nullptr;
  decltype(&curl_easy_perform) perform = nullptr;
  decltype(&curl_easy_strerror) strerror = nullptr;
  decltype(&curl_easy_escape) escape = nullptr;
  decltype(&curl_free) free = nullptr;
  std::string error;  // why the library is not usable, empty when it is
};

const Curl& LoadedCurl() {
  static DynamicLibrary library;
  static const Curl curl = [] {
    Curl loaded;
    if (!library.Load("libcurl.so.4", &loaded.error)) return loaded;
    const bool complete =
        library.Resolve("curl_global_init", loaded.globalInit) && library.Resolve("curl_easy_init", loaded.init) &&
        library.Resolve("curl_easy_cleanup", loaded.cleanup) && library.Resolve("curl_easy_setopt", loaded.setopt) &&
        library.Resolve("curl_easy_perform", loaded.perform) &&
        library.Resolve("curl_easy_strerror", loaded.strerror) && library.Resolve("curl_easy_escape", loaded.escape) &&
        library.Resolve("curl_free", loaded.free);
    if (!complete) {
      loaded.error = "the FTP client library lacks a function it needs";
    } else if (loaded.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      loaded.error = "the FTP client could not start";
    }
    return loaded;
  }();
  return curl;
}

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

std::string RequestUrl(const Curl& api, const FtpRequest& request, CURL* curl) {
  std::string url = request.serverUrl;
  if (url.empty() || url.back() != '/') url += '/';
  for (const std::string& part : request.path) {
    char* escaped = api.escape(curl, part.data(), static_cast<int>(part.size()));
    if (!escaped) return {};
    url += escaped;
    url += '/';
    api.free(escaped);
  }
  if (!request.path.empty()) url.pop_back();
  return url + (request.text ? ";type=a" : ";type=i");
}

}  // namespace

FtpResult FtpFetch(const FtpRequest& request, const std::function<bool(std::string_view)>& onChunk,
                   const std::function<bool()>& cancelled) {
  FtpResult result;
  if (request.serverUrl.empty()) {
    result.error = "no server address";
    return result;
  }
  const Curl& api = LoadedCurl();
  if (!api.error.empty()) {
    result.error = api.error;
    return result;
  }
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api.init(), api.cleanup);
  if (!curl) {
    result.error = "the FTP client could not start";
    return result;
  }
  Transfer transfer{request, onChunk, cancelled};
  const std::string url = RequestUrl(api, request, curl.get());
  char message[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  api.setopt(c, CURLOPT_URL, url.c_str());
  // Only FTP: a configured address must not turn the download into a file read or a web request.
  api.setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  api.setopt(c, CURLOPT_USERNAME, "anonymous");
  api.setopt(c, CURLOPT_PASSWORD, "");
  api.setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
  api.setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(request.chunkSize));
  api.setopt(c, CURLOPT_WRITEFUNCTION, Receive);
  api.setopt(c, CURLOPT_WRITEDATA, &transfer);
  api.setopt(c, CURLOPT_NOPROGRESS, 0L);
  api.setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  api.setopt(c, CURLOPT_XFERINFODATA, &transfer);
  api.setopt(c, CURLOPT_NOSIGNAL, 1L);
  api.setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  api.setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, 60L);
  api.setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  api.setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  api.setopt(c, CURLOPT_ERRORBUFFER, message);

  const CURLcode code = url.empty() ? CURLE_URL_MALFORMAT : api.perform(c);
  if (transfer.stoppedByCancel) {
    result.outcome = FtpOutcome::Cancelled;
  } else if (code == CURLE_OK) {
    result.outcome = FtpOutcome::Complete;
  } else if (transfer.stoppedByReceiver) {
    result.error = "the downloaded data could not be stored";
  } else {
    result.error = message[0] ? message : api.strerror(code);
  }
  return result;
}

}  // namespace ordwell::platform
