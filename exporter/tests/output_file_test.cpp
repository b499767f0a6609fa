/*
 * Runs save_file and write_new_file on real files in a temporary folder that the fixture makes for
 * each test and removes afterwards. Besides the contents, the tests compare the folder's whole
 * listing, so a temporary file left behind or a file wrongly removed shows up as a difference.
 */
#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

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
        // mkdtemp writes the real name over the six X's in the string itself, so folder_ can be
        // set only after the call.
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
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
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
    // umask can be read only by setting it, so the old value is put back at once. With a mask of
    // 022 the file should have mode 0644.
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
    // symlink_status does not follow links, so this holds only if the link itself has given way to
    // a file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(read(target), "xof new");
}

TEST_F(OutputFile, ANewFileIsNeverOpenedWhereSomethingIsAlready) {
    fs::path victim = folder_ / "victim.txt";
    write(victim, "precious");
    fs::path not_yet = folder_ / "not-yet.txt";
    fs::create_symlink(victim, folder_ / "link");
    // An open that followed this link would create not-yet.txt, which is why its absence is
    // checked below.
    fs::create_symlink(not_yet, folder_ / "dangling");
    for (const char* name : {"victim.txt", "link", "dangling"}) {
        EXPECT_EQ(write_new_file((folder_ / name).string(), "planted"), NewFile::exists) << name;
    }
    EXPECT_EQ(read(victim), "precious");
    EXPECT_FALSE(fs::exists(not_yet));
    // A missing folder must be told apart from a name that is taken.
    EXPECT_EQ(write_new_file((folder_ / "missing" / "x").string(), "text"), NewFile::failed);
}

// What a killed save left goes; anything else that merely looks like it stays.
TEST_F(OutputFile, RemovesOnlyTheUsersOwnLeftoverTemporaryFilesOfTheSameOutput) {
    // A leftover is the output's name, a dot, eight letters or digits, and ".tmp".
    const std::vector<std::string> leftovers = {"hero-New.X.Ab3dEf9h.tmp", "hero-New.X.zzzzzzzz.tmp"};
    // Nearly all of these miss that pattern in one detail, such as seven or nine characters, a
    // hyphen, another case or another output's name.
    std::vector<std::string> kept = {"hero-New.X.Ab3dEf9.tmp",
                                     "hero-New.X.Ab3dEf9hh.tmp",
                                     "hero-New.X.Ab3-Ef9h.tmp",
                                     "hero-New.X.tmp",
                                     "hero-New.X.Ab3dEf9h.tmpx",
                                     "hero-New.X.Ab3dEf9h.TMP",
                                     "hero-New.XxAb3dEf9h.tmp",
                                     "other-New.X.Ab3dEf9h.tmp",
                                     "xhero-New.X.Ab3dEf9h.tmp",
                                     "hero-New.X.Ab3dEf9h.tmp~",
                                     "victim.txt"};
    for (const std::string& name : leftovers) write(folder_ / name, "half a model");
    for (const std::string& name : kept) write(folder_ / name, "precious");
    fs::path victim = folder_ / "victim.txt";
    // This link and the folder below have names that fit the pattern, so they stay only because
    // they are not regular files.
    fs::create_symlink(victim, folder_ / "hero-New.X.1inkLink.tmp");
    fs::create_directory(folder_ / "hero-New.X.folder00.tmp");
    // The saved file itself joins the list, since the folder must hold it too.
    kept.insert(kept.end(), {"hero-New.X.1inkLink.tmp", "hero-New.X.folder00.tmp", "hero-New.X"});
    // For other users the ownership case is skipped, and the rest of the test still runs.
    if (geteuid() == 0) {  // only root can hand a file to another user
        write(folder_ / "hero-New.X.foreign0.tmp", "someone else's");
        ASSERT_EQ(chown((folder_ / "hero-New.X.foreign0.tmp").c_str(), 65534, 65534), 0);
        kept.push_back("hero-New.X.foreign0.tmp");
    }

    ASSERT_TRUE(save_file((folder_ / "hero-New.X").string(), "xof new"));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(files(), kept);
    EXPECT_EQ(read(victim), "precious");
}

}  // namespace
}  // namespace pellex
