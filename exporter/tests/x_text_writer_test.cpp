/*
 * Checks the text that XTextWriter builds and the helper functions that format its floats, names
 * and strings. The object test compares a whole document, so indentation, separators and line
 * breaks all count; the helper tests compare single tokens.
 */
#include "x_text_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace pellex {
namespace {

TEST(XTextWriter, ObjectsReferencesAndLists) {
    XTextWriter x;
    x.open("Frame", "Body");
    x.open("Mesh");
    x.values("2;");
    // The items are joined by a comma and the last one is closed by a semicolon, each after the
    // item's own semicolon: hence ";," on the first line and ";;" on the second.
    x.list({"0.0;0.0;0.0;", "1.0;0.0;0.0;"});
    x.values("0;");
    // An empty list writes nothing, not even a terminator, so the closing brace directly follows
    // "0;".
    x.list({});
    x.close();
    x.reference("Body");
    x.close();
    EXPECT_EQ(x.text(),
              "xof 0303txt 0032\n"
              "\n"
              "Frame Body {\n"
              " Mesh {\n"
              "  2;\n"
              "  0.0;0.0;0.0;,\n"
              "  1.0;0.0;0.0;;\n"
              "  0;\n"
              " }\n"
              " { Body }\n"
              "}\n");
}

TEST(XTextWriter, FloatsReadBackExactlyAndNeverLookLikeIntegers) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -2.0f,
                            0.1f,
                            1.0f / 3.0f,
                            123456792.0f,
                            16777216.0f,
                            1e-7f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::min()};
    for (float value : values) {
        std::string text = x_float(value);
        // A bare "16777216" would fail here; "16777216.0" or an exponent form passes.
        EXPECT_NE(text.find_first_of(".e"), std::string::npos) << text;
        float back = std::strtof(text.c_str(), nullptr);
        // Bytes are compared because == treats 0.0f and -0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
    EXPECT_EQ(x_float(0.5f), "0.5");
    EXPECT_EQ(x_float(2.0f), "2.0");
}

// Each character that cannot stay becomes one underscore, so "a.b{c}" gives "a_b_c_". A leading
// digit is kept behind an added underscore, and an empty name still yields a token.
TEST(XTextWriter, NamesBecomeTokens) {
    const std::pair<const char*, const char*> cases[] = {
        {"Bip01_L_Hand", "Bip01_L_Hand"},
        {"Anim-1", "Anim-1"},
        {"Bip01 L Hand", "Bip01_L_Hand"},
        {"a.b{c}", "a_b_c_"},
        {"1st", "_1st"},
        {"", "_"},
    };
    for (const auto& [name, token] : cases) EXPECT_EQ(x_name(name), token) << name;
}

TEST(XTextWriter, StringsStayInsideTheirQuotes) {
    EXPECT_EQ(x_string(R"(textures\skin.dds)"), R"("textures\skin.dds")");
    // An inner quote or a line break would end the string early, so each turns into an underscore;
    // the backslash in the path above stays as it is.
    EXPECT_EQ(x_string("a\"b\nc"), "\"a_b_c\"");
}

TEST(XTextWriter, FloatListsAreCommaSeparated) {
    const float values[] = {1.0f, 0.5f, -3.0f};
    EXPECT_EQ(x_floats(values, 3), "1.0,0.5,-3.0");
}

}  // namespace
}  // namespace pellex
