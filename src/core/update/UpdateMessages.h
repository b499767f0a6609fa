/*
 * Fixed English wordings of the update tool, kept as inline constants so that every source
 * including them shares one definition.
 */
#pragma once
// What the update tool tells the user, word for word.

namespace ordwell::update_text {

inline constexpr const char* kChecking = "Checking for updates...";
inline constexpr const char* kConnectionError = "Connection Error";
inline constexpr const char* kCouldNotConnect = "Could not connect to update server";
inline constexpr const char* kUpToDateStatus = "Software is up-to-date";
inline constexpr const char* kUpToDate = "Your software is up-to-date";
inline constexpr const char* kAvailable = "Updates are available";
// Adjacent literals are joined into one string, so each piece needs its own trailing space to keep
// the words apart.
inline constexpr const char* kAllInstalled =
    "All updates were successfully installed, please restart all instances of this program for the changes to "
    "take effect.";
// Fits a pass that ends with unchecked rows still listed; kAllInstalled promises nothing further
// to download.
inline constexpr const char* kChosenInstalled =
    "The chosen updates were successfully installed, please restart all instances of this program for the "
    "changes to take effect. The files you did not choose to update are available to download now or at a later "
    "date.";
inline constexpr const char* kFailed =
    "The update process failed. Please check your internet settings and try again later";
inline constexpr const char* kConfirmCancel = "An update is in process, are you sure you wish to cancel?";
// Counts in bytes, unlike DownloadedText(0), which gives "Downloaded 0KB".
inline constexpr const char* kDownloadedNothing = "Downloaded 0 bytes";
inline constexpr const char* kUnavailable = "The update tool is not available in the Windows build of Ordwell.";

}  // namespace ordwell::update_text
