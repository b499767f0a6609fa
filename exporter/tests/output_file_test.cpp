#include "output_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform.h"

namespace pellex {
namespace {

namespace fs = std::filesystem;

class OutputFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pellex-output-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(OutputFile, ReplacesTheTargetWithAFileOfTheUsualModeAndLeavesNothingElse) {
    fs::path target = folder_ / "hero-New.X";
    write(target, "earlier export");
    ASSERT_TRUE(save_file(target.string(), "xof new"));
    EXPECT_EQ(read(target), "xof new");
    EXPECT_EQ(files(), std::vector<std::string>{"hero-New.X"});
    // Created as any new file of the user's is, not with a temporary file's private mode.
    mode_t mask = umask(0);
    umask(mask);
    struct stat status;
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(OutputFile, ALinkPlantedAtTheTargetIsReplacedNotWrittenThrough) {
    fs::path victim = folder_ / "victim.txt";
    write(victim, "precious");
    fs::path target = folder_ / "hero-New.X";
    fs::create_symlink(victim, target);
    ASSERT_TRUE(save_file(target.string(), "xof new"));
    EXPECT_EQ(read(victim), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(read(target), "xof new");
}

TEST_F(OutputFile, ANewFileIsNeverOpenedWhereSomethingIsAlready) {
    fs::path victim = folder_ / "victim.txt";
    write(victim, "precious");
    fs::path not_yet = folder_ / "not-yet.txt";
    fs::create_symlink(victim, folder_ / "link");
    fs::create_symlink(not_yet, folder_ / "dangling");
    for (const char* name : {"victim.txt", "link", "dangling"}) {
        EXPECT_EQ(write_new_file((folder_ / name).string(), "planted"), NewFile::exists) << name;
    }
    EXPECT_EQ(read(victim), "precious");
    EXPECT_FALSE(fs::exists(not_yet));
    EXPECT_EQ(write_new_file((folder_ / "missing" / "x").string(), "text"), NewFile::failed);
}

}  // namespace
}  // namespace pellex
