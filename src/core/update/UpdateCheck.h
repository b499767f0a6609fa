#pragma once
// The update check: the server's list without the updates installed here, with their descriptions.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/update/UpdateList.h"

namespace ordwell {

enum class CheckOutcome {
  ConnectionError,  // the list could not be fetched or is empty
  UpToDate,         // nothing to offer
  Available,        // at least one update was offered
  Cancelled,        // stopped by cancel; the caller shows nothing
};

inline constexpr const char* kUpdateListName = "update.txt";

// Fetches the list and hands each update whose identifier is not among installed to onOffer, in list
// order, with a description that names a text file replaced by that file's content. cancel is read
// between the lines of the list.
CheckOutcome CheckForUpdates(const std::string& serverUrl, const std::vector<std::string>& installed,
                             const std::function<void(UpdateEntry)>& onOffer, const std::atomic<bool>& cancel);

}  // namespace ordwell
