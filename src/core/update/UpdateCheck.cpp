/*
 * Downloads the update list, drops the entries already installed and hands the rest to the caller
 * one by one as their descriptions arrive. An empty download counts as a connection error.
 */
#include "core/update/UpdateCheck.h"

#include <algorithm>

#include "core/update/UpdateServer.h"

namespace ordwell {

CheckOutcome CheckForUpdates(const std::string& serverUrl, const std::vector<std::string>& installed,
                             const std::function<void(UpdateEntry)>& onOffer, const std::atomic<bool>& cancel) {
  const UpdateServer server(serverUrl, cancel);
  const std::string list = server.DownloadText(kUpdateListName);
  if (cancel) return CheckOutcome::Cancelled;
  if (list.empty()) return CheckOutcome::ConnectionError;
  bool offered = false;
  for (UpdateEntry& entry : ParseUpdateList(list)) {
    if (cancel) break;
    if (std::find(installed.begin(), installed.end(), entry.identifier) != installed.end()) continue;
    if (DescriptionNamesFile(entry.description)) entry.description = server.DownloadText(entry.description);
    // A cancel during the description download may leave the text incomplete, so the entry is not
    // offered.
    if (cancel) break;
    onOffer(std::move(entry));
    offered = true;
  }
  // Cancelled wins even when some updates were already offered.
  if (cancel) return CheckOutcome::Cancelled;
  return offered ? CheckOutcome::Available : CheckOutcome::UpToDate;
}

}  // namespace ordwell
