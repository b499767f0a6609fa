/*
 * Tests text search over lines, files and lists of files, and the stepping of Find Next.
 * LineSearch holds the text and case rule and reports matching lines of a string through a
 * callback. FileSearcher applies it to a file on disk or to an open document, FindAllInFiles runs
 * through a list, and the threaded variant must give the same hits in the same order.
 * FindNextInFiles keeps its place between presses, so those results depend on the presses before.
 */
#include "core/editor/FindInFiles.h"

#include <gtest/gtest.h>

#include "core/project/DocumentHost.h"
#include "core/project/ProjectModel.h"
#include "core/support/TestSupport.h"

namespace ordwell {
namespace {

using Lines = std::vector<std::pair<int, std::string>>;

// Collects the matches from the lines after afterLine. The callback copies the view into a string
// of its own, and its true result asks the search to go on.
Lines MatchingLines(const std::string& text, const std::string& find, bool matchCase, int afterLine = 0) {
  Lines lines;
  LineSearch(find, matchCase).ForEachMatch(text, afterLine, [&](int line, std::string_view lineText) {
    lines.emplace_back(line, std::string(lineText));
    return true;
  });
  return lines;
}

TEST(FindInFiles, LinesThatContainTheText) {
  const std::string text = "print a\r\nPRINT b print c\r\nx\rPrint d\n\nnoprint";
  EXPECT_EQ(MatchingLines(text, "print", false),
            (Lines{{1, "print a"}, {2, "PRINT b print c"}, {4, "Print d"}, {6, "noprint"}}));
  EXPECT_EQ(MatchingLines(text, "print", true), (Lines{{1, "print a"}, {2, "PRINT b print c"}, {6, "noprint"}}));
  EXPECT_EQ(MatchingLines(text, "print", false, 2), (Lines{{4, "Print d"}, {6, "noprint"}}));
  EXPECT_EQ(MatchingLines(text, "a\r\nPRINT", false), Lines{});  // a line never holds a line break
  EXPECT_EQ(MatchingLines(text, "", false), Lines{});
  EXPECT_EQ(MatchingLines(std::string("a\0b\n\0\0x\n", 8), std::string("\0x", 2), true),
            (Lines{{2, std::string("\0\0x", 3)}}));
}

TEST(FindInFiles, LineNumbersCountEveryKindOfLineBreak) {
  // Long runs of lines cross the eight-byte steps of the line count at every offset.
  for (const char* lineBreak : {"\n", "\r\n", "\r"}) {
    for (int padding = 0; padding < 9; ++padding) {
      std::string text(static_cast<std::size_t>(padding), ' ');
      for (int line = 1; line <= 40; ++line) text += (line % 13 == 0 ? "hit" : "x") + std::string(lineBreak);
      EXPECT_EQ(MatchingLines(text, "hit", true), (Lines{{13, "hit"}, {26, "hit"}, {39, "hit"}}))
          << padding << " " << (lineBreak[0] == '\r' ? "CR" : "LF");
    }
  }
}

// A file read in pieces gives the lines a search of the whole text gives: lines and line breaks
// (a return and a feed among them) cut at every kind of place, a line longer than a piece, and
// the same text in UTF-16.
TEST(FindInFiles, FilesReadInPiecesGiveTheLinesOfTheWholeText) {
  // The first line ends with a return as the last byte of the reader's first piece of 128 KB and
  // the feed that belongs to it as the first byte of the next.
  std::string text = "print" + std::string(128 * 1024 - 6, 'z') + "\r\n";
  const char* breaks[] = {"\n", "\r\n", "\r"};
  for (int line = 0; line < 30000; ++line) {
    text += line % 7 == 0 ? "print " + std::to_string(line) : "x = " + std::to_string(line);
    // The match stands at the very end of a line that is longer than two pieces, so it is only
    // found on the right line if the line is carried across them.
    if (line == 20000) text += std::string(300 * 1024, 'y') + " print";
    text += breaks[line % 3 == 0 ? (line / 3) % 3 : 0];
  }
  text += "last print";  // no break at the end
  std::u16string wide = u"\xFEFF";
  // The text is plain ASCII, so widening a char gives the same character in UTF-16. The mark in
  // front tells the reader the encoding and byte order.
  for (const char c : text.substr(0, 200000)) wide += static_cast<char16_t>(c);
  test::ScratchFolder folder;
  const std::string plain = folder.Write("plain.qxa", text);
  const std::string utf16 =
      folder.Write("wide.qxa", std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2));

  for (const bool matchCase : {false, true}) {
    const LineSearch search("PRINT", matchCase);
    for (const auto& [path, content] : {std::pair{plain, text}, std::pair{utf16, text.substr(0, 200000)}}) {
      Lines whole;
      search.ForEachMatch(content, 100, [&](int line, std::string_view lineText) {
        whole.emplace_back(line, std::string(lineText));
        return true;
      });
      Lines pieces;
      FileSearcher searcher;
      ASSERT_TRUE(searcher.Search(path, search, 100, [&](int line, std::string_view lineText) {
        pieces.emplace_back(line, std::string(lineText));
        return true;
      }));
      EXPECT_EQ(pieces.size(), whole.size()) << path;
      EXPECT_TRUE(pieces == whole) << path << " " << matchCase;
      // The text has "print" only in small letters, so the search that matches case finds nothing.
      // This guards the other run against comparing two lists that are nearly empty.
      if (!matchCase) EXPECT_GT(whole.size(), 1000u);
    }
  }
}

TEST(FindInFiles, ListsFilesOfTheProjectOrItsFolder) {
  test::ScratchFolder folder;
  const std::string b = folder.Write("b.qxa", "");
  const std::string a = folder.Write("A.QXA", "");
  folder.Write("notes.txt", "");
  folder.Write("sub/c.qxa", "");
  ProjectModel project;
  project.directory = folder.path();
  project.AddFile({b, 0});
  project.AddFile({folder.path() + "sub/c.qxa", 0});
  // The project list keeps the order of adding and includes the file in the subfolder.
  EXPECT_EQ(FilesToSearch(project, LookIn::ProjectFiles), (std::vector<std::string>{b, folder.path() + "sub/c.qxa"}));
  // The folder list takes A.QXA in spite of its upper-case extension, and leaves out notes.txt and
  // the subfolder.
  EXPECT_EQ(FilesToSearch(project, LookIn::ProjectFolder), (std::vector<std::string>{a, b}));
}

// An open document whose text can differ from the file at its path. For these searches its path
// and text are what count; the other overrides give fixed answers.
class OpenDocument : public SourceDocument {
 public:
  OpenDocument(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}
  std::string Path() const override { return path_; }
  bool HasFile() const override { return true; }
  std::string Title() const override { return path_.substr(path_.rfind('/') + 1); }
  bool IsModified() const override { return true; }
  std::string Text() const override { return text_; }
  std::vector<int> BreakpointRows() const override { return {}; }
  bool Save() override { return false; }
  bool SaveAs(const std::string&) override { return false; }
  void PauseOutsideChangeCheck(bool) override {}

 private:
  std::string path_;
  std::string text_;
};

TEST(FindInFiles, ReadsOpenDocumentsDecodedFilesAndSkipsMissingOnes) {
  test::ScratchFolder folder;
  const std::string main = folder.Write("main.qxa", "print 1\r\n");
  const std::string other = folder.Write("sub/main.qxa", "print 2\r\n");  // the same name elsewhere
  // The length covers the zero bytes: a two-byte mark and nine characters of two bytes make 20.
  // The character E9 must come back as one byte.
  const std::string wide = folder.Write("wide.qxa", std::string("\xFF\xFEp\0r\0i\0n\0t\0 \0\xE9\0\r\0\n\0", 20));
  OpenDocument typed(main, "print 1\nprint typed, not saved\n");
  const LineSearch search("PRINT", false);

  std::vector<std::string> hits;
  const auto collect = [&](const std::string& path, int line, std::string_view text) {
    // Cutting off the folder's path keeps the expected hits free of the place where the scratch
    // folder lies.
    hits.push_back(path.substr(folder.path().size()) + ":" + std::to_string(line) + ":" + std::string(text));
  };
  // The file gone.qxa is not written, so it must add no hits and must not stop the search of the
  // files after it.
  const std::vector<std::string> files = {main, folder.path() + "gone.qxa", other, wide};
  FileSearcher onDisk;
  FindAllInFiles(files, search, onDisk, collect);
  EXPECT_EQ(hits, (std::vector<std::string>{"main.qxa:1:print 1", "sub/main.qxa:1:print 2", "wide.qxa:1:print \xE9"}));

  hits.clear();
  // The open document replaces main.qxa on disk. The file of the same name in the subfolder is
  // still read from disk, so documents are matched by full path.
  FileSearcher preferOpen({&typed});
  FindAllInFiles(files, search, preferOpen, collect);
  EXPECT_EQ(hits, (std::vector<std::string>{"main.qxa:1:print 1", "main.qxa:2:print typed, not saved",
                                            "sub/main.qxa:1:print 2", "wide.qxa:1:print \xE9"}));
}

TEST(FindInFilesThreads, HitsComeInFileAndLineOrder) {
  test::ScratchFolder folder;
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    std::string text;
    // The lengths and the spacing of hits vary so that the files take unequal work. File 1 has 37
    // lines with a hit on every third, which makes 13, and file 0 is empty.
    for (int line = 0; line < (i * 37) % 50; ++line) text += line % (i % 5 + 2) == 0 ? "hit\n" : "miss\n";
    files.push_back(folder.Write("f" + std::to_string(i) + ".qxa", text));
  }
  // A missing file in the middle must not shift or drop the hits around it.
  files.insert(files.begin() + 7, folder.path() + "missing.qxa");
  const LineSearch search("HIT", false);
  // Makes a callback that appends to the given vector by reference, so the vector must outlive the
  // search. It takes no lock and relies on being called by one thread at a time.
  const auto collect = [](std::vector<std::string>& hits) {
    return [&hits](const std::string& path, int line, std::string_view text) {
      hits.push_back(path + ":" + std::to_string(line) + ":" + std::string(text));
    };
  };
  std::vector<std::string> inTurn;
  FileSearcher reader;
  FindAllInFiles(files, search, reader, collect(inTurn));
  ASSERT_GT(inTurn.size(), 100u);
  for (const unsigned threads : {2u, 3u, 8u}) {
    std::vector<std::string> atOnce;
    FindAllInFilesOnThreads(files, search, threads, collect(atOnce));
    // The order counts as well as the content: hits from a later file have to wait for those of
    // the earlier ones.
    EXPECT_EQ(atOnce, inTurn) << threads;
  }
}

// Runs presses of Find Next and writes each result as "file:line", or "none" for "No more matches".
class Presses {
 public:
  explicit Presses(const test::ScratchFolder& folder) : folder_(folder) {}
  std::string Press(const std::vector<std::string>& files, bool wrap, const std::string& find = "hit") {
    // The search is made anew for a press, while the place reached stays in state and carries over
    // to the next one.
    const auto hit = state.FindNext(files, wrap, LineSearch(find, false), reader_);
    return hit ? hit->path.substr(folder_.path().size()) + ":" + std::to_string(hit->line) : "none";
  }
  std::vector<std::string> Press(const std::vector<std::string>& files, bool wrap, int times) {
    std::vector<std::string> results;
    for (int i = 0; i < times; ++i) results.push_back(Press(files, wrap));
    return results;
  }
  // Public so that a test can restart the search between presses.
  FindNextInFiles state;

 private:
  // Only a reference, so the scratch folder must outlive this object.
  const test::ScratchFolder& folder_;
  FileSearcher reader_;
};

using Results = std::vector<std::string>;

TEST(FindInFiles, FindNextGoesRoundTheFileListAndEndsAtItsStartFile) {
  test::ScratchFolder folder;
  const std::vector<std::string> files = {folder.Write("a.qxa", "x\nhit\n"), folder.Write("b.qxa", "hit\n"),
                                          folder.Write("c.qxa", "\n\nhit\n")};
  Presses presses(folder);
  // After c.qxa the round is back at the file it began in and reports "none" once. The press after
  // that starts a new round with a.qxa.
  EXPECT_EQ(presses.Press(files, true, 5), (Results{"a.qxa:2", "b.qxa:1", "c.qxa:3", "none", "a.qxa:2"}));

  // Two matches in one file, then the next file.
  test::ScratchFolder twice;
  const std::vector<std::string> lines = {twice.Write("m.qxa", "\n\n\n\nhit\n\n\n\nhit\n"),
                                          twice.Write("n.qxa", "hit")};
  Presses steps(twice);
  EXPECT_EQ(steps.Press(lines, true, 4), (Results{"m.qxa:5", "m.qxa:9", "n.qxa:1", "none"}));

  // A pass that began in a file that is no longer listed still ends.
  Presses moved(folder);
  EXPECT_EQ(moved.Press(files, true), "a.qxa:2");
  const std::vector<std::string> without = {files[1], files[2]};
  // The round began in a.qxa, which is gone from this list, so reaching the start file again
  // cannot end it. It must still report "none" after c.qxa and then begin again at b.qxa.
  EXPECT_EQ(moved.Press(without, true, 4), (Results{"b.qxa:1", "c.qxa:3", "none", "b.qxa:1"}));

  Presses empty(folder);
  // With no files there is nothing to go round, and the press has to return at once.
  EXPECT_EQ(empty.Press({}, true), "none");
}

TEST(FindInFiles, FindNextInTheFolderEndsAfterTheLastFileAndRestarts) {
  test::ScratchFolder folder;
  const std::vector<std::string> files = {folder.Write("a.qxa", "hit"), folder.Write("b.qxa", "no"),
                                          folder.Write("c.qxa", "hit")};
  Presses presses(folder);
  // One press passes over b.qxa, which has no match, and goes on to c.qxa.
  EXPECT_EQ(presses.Press(files, false, 4), (Results{"a.qxa:1", "c.qxa:1", "none", "a.qxa:1"}));

  presses.state.Restart();  // the mode switched back to highlighting
  // Without the restart this press would go on from a.qxa to c.qxa:1.
  EXPECT_EQ(presses.Press(files, false), "a.qxa:1");
  EXPECT_EQ(presses.Press(files, false, "nothing"), "none");
}

}  // namespace
}  // namespace ordwell
