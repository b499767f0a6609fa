// The language server's input: any bytes cut into messages by the framing, and each message handed
// to a server that has been initialised with a document open, so that the document handlers and
// the position conversion see malformed and out-of-range input too. Every answer must be JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/lsp/LanguageServer.h"
#include "core/lsp/MessageFraming.h"

namespace {

void CheckAnswers(const std::vector<std::string>& answers) {
  for (const std::string& answer : answers) {
    if (!nlohmann::json::accept(answer)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ordwell::lsp::LanguageServer server(
      ordwell::DefaultSettings(""),
      ordwell::KeywordTable::FromEntries({{"PRINT", "Text", "print.htm"}, {"SET TEXT FONT", "Font", "x.htm"}}));
  CheckAnswers(server.Handle({
      R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
      R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///a.qxa","text":"x = (1\r\nFunction f(a)\n\u00e9\ud83d\ude00\rEnd Function"}}})",
  }));
  // Framed, fed in uneven pieces.
  ordwell::lsp::FrameReader reader;
  std::vector<std::string> bodies;
  for (std::size_t at = 0, piece = 1; at < input.size(); at += piece, piece = piece * 2 + 1) {
    reader.Feed(input.substr(at, piece));
    while (auto body = reader.Next()) bodies.push_back(std::move(*body));
  }
  CheckAnswers(server.Handle(bodies));
  // And the whole input as one message.
  if (!server.Exited()) CheckAnswers(server.Handle({std::string(input)}));
  return 0;
}
