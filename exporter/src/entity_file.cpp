/*
 * Reads an entity file from disk and picks the animation slot ranges out of its text. The two
 * steps are separate, so the parser works on any text and does not touch the disk. Problems are
 * reported through the caller's message function and do not end the export: a missing result tells
 * the caller to do without the file or its section.
 */
#include "entity_file.h"

#include <charconv>
#include <utility>

#include "platform.h"

namespace pellex {
namespace {

// Compared with the whole line, so different case, a leading blank or trailing text keeps the
// section from being found.
constexpr std::string_view section_marker = ";animationinfo";
constexpr std::string_view slot_prefix = "anim";
constexpr size_t shortest_slot_line = 9;  // "animN=a,b"

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// Accepts blanks around the number and a minus sign, but the number must fill the rest: "12x",
// "+5" and values too large for int give no result. The value is read only after the error test,
// since a failed conversion leaves it unset.
std::optional<int> decimal(std::string_view text) {
    text = trimmed(text);
    int value;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first comma, so "1,2,3" fails on "2,3". Order and sign are not checked: "20,10" is
// accepted here, and the animation writer later skips it.
std::optional<FrameRange> frame_range(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::optional<int> first = decimal(text.substr(0, comma));
    std::optional<int> last = decimal(text.substr(comma + 1));
    if (!first || !last) return std::nullopt;
    return FrameRange{*first, *last};
}

// Lines end with LF; a CR before it is part of the line ending, as in the host's text mode.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    // The lines are views into the caller's text and are valid only as long as it is. A final LF
    // does not add an empty line.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Needed for a last line without LF: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

// No result means that the section marker is missing; an empty list means that the section is
// there but holds no usable line. The animation writer keeps its default ranges only in the first
// case.
std::optional<std::vector<SlotRange>> parse_animation_info(std::string_view text, const ShowMessage& show) {
    std::vector<std::string_view> lines = lines_of(text);
    auto line = lines.begin();
    while (line != lines.end() && *line != section_marker) ++line;
    if (line == lines.end()) return std::nullopt;

    std::vector<SlotRange> ranges;
    for (++line; line != lines.end(); ++line) {
        // The line itself is not trimmed, so an indented entry is passed over, while blanks after
        // "anim" and around the numbers are accepted, as in "anim 7 = 0, 9".
        if (line->substr(0, slot_prefix.size()) != slot_prefix || line->size() < shortest_slot_line) continue;
        size_t equals = line->find('=');
        if (equals == std::string_view::npos) continue;
        // Other keys that begin with "anim" have no slot number; they are not ours.
        std::optional<int> slot = decimal(line->substr(slot_prefix.size(), equals - slot_prefix.size()));
        if (!slot) continue;
        // Slot 150 or higher ends the reading but keeps the ranges found so far. This bound and
        // the test for negative numbers below let callers index a table of animation_slot_count
        // entries with the slot.
        if (*slot >= animation_slot_count) {
            show("Error", "Animation array overflow, max 150");
            break;
        }
        if (*slot < 0) continue;
        std::optional<FrameRange> range = frame_range(line->substr(equals + 1));
        if (!range) {
            show(warning_title, "Entity file line \"" + std::string(*line) +
                                    "\" is not anim<slot> = <first frame>, <last frame>; it is ignored");
            continue;
        }
        ranges.push_back({*slot, *range});
    }
    return ranges;
}

// A missing file is passed over silently, as an entity file is optional; the other failures show a
// warning. All of them return no text.
std::optional<std::string> read_entity_file(const std::string& path, const ShowMessage& show) {
    FileText file = read_regular_file(path, entity_file_limit);
    const std::string name = "Entity file \"" + path + "\" ";
    switch (file.status) {
        // The explicit move is needed because a member of a local object is not moved
        // automatically on return.
        case ReadStatus::read: return std::move(file.text);
        case ReadStatus::absent: break;
        case ReadStatus::not_regular: show(warning_title, name + "is not a regular file; it is ignored"); break;
        case ReadStatus::too_large:
            show(warning_title,
                 name + "is larger than " + std::to_string(entity_file_limit >> 20) + " MB; it is ignored");
            break;
        case ReadStatus::failed: show(warning_title, name + "cannot be read; it is ignored"); break;
    }
    return std::nullopt;
}

}  // namespace pellex
