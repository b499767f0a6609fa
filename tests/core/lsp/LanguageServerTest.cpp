#include "core/lsp/LanguageServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/lsp/Document.h"
#include "core/lsp/MessageFraming.h"
#include "core/lsp/Uri.h"

namespace ordwell::lsp {
namespace {

using Json = nlohmann::json;

TEST(LspDocument, PositionsAndOffsetsInBothEncodings) {
  // Line breaks of all three kinds; "é" is 2 bytes and 1 UTF-16 unit, the emoji 4 bytes and 2 units.
  const Document document("ab\r\né😀z\rq\n");
  ASSERT_EQ(document.LineCount(), 4);
  EXPECT_EQ(document.Line(0), "ab");
  EXPECT_EQ(document.Line(1), "é😀z");
  EXPECT_EQ(document.Line(2), "q");
  EXPECT_EQ(document.Line(3), "");
  struct Case {
    Position position;
    PositionEncoding encoding;
    std::size_t offset;
  };
  constexpr auto u16 = PositionEncoding::Utf16;
  constexpr auto u8 = PositionEncoding::Utf8;
  const Case cases[] = {
      {{0, 2}, u16, 2},
      {{1, 0}, u16, 4},
      {{1, 1}, u16, 6},
      {{1, 3}, u16, 10},
      {{1, 4}, u16, 11},
      {{1, 2}, u8, 6},
      {{1, 6}, u8, 10},
      {{1, 7}, u8, 11},
      {{2, 1}, u8, 13},
      // Past the end of a line: its end; past the last line: the end of the text; negatives: 0.
      {{0, 99}, u16, 2},
      {{9, 0}, u8, 14},
      {{-1, -5}, u16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.line << ":" << c.position.character);
    EXPECT_EQ(document.OffsetOf(c.position, c.encoding), c.offset);
    if (c.position.line >= 0 && c.position.line < 4 && c.position.character < 99) {
      EXPECT_EQ(document.PositionOf(c.offset, c.encoding), c.position);
    }
  }
  // Inside the emoji a UTF-16 position falls to its start.
  EXPECT_EQ(document.OffsetOf({1, 2}, u16), 6u);
  EXPECT_EQ(document.LineLength(1, u16), 4);
  EXPECT_EQ(document.LineLength(1, u8), 7);
}

TEST(LspDocument, ReplaceAndAnalysisText) {
  Document document("one\r\ntwo\n");
  document.Replace({1, 0}, {0, 1}, "N", PositionEncoding::Utf16);  // ends in either order
  EXPECT_EQ(document.Text(), "oNtwo\n");
  EXPECT_EQ(document.LineCount(), 2);
  std::string room;
  document = Document("é\r\nlast");
  EXPECT_EQ(document.AnalysisText(room), "\xE9\r\nlast");
  document = Document("plain\n");
  EXPECT_EQ(document.AnalysisText(room).data(), document.Text().data());  // ASCII is scanned where it is
}

TEST(LspDocument, LinesAfterAReplaceAreThoseOfTheNewText) {
  // Line breaks that a replace joins, removes or adds, at the start, inside and at the end.
  struct Case {
    const char* text;
    Position from, to;
    const char* inserted;
  };
  const Case cases[] = {
      {"a\rb\nc", {0, 1}, {1, 0}, ""},       // a lone CR removed
      {"a\r\nb", {0, 1}, {0, 1}, "\n"},      // LF before a CR LF
      {"a\rb", {1, 0}, {1, 1}, "\n"},        // CR then LF: one break instead of two
      {"a\r\nb\nc", {1, 0}, {1, 0}, "\r"},   // text inserted after a CR LF
      {"a\nb\nc\nd", {0, 1}, {2, 1}, "\r"},  // three lines become two
      {"x\r", {1, 0}, {1, 0}, "\ny\r\nz"},   // at the end, behind a CR
      {"", {0, 0}, {0, 0}, "\r\r\n\n"},     {"abc\ndef", {0, 0}, {1, 3}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(c.text)) << " + " << c.inserted);
    Document edited(c.text);
    edited.Replace(c.from, c.to, c.inserted, PositionEncoding::Utf8);
    const Document fresh(edited.Text());
    ASSERT_EQ(edited.LineCount(), fresh.LineCount());
    for (int line = 0; line < fresh.LineCount(); ++line) EXPECT_EQ(edited.Line(line), fresh.Line(line)) << line;
  }
}

TEST(LspFraming, MessagesArriveInAnyPieces) {
  const std::string stream = FrameMessage("{\"a\":1}") + "Content-Type: x\r\ncontent-length:  2 \r\n\r\n{}";
  FrameReader reader;
  std::vector<std::string> bodies;
  for (const char c : stream) {
    reader.Feed(std::string_view(&c, 1));
    while (auto body = reader.Next()) bodies.push_back(*body);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"{\"a\":1}", "{}"}));
  EXPECT_EQ(reader.Pending(), 0u);
  EXPECT_TRUE(reader.Error().empty());
}

TEST(LspUri, PathsAndUris) {
  EXPECT_EQ(PathFromUri("file:///home/a%20b/M%C3%A9.qxa"), "/home/a b/Mé.qxa");
  EXPECT_EQ(PathFromUri("file:///c%3A/Games/x.qxa"), "c:/Games/x.qxa");
  EXPECT_EQ(PathFromUri("file://localhost/x"), "/x");
  for (const char* bad : {"http://x/y", "file://server/share/x", "file:///a%2", "file:///a%zz", "file:///a%00b"})
    EXPECT_FALSE(PathFromUri(bad)) << bad;
  EXPECT_EQ(UriFromPath("/home/a b/Mé#1.qxa"), "file:///home/a%20b/M%C3%A9%231.qxa");
  EXPECT_EQ(PathFromUri(UriFromPath("/home/a b/Mé#1.qxa")), "/home/a b/Mé#1.qxa");
  EXPECT_EQ(UriFromPath("C:/x y"), "file:///C:/x%20y");
}

std::string Message(Json message) {
  message["jsonrpc"] = "2.0";
  return message.dump();
}

TEST(LspServer, ARequestCancelledInTheSameBatchIsNotRun) {
  LanguageServer server(DefaultSettings(""), {});
  server.Handle({Message({{"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", Json::object()}}}})});
  const auto answers = server.Handle({
      Message({{"id", 2}, {"method", "shutdown"}}),
      Message({{"method", "$/cancelRequest"}, {"params", {{"id", 2}}}}),
      Message({{"id", "3"}, {"method", "no/such"}}),
  });
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(Json::parse(answers[0])["error"]["code"], -32800);
  EXPECT_EQ(Json::parse(answers[1])["id"], "3");
  EXPECT_EQ(Json::parse(answers[1])["error"]["code"], -32601);
  // The shutdown never ran: exit without it is an error exit.
  server.Handle({Message({{"method", "exit"}})});
  EXPECT_TRUE(server.Exited());
  EXPECT_EQ(server.ExitStatus(), 1);
}

TEST(LspServer, ABurstOfChangesIsAnalysedOnceAndABadChangeKeepsTheText) {
  LanguageServer server(DefaultSettings(""), {});
  server.Handle({Message({{"id", 1}, {"method", "initialize"}, {"params", Json::object()}})});
  const Json document = {{"uri", "file:///a.qxa"}, {"version", 1}, {"text", "x = (1\n"}};
  auto change = [](Json contentChanges) {
    return Message({{"method", "textDocument/didChange"},
                    {"params", {{"textDocument", {{"uri", "file:///a.qxa"}}}, {"contentChanges", contentChanges}}}});
  };
  const auto answers = server.Handle({
      Message({{"method", "textDocument/didOpen"}, {"params", {{"textDocument", document}}}}),
      change({{{"text", "y = 2\n"}}}),
      change({{{"text", "z = (3\n"}}}),
      // The second change is malformed: neither applies.
      change({{{"text", "fine\n"}}, {{"range", {{"start", {{"line", 0}}}}}, {"text", ""}}}),
  });
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(Json::parse(answers[0])["method"], "window/logMessage");
  const Json published = Json::parse(answers[1]);
  EXPECT_EQ(published["method"], "textDocument/publishDiagnostics");
  ASSERT_EQ(published["params"]["diagnostics"].size(), 1u);
  EXPECT_EQ(published["params"]["diagnostics"][0]["range"]["end"]["character"], 6);
}

}  // namespace
}  // namespace ordwell::lsp
