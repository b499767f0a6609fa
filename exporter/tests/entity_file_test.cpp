/*
 * Checks the two steps that turn an entity file into slot ranges: read_entity_file decides whether
 * a path may be read and returns its text, and parse_animation_info picks the ranges out of such
 * text. Both give an empty optional when there is nothing to use and report problems through a
 * callback, so the tests compare the result and the messages side by side. Parsing is tested on
 * strings; only the last test touches the disk.
 */
#include "entity_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pellex {
namespace {

// Collects messages as "title: text". The callback from sink() holds a pointer to this object, so
// the object must stay in place and outlive it.
struct Shown {
    std::vector<std::string> messages;
    ShowMessage sink() {
        return [this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + ": " + std::string(text));
        };
    }
};

// Turns the ranges into tuples of slot, first and last frame, which compare as a whole and print
// readably when a test fails.
std::vector<std::tuple<int, int, int>> flat(const std::vector<SlotRange>& ranges) {
    std::vector<std::tuple<int, int, int>> result;
    for (const SlotRange& r : ranges) result.emplace_back(r.slot, r.range.first, r.range.last);
    return result;
}

TEST(EntityFile, ReadsSlotLinesAfterTheMarkerOnly) {
    Shown shown;
    auto ranges = parse_animation_info(
        "anim1 = 1, 2\r\n"
        "; animationinfo\r\n"
        ";animationinfo\r\n"
        "anim2 = 10, 20\r\n"
        "anim3=\t10 ,20\t\r\n"
        "animmax = 2\r\n"    // a key of its own, not a slot
        "anim7=1\r\n"        // too short to be a slot line
        "anim-1 = 5, 6\r\n"  // below the first slot
        " anim8 = 5, 6\r\n"  // does not begin with anim
        "anim9 = -1, -1\n"
        "anim10 = 30, 40",  // last line without line end
        shown.sink());
    ASSERT_TRUE(ranges);
    // Slots 2 and 3 both stay although their frames are equal: clearing repeats is not done by the
    // parser.
    const std::vector<std::tuple<int, int, int>> expected = {{2, 10, 20}, {3, 10, 20}, {9, -1, -1}, {10, 30, 40}};
    EXPECT_EQ(flat(*ranges), expected);
    EXPECT_TRUE(shown.messages.empty());
}

TEST(EntityFile, NoMarkerMeansNoAnimationInformation) {
    Shown shown;
    for (const char* text :
         {"", "anim2 = 10, 20\n", ";animationinfo2\nanim2 = 10, 20\n", " ;animationinfo\nanim2=1,2\n"})
        EXPECT_FALSE(parse_animation_info(text, shown.sink())) << text;
    // The marker alone gives an empty list, which is not the same as the missing result above: the
    // information is there but names no slot.
    EXPECT_TRUE(parse_animation_info(";animationinfo\n", shown.sink()));
}

TEST(EntityFile, SlotAbove149EndsTheReading) {
    Shown shown;
    auto ranges = parse_animation_info(";animationinfo\nanim149 = 1, 2\nanim150 = 3, 4\nanim5 = 5, 6\n", shown.sink());
    ASSERT_TRUE(ranges);
    // Slot 150 stops the reading, so the valid line for slot 5 is not reached, while the range
    // read before it is kept. A malformed line, in contrast, is only skipped.
    EXPECT_EQ(flat(*ranges), (std::vector<std::tuple<int, int, int>>{{149, 1, 2}}));
    EXPECT_EQ(shown.messages, std::vector<std::string>{"Error: Animation array overflow, max 150"});
}

TEST(EntityFile, MalformedRangeIsReportedAndSkipped) {
    Shown shown;
    // The last one has well-formed numbers, but 99999999999 does not fit a 32-bit int; it must be
    // reported and not wrapped to another frame.
    const char* bad_lines[] = {"anim4 = x, 5", "anim4 = 10 20", "anim4 = 10,", "anim4 = 1, 2, 3",
                               "anim4 = 99999999999, 1"};
    for (const char* line : bad_lines) {
        // The good line after the bad one shows that reading goes on.
        auto ranges = parse_animation_info(std::string(";animationinfo\n") + line + "\nanim5 = 1, 2\n", shown.sink());
        ASSERT_TRUE(ranges) << line;
        EXPECT_EQ(flat(*ranges), (std::vector<std::tuple<int, int, int>>{{5, 1, 2}})) << line;
    }
    ASSERT_EQ(shown.messages.size(), std::size(bad_lines));
    EXPECT_EQ(
        shown.messages[0],
        "Pellex Warning: Entity file line \"anim4 = x, 5\" is not anim<slot> = <first frame>, <last frame>; it is "
        "ignored");
}

// Only a regular file within the limit is read; anything else is reported and
// ignored at once, without waiting on a FIFO or reading a device without end.
TEST(EntityFile, ReadsOnlyARegularFileWithinTheLimit) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "pellex-entity-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so pattern holds the folder's
    // path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    // Exactly the limit is still read; the next file is one byte longer and is refused.
    const std::string largest(entity_file_limit, ';');
    std::ofstream(folder / "largest.zqe", std::ios::binary) << largest;
    std::ofstream(folder / "larger.zqe", std::ios::binary) << largest << ';';
    ASSERT_EQ(mkfifo((folder / "fifo.zqe").c_str(), 0600), 0);
    // A device reports no useful size, so a size check alone would let this through and the read
    // would not end.
    fs::create_symlink("/dev/zero", folder / "zero.zqe");
    fs::create_directory(folder / "folder.zqe");
    std::ofstream(folder / "sparse.zqe").close();
    ASSERT_EQ(truncate((folder / "sparse.zqe").c_str(), 5ll << 30), 0);  // beyond what 32 bits count

    struct Case {
        const char* name;
        bool read;
        const char* message;  // after the quoted path
    };
    // A missing file gives no text but also no message, because an entity file is optional; the
    // other refusals are reported.
    const Case cases[] = {
        {"largest.zqe", true, nullptr},
        {"missing.zqe", false, nullptr},
        {"larger.zqe", false, "is larger than 1 MB; it is ignored"},
        {"sparse.zqe", false, "is larger than 1 MB; it is ignored"},
        {"fifo.zqe", false, "is not a regular file; it is ignored"},
        {"zero.zqe", false, "is not a regular file; it is ignored"},
        {"folder.zqe", false, "is not a regular file; it is ignored"},
    };
    for (const Case& c : cases) {
        Shown shown;
        std::string path = (folder / c.name).string();
        std::optional<std::string> text = read_entity_file(path, shown.sink());
        EXPECT_EQ(text.has_value(), c.read) << c.name;
        if (text) {
            EXPECT_EQ(*text, largest) << c.name;
        }
        std::vector<std::string> expected;
        if (c.message) expected.push_back("Pellex Warning: Entity file \"" + path + "\" " + c.message);
        EXPECT_EQ(shown.messages, expected) << c.name;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pellex
