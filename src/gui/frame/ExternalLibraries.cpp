/*
 * Loads a shared library when a command asks for it, looks up its entry points by name and calls
 * them through function pointers of the expected signature. A library or store entry point that
 * cannot be found is reported through the prompter and ends the call.
 */
#include "gui/frame/ExternalLibraries.h"

#include <cstdint>

#include "core/app/Prompter.h"
#include "core/text/Cp1252.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"

namespace ordwell::gui {

void OpenMediaStore(Prompter& prompter, const std::string& programDirectory) {
  platform::DynamicLibrary store;
  if (!store.Load(kStoreLibrary)) {
    prompter.Tell("Failed to load Store DLL", PromptIcon::None, "Error");
    return;
  }
  using SetDownloadMode = void (*)(std::int32_t);
  using OpenStore = void (*)(const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
  auto setMode = reinterpret_cast<SetDownloadMode>(store.Symbol("SetDownloadMode"));
  if (!setMode) {
    prompter.Tell("Invalid Function Pointer: SetDownloadMode", PromptIcon::None, "Error");
    return;
  }
  setMode(3);
  auto open = reinterpret_cast<OpenStore>(store.Symbol("OpenStore"));
  if (!open) {
    prompter.Tell("Invalid Function Pointer: OpenStore", PromptIcon::None, "Error");
    return;
  }
  const std::string folder = programDirectory + "Media Store";
  if (!platform::IsDirectory(folder)) platform::MakeDirectories(folder);
  // The store takes an 8-bit path of at most 512 bytes.
  std::string narrow = Cp1252FromUtf8(folder);
  // 511 characters leave one byte of the 512 for the terminating zero that c_str supplies; a
  // longer path is cut at its end.
  if (narrow.size() > 511) narrow.resize(511);
  open(narrow.c_str(), -1, -1, -1, -1);
}

void ShowDialectAbout(Prompter& prompter, const std::string& qxpLocation) {
  const std::string path = qxpLocation + "Editor/qxp_config.so";
  platform::DynamicLibrary library;
  if (!platform::FileExists(path) || !library.Load(path)) {
    prompter.Tell("Could not locate QXP status dll", PromptIcon::Warning);
    return;
  }
  // A library without on_about is passed over without a message.
  if (auto onAbout = reinterpret_cast<void (*)()>(library.Symbol("on_about"))) onAbout();
}

}  // namespace ordwell::gui
