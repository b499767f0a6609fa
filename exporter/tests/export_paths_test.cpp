/*
 * Checks the two names derived from a target path: a closing ".x" is dropped, then "-New.X" or
 * ".zqe" is appended, and the folder part stays as it was written.
 */
#include "export_paths.h"

#include <gtest/gtest.h>

namespace pellex {
namespace {

TEST(ExportPaths, OutputAndEntityFileBesideTheTarget) {
    struct Case {
        const char* target;
        const char* output;
        const char* entity;
    };
    const Case cases[] = {
        {R"(C:\models\hero.x)", R"(C:\models\hero-New.X)", R"(C:\models\hero.zqe)"},
        {"hero", "hero-New.X", "hero.zqe"},
        {"hero.model.x", "hero.model-New.X", "hero.model.zqe"},
        // A dot outside the file name must not cut into the folders.
        {R"(C:\my.models\hero)", R"(C:\my.models\hero-New.X)", R"(C:\my.models\hero.zqe)"},
        {"./hero", "./hero-New.X", "./hero.zqe"},
        {"../assets.v2/hero.x", "../assets.v2/hero-New.X", "../assets.v2/hero.zqe"},
    };
    // The target is printed on failure because the cases share these two checks.
    for (const Case& c : cases) {
        EXPECT_EQ(output_path(c.target), c.output) << c.target;
        EXPECT_EQ(entity_path(c.target), c.entity) << c.target;
    }
}

}  // namespace
}  // namespace pellex
