// A settings file of any bytes reads without harm, and what the settings then write reads back to
// the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app/EditorSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ordwell::EditorSettings settings = ordwell::DefaultSettings("/sdk/");
  ordwell::ReadSettingsText(settings, text);
  ordwell::EditorSettings reread = ordwell::DefaultSettings("/sdk/");
  ordwell::ReadSettingsText(reread, ordwell::SettingsFileText(settings));
  if (!(reread == settings)) std::abort();
  return 0;
}
