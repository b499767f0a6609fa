/*
 * Checks the generated texts that tie the editor to its source and project files on a freedesktop
 * system: the desktop entry, the quoting of its Exec key, and the MIME package with its file name
 * patterns.
 */
#include "core/app/FileAssociation.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(FileAssociation, DesktopEntryRunsTheProgramOnTheFile) {
  const std::string entry = DesktopEntryText("/opt/ordwell/bin/ordwell");
  EXPECT_NE(entry.find("\nExec=\"/opt/ordwell/bin/ordwell\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=text/x-qubrix-source;application/x-qubrix-project;\n"), std::string::npos);
  // Characters the Exec key treats specially are escaped inside the quotes.
  EXPECT_EQ(QuoteForExec("/a b/$x\"y"), "\"/a b/\\\\$x\\\\\"y\"");
  const std::string mime = MimePackageText();
  EXPECT_NE(mime.find("<glob pattern=\"*.qxa\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.qxpro\"/>"), std::string::npos);
}

}  // namespace
}  // namespace ordwell
