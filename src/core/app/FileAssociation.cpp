/*
 * Builds two texts for the desktop and returns them as strings; nothing is written to disk here.
 * Both take the type names from the same constants, so the types declared by file pattern in the
 * package are the ones the desktop entry claims. The entry passes the program path through
 * QuoteForExec first.
 */
#include "core/app/FileAssociation.h"

namespace ordwell {

std::string MimePackageText() {
  // The first piece must be a std::string: the type names are plain pointers, which + cannot join
  // to a literal.
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         kSourceMimeType +
         "\">\n"
         "    <comment>Qubrix Professional Editor Files</comment>\n"
         "    <sub-class-of type=\"text/plain\"/>\n"
         "    <glob pattern=\"*.qxa\"/>\n"
         "  </mime-type>\n"
         "  <mime-type type=\"" +
         kProjectMimeType +
         "\">\n"
         "    <comment>Qubrix Professional Project</comment>\n"
         "    <sub-class-of type=\"text/plain\"/>\n"
         "    <glob pattern=\"*.qxpro\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::string QuoteForExec(const std::string& programPath) {
  // Inside double quotes a desktop entry escapes ", `, $ and \ with a backslash; the key's own
  // string escaping doubles that backslash again.
  std::string quoted = "\"";
  for (const char c : programPath) {
    // Two backslashes go before the character: a$b becomes a\\$b in the file, which string
    // unescaping turns into a\$b and unquoting into a$b.
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    // With the character itself added below, one backslash becomes four, which the two rounds of
    // unescaping halve to two and then one.
    if (c == '\\') quoted += "\\\\\\";
    quoted += c;
  }
  return quoted + "\"";
}

std::string DesktopEntryText(const std::string& programPath) {
  return std::string(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Ordwell\n"
             "GenericName=Qubrix Professional Editor\n"
             "Comment=Edit, build and run Qubrix Professional projects\n"
             "Keywords=BASIC;game;compiler;\n"
             "Icon=") +
         kApplicationId +
         "\n"
         "Exec=" +
         QuoteForExec(programPath) +
         " %f\n"
         "MimeType=" +
         kSourceMimeType + ";" + kProjectMimeType +
         ";\n"
         "Terminal=false\n"
         "StartupNotify=true\n"
         "Categories=Development;IDE;\n";
}

}  // namespace ordwell
