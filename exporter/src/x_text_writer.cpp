/*
 * Builds the whole file in one string, with open and close moving the depth that line turns into
 * leading spaces. Calls to them must pair up, since nothing here checks the balance. The free
 * functions format single values and names, which callers then pass in as finished text.
 */
#include "x_text_writer.h"

#include <algorithm>
#include <charconv>

namespace pellex {
namespace {

// Indentation is for people reading the file. Beyond this depth it stops
// growing: a hierarchy thousands of frames deep would otherwise make the file
// grow with the square of its depth.
constexpr int deepest_indent = 64;

}  // namespace

XTextWriter::XTextWriter() : text_("xof 0303txt 0032\n") {}

void XTextWriter::open(std::string_view type, std::string_view name) {
    if (depth_ == 0) text_ += '\n';
    std::string header(type);
    if (!name.empty()) header.append(" ").append(name);
    line(header + " {");
    ++depth_;
}

void XTextWriter::close() {
    // Lowered first, so the brace lines up with the header that open wrote.
    --depth_;
    line("}");
}

void XTextWriter::reference(std::string_view name) { line("{ " + std::string(name) + " }"); }

void XTextWriter::values(std::string_view text) { line(text); }

void XTextWriter::list(const std::vector<std::string>& elements) {
    for (size_t i = 0; i < elements.size(); ++i) line(elements[i] + (i + 1 < elements.size() ? "," : ";"));
}

void XTextWriter::line(std::string_view content) {
    text_.append(static_cast<size_t>(std::min(depth_, deepest_indent)), ' ');
    text_.append(content);
    text_ += '\n';
}

std::string x_float(float value) {
    char buffer[64];
    // to_chars ignores the locale, so the decimal sign is a point everywhere. It writes no
    // terminating zero; result.ptr marks the end. 1 comes out as "1" and gains ".0" below.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string x_floats(const float* values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += x_float(values[i]);
    }
    return text;
}

std::string x_name(std::string_view name) {
    std::string token;
    // An empty name becomes "_", and "2 arm" becomes "_2_arm".
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) token += '_';
    for (char c : name) {
        bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        token += kept ? c : '_';
    }
    return token;
}

std::string x_string(std::string_view text) {
    std::string quoted = "\"";
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be replaced
    // as control characters.
    for (char c : text) quoted += (c == '"' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    return quoted + "\"";
}

}  // namespace pellex
