/*
 * Cuts at the last separator before looking for the dot, so a dot in a folder name never counts:
 * "a.b\main" gives main.
 */
#include "core/help/HelpPageTitle.h"

namespace ordwell {

std::string HelpTabCaption(std::string_view title, std::string_view pathSeparators) {
  std::string separators = "\\";
  separators += pathSeparators;
  if (const auto slash = title.find_last_of(separators); slash != std::string_view::npos)
    title.remove_prefix(slash + 1);
  if (const auto dot = title.rfind('.'); dot != std::string_view::npos) title = title.substr(0, dot);
  return std::string(title);
}

}  // namespace ordwell
