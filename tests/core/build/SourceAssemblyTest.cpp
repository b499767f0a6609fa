/*
 * Checks that source files are turned into one build text whose lines still match the project's
 * lines one for one, and that the map beside it leads back to file and line. Tables of small texts
 * come first, then random texts compared with a plain reference version and with a second run fed
 * in pieces, then the vector scans compared with each other. The fixture tests build whole
 * projects on disk, with fake documents and recorded prompts, and cover saving, decoding, large
 * files and failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/app/EditorSettings.h"
#include "core/build/BuildLineMap.h"
#include "core/build/SourceAssembly.h"
#include "core/editor/SourceFile.h"
#include "core/project/DocumentHost.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectServices.h"
#include "core/support/SystemSupport.h"
#include "core/support/TestSupport.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using test::RecordedOutput;
using test::ScratchFolder;
using test::ScriptedPrompter;

// What a joined run writes for a line it swallowed, so that the lines after it keep their numbers.
const std::string P = std::string(kPlaceholderLine) + "\r\n";

struct AssemblyCase {
  const char* name;
  std::string text;
  // In order: join continued lines, mark breakpoints, mark for step-through.
  AssemblyFlags flags;
  std::vector<int> breakpoints;  // rows from 0; used only when takeBreakpoints
  bool takeBreakpoints;
  std::string expected;
  // Numbers from 1 of the lines that took part in a join, including the line that closes the run.
  // Marked lines are not listed.
  std::vector<std::int32_t> edited;
};

TEST(SourceAssembly, EveryProjectLineGivesOneBuildLine) {
  const AssemblyFlags join{true, false, false};
  const AssemblyCase cases[] = {
      {"plain copy, last line without break", "a\r\nb\nc", {}, {}, false, "a\r\nb\r\nc\r\n", {}},
      {"a lone carriage return ends a line", "a\rb\r\n\rc\r", {}, {}, false, "a\r\nb\r\n\r\nc\r\n", {}},
      {"three continued lines join on the first",
       "a = 1 + _\n2 + _\n3\nx",
       join,
       {},
       false,
       "a = 1 + 2 + 3\r\n" + P + P + "x\r\n",
       {1, 2, 3}},
      {"blanks after the underscore go with it", "a = _  \nb", join, {}, false, "a = b\r\n" + P, {1, 2}},
      {"comments ending in underscore stay",
       "REM x _\n` y _\nrem z_\n",
       join,
       {},
       false,
       "REM x _\r\n` y _\r\nrem z_\r\n",
       {}},
      {"without joining underscores stay", "a = _\nb", {}, {}, false, "a = _\r\nb\r\n", {}},
      {"an empty line ends a run", "a _\n\nb", join, {}, false, "a \r\n" + P + "b\r\n", {1, 2}},
      {"a lone underscore still opens a run", "_\nb", join, {}, false, "b\r\n" + P, {1, 2}},
      {"a run at the end of the file is kept", "x\na + _\nb + _", join, {}, false, "x\r\na + b + \r\n" + P, {2, 3}},
      {"step-through marks every non-empty line", "a\n\nb", {false, false, true}, {}, false, "!a\r\n\r\n!b\r\n", {}},
      {"step-through marks a joined line once", "a _\nb", {true, false, true}, {}, false, "!a b\r\n" + P, {1, 2}},
      // Breakpoints on rows 0 and 5: the counter from 1 meets row 5 on the fifth line (row 4).
      {"breakpoint marks go on the line before",
       "1\n2\n3\n4\n5\n6\n7",
       {false, true, false},
       {0, 5},
       true,
       "1\r\n2\r\n3\r\n4\r\n!5\r\n6\r\n7\r\n",
       {}},
      {"no breakpoint list, no marks", "1\n2\n3", {false, true, false}, {0, 1, 2}, false, "1\r\n2\r\n3\r\n", {}},
      {"breakpoints count only in debug builds", "1\n2\n3", {}, {1}, true, "1\r\n2\r\n3\r\n", {}},
      // CR LF lines that pass unchanged are copied in runs, which the other lines break.
      {"CR LF runs around a joined line",
       "a\r\nb _\r\nc\r\n\r\nd\re\r\n",
       join,
       {},
       false,
       "a\r\nb c\r\n" + P + "\r\nd\r\ne\r\n",
       {2, 3}},
      {"CR LF lines marked one by one", "a\r\n\r\nb\r\n", {false, false, true}, {}, false, "!a\r\n\r\n!b\r\n", {}},
      {"a CR LF breakpoint", "1\r\n2\r\n3\r\n4", {false, true, false}, {2}, true, "1\r\n!2\r\n3\r\n4\r\n", {}},
  };
  for (const AssemblyCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildLineMap map;
    std::string out;
    BuildSourceOutput output([&](std::string_view piece) {
      out += piece;
      return true;
    });
    // A null list differs from an empty one in meaning: it stands for a file whose breakpoints are
    // not taken, even when the flags ask for marks.
    AssembleFileText(c.text, c.flags, c.takeBreakpoints ? &c.breakpoints : nullptr, map, output);
    // Text may still be held in the output until this call, so it has to come before out is
    // compared.
    EXPECT_TRUE(output.Flush());
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(map.editedLines, c.edited);
    // The invariant behind the map: whatever was joined or marked, the build text has as many
    // lines as the source.
    const auto projectLines = static_cast<std::int32_t>(SplitLines(c.text).size());
    EXPECT_EQ(map.lineCounts, std::vector<std::int32_t>{projectLines});
    EXPECT_EQ(static_cast<std::int32_t>(SplitLines(out).size()), projectLines);
  }
}

TEST(SourceAssembly, LongRunsOfUnchangedLinesGoOutWhole) {
  std::string before, after;
  for (int i = 0; i < 40000; ++i) {
    before += "x\r\n";
    after += "y\r\n";
  }
  BuildLineMap map;
  std::string out;
  std::size_t longest = 0;
  BuildSourceOutput output([&](std::string_view piece) {
    out += piece;
    // The largest single piece handed to the sink shows whether a run went out in one go or was
    // cut up.
    longest = std::max(longest, piece.size());
    return true;
  });
  AssembleFileText(before + "a _\r\nb\r\n" + after, {true, false, false}, nullptr, map, output);
  ASSERT_TRUE(output.Flush());
  EXPECT_EQ(out, before + "a b\r\n" + P + after);
  EXPECT_EQ(map.editedLines, (std::vector<std::int32_t>{40001, 40002}));
  EXPECT_EQ(longest, after.size());  // the last run, straight from the text
}

// The assembly without marks, line by line and as plainly as it can be written: what the fast
// passes over unchanged lines must match wherever lines, blocks and underscores fall.
std::string PlainAssembly(std::string_view text, bool join, std::vector<std::int32_t>& edited) {
  // joined collects the text of an open run, and placeholders counts the lines it has swallowed so
  // far.
  std::string out, joined;
  int placeholders = 0, line = 0;
  // Closes a run, or writes an ordinary line when joined is empty and count is 0. For "a _" and
  // "b" it gets "b" and 1, and writes "a b" and one placeholder.
  const auto write = [&](std::string_view last, int count) {
    out += joined;
    out += last;
    out += "\r\n";
    for (int k = 0; k < count; ++k) out += P;
    joined.clear();
    placeholders = 0;
  };
  for (const std::string_view lineText : SplitLines(text)) {
    ++line;
    const std::string_view t = Trim(lineText);
    // A remark that ends in an underscore must not swallow the next line. The blank in "REM "
    // matters: a line that merely begins with those three letters, such as "REMOTE _", still
    // continues.
    const bool comment = !t.empty() && (t.front() == '`' || StartsWithNoCase(t, "REM "));
    if (join && !t.empty() && t.back() == '_' && !comment) {
      // The trimmed line ends in an underscore, so the last one found is that one; the cut also
      // drops blanks after it but keeps those before it.
      joined += lineText.substr(0, lineText.rfind('_'));
      ++placeholders;
      edited.push_back(line);
      continue;
    }
    // The closing line belongs to the run too. This has to be tested before write sets
    // placeholders back to 0.
    if (placeholders > 0) edited.push_back(line);
    write(lineText, placeholders);
  }
  // The text ended inside a run, so there is no closing line and the joined text itself fills one
  // of the swallowed lines. Two open lines give one line of text and one placeholder.
  if (placeholders > 0) write({}, placeholders - 1);
  return out;
}

TEST(SourceAssembly, UnchangedLinesArePassedOverWhereverTheyFall) {
  // Mostly CR LF lines, with underscores inside and at the ends of lines, blanks after them,
  // remarks, and now and then a line feed or a carriage return alone.
  const std::string_view pieces[] = {"a", "bc", "x_y", "_", " ", "\t", "\r\n", "\r\n", "\r\n", "\n", "\r", "REM ", "`"};
  // A fixed seed gives the same texts on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 random(18);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 120)(random);
    for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    for (const bool join : {true, false}) {
      SCOPED_TRACE(testing::Message() << "join " << join << ", text " << testing::PrintToString(text));
      std::vector<std::int32_t> edited;
      const std::string expected = PlainAssembly(text, join, edited);
      BuildLineMap map;
      std::string out;
      BuildSourceOutput output([&](std::string_view piece) {
        out += piece;
        return true;
      });
      AssembleFileText(text, {join, false, false}, nullptr, map, output);
      ASSERT_TRUE(output.Flush());
      ASSERT_EQ(out, expected);
      ASSERT_EQ(map.editedLines, edited);
      ASSERT_EQ(map.lineCounts, std::vector<std::int32_t>{static_cast<std::int32_t>(SplitLines(text).size())});

      // The same text in pieces, as a file is read: each piece but the last ends after a line feed.
      BuildLineMap pieceMap;
      // The output object is used again for the second pass. It was flushed above, so nothing of
      // the first pass can land in the cleared string.
      out.clear();
      FileAssembly assembly({join, false, false}, nullptr, pieceMap, output);
      std::size_t from = 0;
      for (std::size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', feed + 1)) {
        // Passing over about two of three line feeds gives pieces of several lines, and lets a
        // joined run fall across two pieces.
        if (random() % 3 != 0) continue;
        assembly.Add(std::string_view(text).substr(from, feed + 1 - from));
        from = feed + 1;
      }
      // The rest may be empty, when the last cut fell on a final line feed, or may be the whole
      // text when no cut was made.
      assembly.Finish(std::string_view(text).substr(from));
      ASSERT_TRUE(output.Flush());
      ASSERT_EQ(out, expected);
      ASSERT_EQ(pieceMap.editedLines, edited);
      ASSERT_EQ(pieceMap.lineCounts, map.lineCounts);
      ASSERT_EQ(pieceMap.totalLines, map.totalLines);
    }
  }
}

// Whether part is whole CR LF lines in which no "_" is followed by a blank or a line end.
bool ArePlainLines(std::string_view part) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '\r' && (i + 1 == part.size() || part[i + 1] != '\n')) return false;
    if (part[i] == '\n' && (i == 0 || part[i - 1] != '\r')) return false;
    // Stricter than the join rule, which looks at the end of the line: "a_ b" is refused here
    // although it continues nothing. A scan may stop early on such a line, but must not pass it.
    if (part[i] == '_' && i + 1 < part.size() &&
        std::string_view(" \t\r\n").find(part[i + 1]) != std::string_view::npos)
      return false;
  }
  return part.empty() || part.back() == '\n';
}

TEST(SourceAssembly, EveryWayOfComparingPassesOnlyPlainLinesAndTheSameOnes) {
  // The assembly uses the widest way the processor has; the others are held to the same lines here.
  // Plain lines only in even rounds, so that long runs are passed; odd rounds add what stops a pass.
  const std::string_view pieces[] = {"abc", "defgh", "x_y", "\r\n", "_", " ", "\t", "\r\n", "\n", "\r"};
  std::mt19937 random(64);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 400)(random);
    // The first four pieces are the plain ones, so even rounds depend on their order in the array.
    for (int i = 0; i < length; ++i) text += pieces[random() % (round % 2 ? std::size(pieces) : 4u)];
    // Ensures that the search in the loop below finds a line feed from any start. Without it, find
    // could give npos, and npos + 1 would set start back to 0 and loop for ever.
    text += "\r\n";
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
      SCOPED_TRACE(testing::Message() << "from " << start << " of " << testing::PrintToString(text));
      std::int32_t sseLines = 0;
      const std::size_t sseEnd = PassPlainLines(VectorMethod::Sse2, text, start, sseLines);
      // The scan reports where it stopped; what lies between must be whole plain lines, and it may
      // be empty.
      ASSERT_TRUE(ArePlainLines(std::string_view(text).substr(start, sseEnd - start)));
      ASSERT_EQ(sseLines, std::count(text.begin() + start, text.begin() + sseEnd, '\n'));
      // On a processor without AVX2 the SSE2 result is still checked against the plain rule above.
      if (!CanUseVectors(VectorMethod::Avx2)) continue;
      std::int32_t avxLines = 0;
      // Both methods must stop at the same byte, not merely at a correct one.
      ASSERT_EQ(PassPlainLines(VectorMethod::Avx2, text, start, avxLines), sseEnd);
      ASSERT_EQ(avxLines, sseLines);
    }
  }
}

TEST(SourceAssembly, MapBuildLineWalksTheFilesInOrder) {
  const BuildLineMap map{{10, 0, 5}, 15, {}};
  struct {
    std::int64_t n;
    std::optional<std::pair<int, std::int32_t>> place;
  } const cases[] = {{1, {{0, 1}}}, {10, {{0, 10}}}, {11, {{2, 1}}}, {12, {{2, 2}}}, {15, {{2, 5}}},
                     {16, {}},      {0, {}},         {-3, {}},       {1LL << 40, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const auto place = MapBuildLine(map, c.n);
    ASSERT_EQ(place.has_value(), c.place.has_value());
    if (place) {
      EXPECT_EQ(std::make_pair(place->fileIndex, place->line), *c.place);
    }
  }
  EXPECT_FALSE(MapBuildLine(BuildLineMap{}, 1));
}

struct FakeDocument : SourceDocument {
  FakeDocument(std::string path, std::string text) : path(std::move(path)), text(std::move(text)) {}
  std::string Path() const override { return path; }
  bool HasFile() const override { return !path.empty(); }
  std::string Title() const override { return path.substr(path.rfind('/') + 1); }
  bool IsModified() const override { return modified; }
  std::string Text() const override { return text; }
  std::vector<int> BreakpointRows() const override { return breakpoints; }
  bool SaveAs(const std::string&) override { return false; }
  void PauseOutsideChangeCheck(bool) override {}
  // Nothing reaches the disk: a save that works just clears modified. A build that saves first
  // therefore still reads the old file, which lets a test tell which of the two texts was used.
  // After a failed save the document stays modified.
  bool Save() override {
    ++saves;
    modified = !saveWorks;
    return saveWorks;
  }
  std::string path, text;
  std::vector<int> breakpoints;
  bool modified = true;
  bool saveWorks = true;
  int saves = 0;
};

struct FakeDocuments : DocumentHost {
  void CloseAllSourceDocuments() override {}
  bool OpenSourceDocument(const std::string&) override { return false; }
  void CloseSourceDocument(const std::string&) override {}
  void MoveSourceDocument(const std::string&, const std::string&) override {}
  // The pointers lead into docs, so adding a document makes earlier results invalid.
  std::vector<SourceDocument*> OpenSourceDocuments() override {
    std::vector<SourceDocument*> open;
    for (auto& doc : docs) open.push_back(&doc);
    return open;
  }
  std::vector<FakeDocument> docs;
};

class ProjectAssembly : public ::testing::Test {
 protected:
  ProjectAssembly() : settings(DefaultSettings(folder.path())), services{settings, folder.path() + "tmp/", prompter} {
    // Puts the temporary folder in place, and leaves a known entry that a later test expects to
    // find there alone.
    folder.Write("tmp/.keep", "");
    services.output = &output;
    services.documents = &documents;
    project.directory = folder.path() + "game/";
    project.AddFile({folder.Write("game/Main.qxa", "main 1\r\nmain 2\r\n"), 0});
    project.AddFile({folder.Write("game/Lib.qxa", "lib 1\nlib 2\nlib 3"), 0});
  }

  std::string Assemble(bool stepThrough = false) {
    // Expects rather than asserts, as an ASSERT cannot return from a function with a result. After
    // a failure the read below still runs.
    EXPECT_TRUE(AssembleProjectSource(project, services, stepThrough, map));
    std::string text;
    platform::ReadFile(project.finalSource, text, platform::ReadRules{1 << 26});
    return text;
  }

  // The order of these members matters: settings is built from folder, and services from folder,
  // settings and prompter, so they must be declared first.
  ScratchFolder folder;
  EditorSettings settings;
  ScriptedPrompter prompter;
  RecordedOutput output;
  FakeDocuments documents;
  ProjectServices services;
  ProjectModel project;
  BuildLineMap map;
};

TEST_F(ProjectAssembly, FilesInProjectOrderIntoANewTemporaryFile) {
  EXPECT_EQ(Assemble(), "main 1\r\nmain 2\r\nlib 1\r\nlib 2\r\nlib 3\r\n");
  // rfind with position 0 looks at the start alone, so this is a test for the prefix.
  EXPECT_EQ(project.finalSource.rfind(services.tempFolder + "qxp", 0), 0u);
  EXPECT_EQ(map.lineCounts, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(map.totalLines, 5);
  ASSERT_FALSE(output.rows.empty());
  EXPECT_EQ(output.rows[0].text, "Created temporary file " + project.finalSource);
}

TEST_F(ProjectAssembly, UnsavedEditsAreSavedFirstOrCompiledFromTheEditor) {
  documents.docs.emplace_back(folder.path() + "game/Lib.qxa", "edited\n");
  // Row 1 puts its mark on the line before, row 0, which is why the first line of Lib.qxa carries
  // it in both builds below.
  documents.docs[0].breakpoints = {1};
  // Breakpoint marks are written for debug runs, so without this the expected texts would have no
  // "!".
  project.debugRun = true;

  settings.SaveModifiedOnCompile = true;  // saved and read from disk; the view's breakpoints still count
  EXPECT_EQ(Assemble(), "main 1\r\nmain 2\r\n!lib 1\r\nlib 2\r\nlib 3\r\n");
  EXPECT_EQ(documents.docs[0].saves, 1);

  settings.SaveModifiedOnCompile = false;
  // The first build's save cleared this; unless it is set again, the document would not count as
  // having unsaved edits.
  documents.docs[0].modified = true;
  EXPECT_EQ(Assemble(), "main 1\r\nmain 2\r\n!edited\r\n");
  EXPECT_EQ(documents.docs[0].saves, 1);
}

TEST_F(ProjectAssembly, AFailedSaveStopsTheBuild) {
  settings.SaveModifiedOnCompile = true;
  documents.docs.emplace_back(folder.path() + "game/Main.qxa", "edited\n");
  documents.docs[0].saveWorks = false;
  EXPECT_FALSE(AssembleProjectSource(project, services, false, map));
}

TEST_F(ProjectAssembly, AnUnreadableFileStopsTheBuildWithItsName) {
  project.AddFile({folder.path() + "game/Gone.qxa", 0});
  EXPECT_FALSE(AssembleProjectSource(project, services, false, map));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text, "Could not read source file " + folder.path() + "game/Gone.qxa");
}

TEST_F(ProjectAssembly, AnIncludeThatIsNoFileStopsTheBuildAtOnceAndSaysWhy) {
  // A pipe without a writer would hold the build (and the window) for ever; a device never ends.
  for (const auto& [include, kind] : test::PlantSpecialFiles(folder.path() + "game/")) {
    // Starts each round with one special file in the project. Main.qxa stands before it, so the
    // build has a good file to take in before it fails.
    project.ClearFiles();
    project.AddFile({folder.path() + "game/Main.qxa", 0});
    project.AddFile({include, 0});
    EXPECT_FALSE(AssembleProjectSource(project, services, false, map));
    EXPECT_EQ(prompter.prompts.back().text,
              "Could not read source file " + include + "\n\n" + include + " is " + kind + ", not a regular file");
  }
  // The folder is listed after the failed builds, so one temporary file left by any of them would
  // show.
  const std::vector<std::string> left = platform::EntryNamesIn(services.tempFolder);
  EXPECT_EQ(left, std::vector<std::string>{".keep"});  // the build source is not left behind
}

TEST_F(ProjectAssembly, AnUnwritableTemporaryFolderGivesTheWarning) {
  // This folder was not created, so opening the build source in it fails.
  services.tempFolder = folder.path() + "missing/";
  EXPECT_FALSE(AssembleProjectSource(project, services, false, map));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text.rfind("Editor could not open the temporary source file " + services.tempFolder, 0),
            0u);
}

TEST_F(ProjectAssembly, UtfSixteenFilesAreDecodedLikeTheEditorDoes) {
  // FF FE marks little-endian UTF-16. The literal is split because the "a" would otherwise be read
  // as another hex digit of \xFE, and the length is given because the text holds zero bytes.
  folder.Write("game/Lib.qxa", std::string("\xFF\xFE"
                                           "a\0=\0\xE9\0\r\0\n\0",
                                           12));
  EXPECT_EQ(Assemble(), "main 1\r\nmain 2\r\na=\xE9\r\n");
}

// Large files are read in pieces: lines that pieces cut, a line longer than a piece, lone CRs
// only, UTF-16 told from the first bytes or not (an odd size is never UTF-16).
TEST_F(ProjectAssembly, LargeFilesGiveWhatTheirWholeTextGives) {
  std::string crLf, longLine = "x = \"" + std::string(700000, 'y') + "\"\r\n", loneCr, utf16, oddUtf16;
  for (int i = 0; i < 60000; ++i) {
    // Every seventh line ends in an underscore, so joins are spread over the text and some may
    // fall where pieces meet.
    const std::string line = "line " + std::to_string(i) + (i % 7 == 0 ? " _" : "");
    crLf += line + "\r\n";
    loneCr += line + "\r";
    // Six bytes for each line: a letter, CR and LF, each followed by a zero byte. There is no byte
    // order mark, so the encoding has to be told from the content.
    if (i < 50000) utf16 += std::string(1, 'a' + i % 26) + std::string("\0\r\0\n\0", 5);
  }
  oddUtf16 = utf16 + "!";
  // The first 5000 bytes keep the long line away from the start of the file.
  longLine = crLf.substr(0, 5000) + longLine + crLf;
  settings.AutoLineConcat = true;
  for (const std::string* text : {&crLf, &longLine, &loneCr, &utf16, &oddUtf16}) {
    SCOPED_TRACE(text->size());
    project.ClearFiles();
    // The added tail is 8 bytes long, so it leaves the even size of utf16 and the odd size of
    // oddUtf16 as they were. It also ends the byte texts inside an open run.
    project.AddFile({folder.Write("game/Big.qxa", *text + "a _\r\nb _"), 0});
    BuildLineMap expectedMap;
    std::string expected;
    // Hides the fixture's output on purpose of this scope; services still reports to the fixture's
    // recorder.
    BuildSourceOutput output([&](std::string_view piece) {
      expected += piece;
      return true;
    });
    const std::string whole = *text + "a _\r\nb _";
    // Chosen by address, not by content: oddUtf16 goes through as plain bytes, zeros included.
    const std::string decoded = text == &utf16 ? DecodeSourceFile(whole) : whole;
    AssembleFileText(decoded, {true, false, false}, nullptr, expectedMap, output);
    ASSERT_TRUE(output.Flush());
    // Compared without gtest's line diff, which takes minutes on texts this long.
    const std::string assembled = Assemble();
    // The form with both ends given stops at the shorter text, so differing lengths are no
    // problem.
    const auto differ = std::mismatch(assembled.begin(), assembled.end(), expected.begin(), expected.end());
    ASSERT_TRUE(assembled == expected) << "first difference at byte " << differ.first - assembled.begin();
    EXPECT_EQ(map.lineCounts, expectedMap.lineCounts);
    EXPECT_EQ(map.totalLines, expectedMap.totalLines);
    EXPECT_EQ(map.editedLines, expectedMap.editedLines);
  }
}

TEST_F(ProjectAssembly, HelpExampleIsCopiedAndOnlyItsLineCountChanges) {
  // Fills the map with the project's counts of 2 and 3 first, so the checks below can show that
  // the help build replaces totalLines and leaves lineCounts alone.
  Assemble();
  const std::string example = folder.Write("help/example.qxa", "print 1 _\nprint 2");
  ASSERT_TRUE(AssembleHelpSource(example, services, map));
  // The underscore survives, as help text is not joined, and the last line gains its line break.
  EXPECT_EQ(folder.Read("tmp/_Temp.qxsource"), "print 1 _\r\nprint 2\r\n");
  EXPECT_EQ(map.totalLines, 2);
  EXPECT_EQ(map.lineCounts, (std::vector<std::int32_t>{2, 3}));

  EXPECT_FALSE(AssembleHelpSource(folder.path() + "help/none.qxa", services, map));
  EXPECT_EQ(prompter.prompts.back().text,
            "Editor could not open the help source file " + folder.path() + "help/none.qxa for reading.");
}

}  // namespace
}  // namespace ordwell
