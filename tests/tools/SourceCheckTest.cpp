/*
 * Runs short sources through Translate and compares either the first error or the operations
 * collected. Both tests go through Check, which cuts a text into lines as the compiler's caller
 * would pass them. Line numbers in the expectations count from 0.
 */
#include <gtest/gtest.h>

#include "SourceCheck.h"

namespace qxpc {
namespace {

// A line feed ends a line and does not start another, so "a\n" is one line and "a\n\n" is two. The
// last line may lack its line feed.
std::optional<CompileError> Check(const std::string& text, Program& program) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return Translate(lines, program, [](int) {});
}

TEST(SourceCheck, TheFirstErrorWithItsLineFromZero) {
  const struct {
    const char* source;
    const char* error;  // empty: accepted
  } cases[] = {
      {"PRINT 1\nNEXT i", "NEXT without FOR at line 1."},
      {"x = 1\nFUNCTION a()\nPRINT 1", "FUNCTION without ENDFUNCTION at line 1."},
      {"FUNCTION a()\nFUNCTION b()\nENDFUNCTION", "FUNCTION without ENDFUNCTION at line 0."},
      {"FUNCTION f()\nFOR i = 1 TO 2\nENDFUNCTION", "FOR without NEXT at line 1."},
      {"FOR i = 1 TO 2\nENDFUNCTION", "ENDFUNCTION without FUNCTION at line 1."},
      {"PRINT \"abc", "Unterminated string at line 0."},
      {"ELSE", "ELSE without IF at line 0."},
      {"CASE 1", "CASE without SELECT at line 0."},
      {"REMSTART\nNEXT", "REMSTART without REMEND at line 0."},
      {"REMEND", "REMEND without REMSTART at line 0."},
      {"do : x = 1 : loop\nwhile a\nendwhile\nrepeat\nuntil b\nTYPE T\nx AS INTEGER\nENDTYPE", ""},
      {"IF a THEN PRINT \"x\"\nIF b\nELSEIF c\nELSE\nENDIF", ""},
      {"SELECT a\nCASE 1\nENDCASE\nCASE DEFAULT\nENDCASE\nENDSELECT", ""},
      {"DO\nLOOP SOUND 1\nLOOP OBJECT 1, 0, 10 : LOOP MUSIC 2\nLOOP", ""},
      {"LOOP OBJECT 1, 0, 10\nLOOP", "LOOP without DO at line 1."},
      {"REM \"open\n` NEXT \"\nx = 1 // NEXT\nFORMAT = 1\nstart:\nREMSTART\nNEXT \"\nREMEND", ""},
  };
  for (const auto& c : cases) {
    // Names the source in a failure message, since all cases share one assertion.
    SCOPED_TRACE(c.source);
    Program program;
    const auto error = Check(c.source, program);
    EXPECT_EQ(error ? error->text : "", c.error);
  }
}

TEST(SourceCheck, TheMainProgramIsTranslatedInOrderWithoutFunctionBodies) {
  Program program;
  ASSERT_FALSE(
      Check("!PRINT \"Hello\"; \" world\"\n"
            "FUNCTION f()\nPRINT \"inside\"\nx = 1 / 0\nENDFUNCTION\n"
            "IF a THEN PRINT \"then\"\n"
            "y = 2 / 0.5 : z = 3 / 10 : w = a / 0x\n"
            "v = 1 / 0.0\n"
            "END\nPRINT \"after\"",
            program));
  std::vector<std::string> seen;
  for (const Operation& op : program.operations)
    seen.push_back(std::to_string(op.kind) + "@" + std::to_string(op.line) + ":" + op.text);
  EXPECT_EQ(seen, (std::vector<std::string>{"3@0:", "0@0:Hello world", "0@5:then", "1@7:", "2@8:", "0@9:after"}));
}

}  // namespace
}  // namespace qxpc
