#pragma once
// Outside libraries the Help menu loads on demand: the media store and the dialect's about box.
#include <string>

namespace ordwell {
class Prompter;
}

namespace ordwell::gui {

inline constexpr const char* kStoreLibrary = "libMorvaneStore.so";

// Loads the store, sets its download mode 3 and opens it on the "Media Store" folder beside the
// program; returns when the store closes.
void OpenMediaStore(Prompter& prompter, const std::string& programDirectory);

// Calls "on_about" of the installation's Editor/qxp_config.so.
void ShowDialectAbout(Prompter& prompter, const std::string& qxpLocation);

}  // namespace ordwell::gui
