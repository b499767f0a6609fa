/*
 * Runs small programs through ScanCode and compares what it leaves in the item store, or returns
 * for a line check, with the expected items. Scan holds the store's lock only while scanning.
 * Items takes it again and keeps it in the fixture, because the tests read the store through a
 * reference; a test that goes on to scan again releases it first. Most expectations depend on line
 * numbers, which count from 1.
 */
#include "core/analysis/Scanner.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// The common form of a stored error and a line check's error, so that one expected list serves
// both.
struct Error {
  std::string message;
  int line;
  bool operator==(const Error&) const = default;
};
// Lets GoogleTest print a failed comparison as line and message instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Error& e) { return out << e.line << ": " << e.message; }

class ScannerTest : public ::testing::Test {
 protected:
  // The lock ends with the call, so the store is free again when the result is looked at.
  ScanResult Scan(const std::string& text, AnalysisMode mode = AnalysisMode::View, const std::string& file = "a.qxa") {
    const auto lock = store.LockWithoutLimit();
    return ScanCode(store, lock, AnalysisJob{text, file, mode}, abort);
  }
  // The reference may be read for as long as lock is held. The new lock is asked for before the
  // assignment lets the old one go, so callers unlock before they call this a second time.
  const CodeItems& Items() {
    lock = store.LockWithoutLimit();
    return store.Items(lock);
  }
  std::vector<Error> Errors(const std::string& text) {
    Scan(text);
    std::vector<Error> errors;
    for (const auto& e : Items().errors) errors.push_back({e.message, e.line});
    // The messages are copied by now, so the store can be released for the next scan.
    lock.unlock();
    return errors;
  }
  std::vector<std::string> Upper(const std::vector<VariableItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.upperName);
    return names;
  }

  // Declared before lock and so destroyed after it: the lock is let go while the store still
  // exists.
  CodeItemStore store;
  CodeItemStore::Lock lock;
  std::atomic<bool> abort{false};
};

TEST_F(ScannerTest, ErrorsWithTheirLines) {
  struct Case {
    const char* text;
    std::vector<Error> errors;
  } cases[] = {
      {"x = 1 : y = (2\n", {{"Bracket inbalance (1)", 1}}},
      {"a = 1\nb = (2))\nc = (3\n", {{"Bracket inbalance (2)", 2}, {"Bracket inbalance (3)", 3}}},
      {"REM see {home}\n", {}},
      {"a = b { c\n", {{"'{' invalid character", 1}}},
      {"x = 1\n@y = 2 }\n", {{"'@' invalid character", 2}, {"'}' invalid character", 2}}},
      {"print \"a { (\"\n", {}},  // inside a string
      {"print \"open (\n", {}},   // a string still open at the line end: not analysed
      {"x = (1 // a remark\n", {{"Bracket inbalance (1)", 1}}},
      {"// (remark\n", {}},
      {"x = (1 ` remark\n", {{"Bracket inbalance (1)", 1}}},
      {"` { remark\n", {}},
      {"x = (1 REM remark\n", {}},                       // the statement before REM is not analysed
      {"lorem = (1\n", {{"Bracket inbalance (1)", 1}}},  // "lorem" is no REM
      {"REMSTART\nx = ( {\nREMEND\ny = (\n", {{"Bracket inbalance (4)", 4}}},
      {"REMSTART\n\"x\" REMEND\nz = (\nREMEND\n", {}},  // REMEND in the middle of a statement ends nothing
      {"Function Broken\n", {{"Incomplete function definition", 1}}},
      {"Function  Twice()\n", {{"Incomplete function definition", 1}}},
      {"Function Bad)\n", {{"Incomplete function definition", 1}}},
      {"Global =5\n", {{"Incomplete variable definition", 1}}},
      {"Global  x\n", {{"Incomplete variable definition", 1}}},
      {"Global \n", {}},  // trimmed, it is no declaration
      {"Global a,\n", {{"Incomplete variable definition", 1}}},
      {"Global a, 5\n", {{"Incomplete variable definition", 1}}},
      {"Global dim\n", {{"Incomplete variable definition", 1}}},
      {"Dim (5)\n", {{"Incomplete variable/array definition", 1}}},
      {"x = (1", {{"Bracket inbalance (1)", 1}}},  // the last line needs no line feed
      {"a = 1\n\n\nx = (", {{"Bracket inbalance (4)", 4}}},
  };
  for (const auto& c : cases) {
    // Empties the store, so that no case sees the items of the one before.
    store.ClearCodeItems();
    EXPECT_EQ(Errors(c.text), c.errors) << c.text;
    // A line check finds the same errors in any text, without recording anything.
    std::vector<Error> checked;
    // A line check returns its errors in the result, so they are read from there and not through
    // Items.
    for (const auto& e : Scan(c.text, AnalysisMode::LineCheck, "").lineErrors) checked.push_back({e.message, e.line});
    EXPECT_EQ(checked, c.errors) << c.text;
  }
}

TEST_F(ScannerTest, FunctionsWithArgumentsAndTheScopeOfLocals) {
  Scan(
      "\n\n\n\n\n\n\n\n\n"
      "Function Add(a, b)\n"  // 10
      "  Global total\n"
      "  Local sum = a + b\n"
      "  Dim parts(2)\n"
      "EndFunction\n"  // 14
      "Function Move(x#, y#,  speed as integer) as float\n"
      "  Local inner\n");
  const CodeItems& items = Items();
  ASSERT_EQ(items.functions.size(), 2u);
  EXPECT_EQ(items.functions[0].upperName, "ADD");
  EXPECT_EQ(items.functions[0].header, "Add(a, b)");
  EXPECT_EQ(items.functions[0].line, 10);
  // The header ends at the closing bracket: the return type is left out, and the double space
  // before speed is kept.
  EXPECT_EQ(items.functions[1].header, "Move(x#, y#,  speed as integer)");
  EXPECT_EQ(Upper(items.variables),
            (std::vector<std::string>{"A", "B", "TOTAL", "SUM", "PARTS", "X#", "Y#", "SPEED", "INNER"}));
  struct Scope {
    int first, last;
  } scopes[] = {{10, 14}, {10, 14}, {11, -1}, {12, 14}, {13, 14}, {15, -1}, {15, -1}, {15, -1}, {16, -1}};
  for (std::size_t i = 0; i < items.variables.size(); ++i) {
    EXPECT_EQ(items.variables[i].scopeFirst, scopes[i].first) << items.variables[i].name;
    EXPECT_EQ(items.variables[i].scopeLast, scopes[i].last) << items.variables[i].name;
  }
  // An argument has no statement of its own, so its description is made from its name; the others
  // show their statement without the indentation.
  EXPECT_EQ(items.variables[0].description, "a (Function Argument)");
  EXPECT_EQ(items.variables[3].description, "Local sum = a + b");
  EXPECT_EQ(items.variables[4].description, "Dim parts(2)");
  EXPECT_TRUE(items.errors.empty());
}

TEST_F(ScannerTest, DeclarationsOfVariablesConstantsAndArrays) {
  Scan(
      "Global a, b, c\n"
      "Global d = 1, e = 2\n"
      "global f AS Ship, g\n"  // the declaration ends after the type
      "#constant MAX 10\n"
      "Global dim grid(4)\n"
      "Dim speed AS float\n"
      "Dim board(10) AS integer\n"
      "Global h: Global i_2\n"
      "Local j// remark\n"
      "Global k, _hidden\n");
  const CodeItems& items = Items();
  // Two names are missing on purpose: e, because the list is not read on after the value of d, and
  // g, because the type of f ends its declaration. The constant is kept in a list of its own.
  EXPECT_EQ(Upper(items.variables), (std::vector<std::string>{"A", "B", "C", "D", "F", "GRID", "SPEED", "BOARD", "H",
                                                              "I_2", "J", "K", "_HIDDEN"}));
  // The name keeps the case of the source, with an upper case copy beside it; the type is kept in
  // the same two forms.
  EXPECT_EQ(items.variables[4].name, "f");
  EXPECT_EQ(items.variables[4].type, "Ship");
  EXPECT_EQ(items.variables[4].upperType, "SHIP");
  EXPECT_EQ(items.variables[5].type, "");
  EXPECT_EQ(items.variables[6].type, "float");
  // A type after an array's brackets is not recorded, unlike that of the plain variable speed.
  EXPECT_EQ(items.variables[7].type, "");
  EXPECT_EQ(items.variables[0].description, "Global a, b, c");
  // The description stops at the colon, where the next statement begins.
  EXPECT_EQ(items.variables[8].description, "Global h");
  ASSERT_EQ(items.constants.size(), 1u);
  EXPECT_EQ(items.constants[0].name, "MAX");
  EXPECT_EQ(items.constants[0].description, "#constant MAX 10");
  EXPECT_EQ(items.constants[0].scopeLast, VariableItem::kUnsetScopeEnd);
  EXPECT_TRUE(items.errors.empty());
}

TEST_F(ScannerTest, LabelsTypesAndFields) {
  Scan(
      "start:\n"
      "x = a:b\n"
      "  loop_2 :\n"
      "again: x = 1\n"
      "Type Ship\n"
      "  x AS FLOAT\n"
      "  name$ AS STRING\n"
      "  (odd\n"
      "EndType\n"
      "y AS FLOAT\n");
  const CodeItems& items = Items();
  // A colon alone makes no label: in "x = a:b" it only separates statements, and "loop_2 :",
  // indented and with a space before the colon, is not taken either. "again:" counts though a
  // statement follows it.
  ASSERT_EQ(items.labels.size(), 2u);
  EXPECT_EQ(items.labels[0].name, "start");
  EXPECT_EQ(items.labels[0].upperName, "START");
  EXPECT_EQ(items.labels[1].name, "again");
  EXPECT_EQ(items.labels[1].line, 4);
  ASSERT_EQ(items.types.size(), 1u);
  EXPECT_EQ(items.types[0].name, "Ship");
  EXPECT_EQ(items.types[0].line, 5);
  // Fields are collected between Type and EndType only, so the y after EndType is missing. "(odd"
  // does not begin with a name and gives no field.
  EXPECT_EQ(items.types[0].fields, (std::vector<std::string>{"x", "name$"}));
  // The statement of no field still has its bracket checked.
  ASSERT_EQ(items.errors.size(), 1u);
  EXPECT_EQ(items.errors[0].line, 8);
}

TEST_F(ScannerTest, CommentsStringsAndBlocksHideDeclarations) {
  Scan(
      "REMSTART\nGlobal hidden1\nREMEND\n"
      "REM Global hidden2\n"
      "` Global hidden3\n"
      "// Global hidden4\n"
      "print \"Global hidden5\"\n"
      "Global shown: REM Global hidden6\n"
      "remstart : Global hidden7\nremend : Global shown2\n");
  const CodeItems& items = Items();
  // SHOWN stands before the REM on its line and so counts. SHOWN2 shows that reading resumes on
  // the very line where the block ends, and that the block keywords may be in lower case.
  EXPECT_EQ(Upper(items.variables), (std::vector<std::string>{"SHOWN", "SHOWN2"}));
  EXPECT_TRUE(items.errors.empty());
}

TEST_F(ScannerTest, AnalysingAFileAgainReplacesOnlyItsItems) {
  Scan("Global a\nx = (\n", AnalysisMode::View, "one.qxa");
  Scan("Global b\n", AnalysisMode::Project, "two.qxa");
  // Replaces a and also the bracket error of the first scan, which is why no errors are left at
  // the end.
  Scan("Global c\n", AnalysisMode::View, "one.qxa");
  Scan("Global d\n", AnalysisMode::View, "ONE.qxa");  // another file: paths compare exactly
  const CodeItems& items = Items();
  // The new items of a file go to the end of the list, so C follows B although one.qxa was scanned
  // first.
  EXPECT_EQ(Upper(items.variables), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_TRUE(items.errors.empty());
}

TEST_F(ScannerTest, LineCheckReportsWithoutTouchingItems) {
  Scan("Global kept\n", AnalysisMode::View, "one.qxa");
  const ScanResult clean = Scan("print 1\n", AnalysisMode::LineCheck, "");
  EXPECT_TRUE(clean.lineErrors.empty());
  const ScanResult result = Scan("Dim (5) : Global fresh : Function f(x\n", AnalysisMode::LineCheck, "");
  EXPECT_EQ(result.lineErrors, (std::vector<LineError>{{"Incomplete variable/array definition", 1}}));
  // The prompt gives the message without its line number, followed by an empty line and the
  // closing sentence.
  EXPECT_EQ(LineErrorsPrompt(result.lineErrors),
            "Incomplete variable/array definition\n\nThe error(s) shown above were detected on the line you have just "
            "completed");
  const CodeItems& items = Items();
  // Had the line check recorded anything, FRESH would be listed here and f among the functions.
  EXPECT_EQ(Upper(items.variables), (std::vector<std::string>{"KEPT"}));
  EXPECT_TRUE(items.functions.empty());
}

// Everything a view analysis records, one line per item, for comparing two scans.
std::vector<std::string> Listing(const CodeItems& items) {
  std::vector<std::string> lines;
  for (const auto& e : items.errors) lines.push_back("error " + std::to_string(e.line) + " " + e.message);
  for (const auto& f : items.functions) lines.push_back("function " + std::to_string(f.line) + " " + f.header);
  for (const auto& t : items.types) {
    std::string fields;
    for (const auto& field : t.fields) fields += " " + field;
    lines.push_back("type " + std::to_string(t.line) + " " + t.name + fields);
  }
  for (const auto& l : items.labels) lines.push_back("label " + std::to_string(l.line) + " " + l.name);
  for (const auto* list : {&items.variables, &items.constants})
    for (const auto& v : *list)
      lines.push_back("variable " + std::to_string(v.scopeFirst) + "-" + std::to_string(v.scopeLast) + " " + v.name +
                      " [" + v.description + "] " + v.type);
  return lines;
}

TEST_F(ScannerTest, FilesLineEndsReadAsLineFeeds) {
  // Long enough lines that brackets, remarks and line ends fall on both sides of the sixteen-byte
  // blocks the walk looks at.
  const std::string text =
      "Function Move(dx#, dy#, speed as integer) ` move the ship (((\n"
      "  Local distance# = sqrt(dx# * dx# + (dy# * dy#)) : Global total_of_all_moves\n"
      "  x = ((((((((((((((((1)))))))))))))))) + (2 REM unbalanced (\n"
      "  print \"a string with ( brackets and a REM remark\" : y = (3\n"
      "  longname_without_any_mark_at_all_for_a_while = (4\n"
      "EndFunction\n"
      "Type Ship\n  position AS vector\nEndType\n"
      "REMSTART\n  hidden = (\nREMEND\n"
      "start: z = {\n"
      "Global last_line_without_end = (";
  Scan(text, AnalysisMode::View, "lf.qxa");
  const std::vector<std::string> expected = Listing(Items());
  lock.unlock();
  // Pins the size of the reference: without this, a scan that found nothing would match two others
  // that found nothing.
  ASSERT_EQ(expected.size(), 12u);  // three errors, a function, a type, a label and six variables
  for (const std::string lineEnd : {"\r\n", "\r"}) {
    std::string other;
    // Only the line ends differ from the reference. If CR LF counted as two lines, the items after
    // the first line would carry higher numbers and the listings would differ.
    for (const char c : text) other += c == '\n' ? lineEnd : std::string(1, c);
    store.ClearCodeItems();
    Scan(other, AnalysisMode::View, "lf.qxa");
    EXPECT_EQ(Listing(Items()), expected) << (lineEnd == "\r" ? "CR" : "CR LF");
    lock.unlock();
  }
}

TEST_F(ScannerTest, AbortStopsTheWalk) {
  // Set before the scan starts, yet the first line is still read. What was found up to the stop
  // remains in the store, so an aborted scan leaves a partial list.
  abort = true;
  const ScanResult result = Scan("Global a\nGlobal b\n");
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(Upper(Items().variables), (std::vector<std::string>{"A"}));  // stopped at the first line end
}

TEST_F(ScannerTest, SortByNameOrdersNamesByCodeUnits) {
  Scan("Global b\nGlobal A\nGlobal a\nFunction zed()\nFunction Alpha()\nx = (\ny = (\n");
  {
    // SortByName works under the caller's lock, which must be let go before Items takes it again.
    lock = store.LockWithoutLimit();
    store.SortByName(lock);
    lock.unlock();
  }
  const CodeItems& items = Items();
  std::vector<std::string> names;
  for (const auto& v : items.variables) names.push_back(v.name);
  // Upper case letters come first, as A is 65, a is 97 and b is 98; the source has the order b, A,
  // a.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(items.functions[0].upperName, "ALPHA");
  EXPECT_EQ(items.errors[0].line, 6);  // errors keep their order
}

}  // namespace
}  // namespace ordwell
