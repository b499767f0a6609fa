// Writes the text form of a DirectX .X file: data objects with braces,
// members ended by ";", array elements separated by ",".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellex {

class XTextWriter {
public:
    XTextWriter();  // starts with the file header

    void open(std::string_view type, std::string_view name = {});
    void close();
    void reference(std::string_view name);
    // One line of member values, already formatted with their separators.
    void values(std::string_view text);
    // An array member: one element a line. An empty array writes nothing, which
    // is how readers expect it after its zero count.
    void list(const std::vector<std::string>& elements);

    const std::string& text() const { return text_; }

private:
    void line(std::string_view content);

    std::string text_;
    int depth_ = 0;
};

// Shortest text that reads back as the same float, always with a "." or an
// exponent: some readers take "1,0" in an array as one number with a decimal comma.
std::string x_float(float value);

// The values separated by ",": "1.0,0.5,2.0".
std::string x_floats(const float* values, size_t count);

// A name token readers accept: letters, digits, "_" and "-", not starting with a
// digit. Other characters become "_". Used for frames and every reference to
// them, so links survive the change.
std::string x_name(std::string_view name);

// A quoted string; quotes and control characters would end it early and become "_".
std::string x_string(std::string_view text);

}  // namespace pellex
