/*
 * Decides whether an open document is the one showing a given file, by full path or, for an
 * unsaved document, by title.
 */
#include "core/project/ProjectExplorerRules.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(ProjectExplorerRules, OpenDocumentsAreMatchedByPathAndUntitledOnesByTitle) {
  EXPECT_TRUE(DocumentShowsFile("/p/Main.qxa", "Main.qxa", "/p/Main.qxa"));
  // Same name, other folder: another file.
  EXPECT_FALSE(DocumentShowsFile("/q/Main.qxa", "Main.qxa", "/p/Main.qxa"));
  // With no path, the title is compared with the file name, whether or not it carries the
  // extension.
  EXPECT_TRUE(DocumentShowsFile("", "Untitled1", "/tmp/o/Untitled1.qxa"));
  EXPECT_TRUE(DocumentShowsFile("", "Untitled2.QXA", "/tmp/o/Untitled2.QXA"));
  EXPECT_FALSE(DocumentShowsFile("", "Untitled1", "/tmp/o/untitled1.qxa"));
}

}  // namespace
}  // namespace ordwell
