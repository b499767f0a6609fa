// Pellex's Windows system calls, run under Windows (or Wine): the saving of a
// model, the clearing of a killed save's leftovers, the bounded reading of the
// entity file and the message box. The code does not depend on the word size,
// so this test is built for 64-bit Windows where no 32-bit Windows program can
// run; the 32-bit DLL is built from the same sources.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "entity_file.h"
#include "output_file.h"
#include "platform.h"

namespace pellex {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class WindowsFiles : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("pellex-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Pellex is handed the host's paths: backslashes, the folder ending with one.
    std::string path(const std::string& name) const { return folder_.string() + "\\" + name; }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(WindowsFiles, SaveReplacesTheTargetAndClearsOnlyAKilledSavesLeftovers) {
    write(folder_ / "hero-New.X", "earlier export");
    write(folder_ / "hero-New.X.Ab3dEf9h.tmp", "half a model");
    std::vector<std::string> kept = {"hero-New.X.Ab3-Ef9h.tmp", "hero-New.X.tmp", "other-New.X.Ab3dEf9h.tmp",
                                     "hero-New.X.Ab3dEf9h.tmpx"};
    for (const std::string& name : kept) write(folder_ / name, "precious");
    fs::create_directory(folder_ / "hero-New.X.folder00.tmp");
    kept.insert(kept.end(), {"hero-New.X.folder00.tmp", "hero-New.X"});

    ASSERT_TRUE(save_file(path("hero-New.X"), "xof new"));
    EXPECT_EQ(read(folder_ / "hero-New.X"), "xof new");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(files(), kept);

    ASSERT_TRUE(save_file(path("fresh-New.X"), "xof fresh"));  // no earlier file to replace
    EXPECT_EQ(read(folder_ / "fresh-New.X"), "xof fresh");
    EXPECT_FALSE(save_file(path("missing\\lost-New.X"), "xof"));
}

TEST_F(WindowsFiles, ANewFileIsNeverOpenedWhereSomethingIsAlready) {
    write(folder_ / "victim.txt", "precious");
    fs::create_directory(folder_ / "folder");
    EXPECT_EQ(write_new_file(path("victim.txt"), "planted"), NewFile::exists);
    EXPECT_NE(write_new_file(path("folder"), "planted"), NewFile::written);
    EXPECT_EQ(read(folder_ / "victim.txt"), "precious");
    EXPECT_EQ(write_new_file(path("missing\\x"), "text"), NewFile::failed);
    EXPECT_EQ(write_new_file(path("new.txt"), "text"), NewFile::written);
    EXPECT_EQ(read(folder_ / "new.txt"), "text");
}

// Only a file on disk within the limit is read: a device name such as NUL,
// which Windows takes in any folder and with any extension, never is.
TEST_F(WindowsFiles, EntityFileIsReadOnlyWhenARegularFileWithinTheLimit) {
    const std::string largest(entity_file_limit, ';');
    write(folder_ / "largest.zqe", largest);
    write(folder_ / "larger.zqe", largest + ';');
    fs::create_directory(folder_ / "folder.zqe");
    struct Case {
        const char* name;
        bool read;
        const char* message;  // after the quoted path
    };
    const Case cases[] = {
        {"largest.zqe", true, nullptr},
        {"missing.zqe", false, nullptr},
        {"larger.zqe", false, "is larger than 1 MB; it is ignored"},
        {"NUL.zqe", false, "is not a regular file; it is ignored"},
        {"folder.zqe", false, "cannot be read; it is ignored"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        const std::string file = path(c.name);
        std::optional<std::string> text =
            read_entity_file(file, [&shown](std::string_view title, std::string_view text) {
                shown.push_back(std::string(title) + ": " + std::string(text));
            });
        EXPECT_EQ(text.has_value(), c.read) << c.name;
        if (text) {
            EXPECT_EQ(*text, largest) << c.name;
        }
        std::vector<std::string> expected;
        if (c.message) expected.push_back("Pellex Warning: Entity file \"" + file + "\" " + c.message);
        EXPECT_EQ(shown, expected) << c.name;
    }
}

// The message box is modal: a hook on this thread reads it and presses OK, as a user would.
std::vector<std::string> boxes;

LRESULT CALLBACK answer_message_box(int code, WPARAM window_handle, LPARAM parameter) {
    HWND box = reinterpret_cast<HWND>(window_handle);
    char window_class[16] = {};
    if (code == HCBT_ACTIVATE && GetClassNameA(box, window_class, sizeof window_class) &&
        std::string_view(window_class) == "#32770") {  // a dialog box
        char title[128] = {}, text[512] = {};
        GetWindowTextA(box, title, sizeof title);
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the box's static text
        boxes.push_back(std::string(title) + ": " + text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, window_handle, parameter);
}

TEST(WindowsMessages, AMessageIsAModalBoxWithTheTitleAndText) {
    HHOOK hook = SetWindowsHookExA(WH_CBT, answer_message_box, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    show_platform_message("Pellex Error", "Not a valid object: it has no mesh with faces");
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(boxes, std::vector<std::string>{"Pellex Error: Not a valid object: it has no mesh with faces"});
}

}  // namespace
}  // namespace pellex
