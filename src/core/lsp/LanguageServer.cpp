/*
 * Turns batches of JSON-RPC message bodies into the bodies to send back. Handle parses a whole
 * batch, passes each message through HandleOne to Request or Notification, and returns what Send
 * queued in outgoing_ on the way. Opening, changing or closing a document mostly marks files as
 * outdated and puts their paths in publish_; the scanning waits until WithFile needs a file's
 * items or the batch ends in PublishDiagnostics. documents_ and uriOfPath_ have to change
 * together, because a path found in the second is looked up in the first without a check.
 */
#include "core/lsp/LanguageServer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/SemanticParser.h"
#include "core/lsp/CodeFeatures.h"
#include "core/lsp/Uri.h"
#include "core/project/ProjectPaths.h"
#include "core/text/Cp1252.h"

namespace ordwell::lsp {
namespace {

using Json = nlohmann::json;

// Error codes of JSON-RPC and the protocol.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestCancelled = -32800;

// A request answered with an error instead of a result.
struct RequestError : std::runtime_error {
  // Thrown from Request and its helpers to choose the error code of the answer. Thrown while a
  // notification runs, it ends up in the log and the code is lost.
  RequestError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};

// The id may be null, for messages whose own id could not be read.
Json ErrorAnswer(const Json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// What a document's items are filed under: its file's path, or the URI itself for another scheme.
std::string PathOf(const std::string& uri) {
  std::optional<std::string> path = PathFromUri(uri);
  return path && IsAbsolutePath(*path) ? *path : uri;
}

// The reference points into params and lives as long as they do. A missing member or a URI that is
// not a string throws a Json exception, which HandleOne answers with kInvalidParams when it came
// from a request.
const std::string& RequestedUri(const Json& params) {
  return params.at("textDocument").at("uri").get_ref<const std::string&>();
}

// Negative numbers pass through; Document::OffsetOf counts them as 0.
Position PositionFrom(const Json& position) {
  return {position.at("line").get<int>(), position.at("character").get<int>()};
}

}  // namespace

// One message as it was read: its body parsed, or why it could not be.
struct LanguageServer::Incoming {
  // Holds a usable value only while parseError is empty, so parseError has to be tested first.
  Json message;
  std::string parseError;
};

LanguageServer::LanguageServer(EditorSettings settings, KeywordTable keywords)
    : settings_(std::move(settings)),
      keywords_(std::move(keywords)),
      analysis_([this](const std::string& path) -> const Document* {
        // Null tells the analysis to read the file from the disk. The lambda reads documents_ and
        // uriOfPath_ through this, and both are declared before analysis_, so they exist for as
        // long as it does.
        const auto uri = uriOfPath_.find(path);
        return uri == uriOfPath_.end() ? nullptr : &documents_.at(uri->second).document;
      }) {}

LanguageServer::~LanguageServer() = default;

std::vector<std::string> LanguageServer::Handle(const std::vector<std::string>& bodies) {
  // Two passes: a cancellation stands behind its request in the batch, so all of them must be
  // known before the first request runs. For a request with id 7 followed by a cancellation of 7,
  // the first pass stores "7" and the second answers without running it. The set lasts for one
  // batch, so a cancellation has no effect on requests of other batches.
  std::vector<Incoming> batch(bodies.size());
  std::set<std::string> cancelled;  // request ids as JSON text
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    // With exceptions turned off, bad JSON gives a discarded value, and the rest of the batch is
    // still handled.
    batch[i].message = Json::parse(bodies[i], nullptr, false);
    if (batch[i].message.is_discarded()) {
      batch[i].parseError = "the message is not JSON";
      continue;
    }
    const Json& message = batch[i].message;
    if (message.is_object() && message.value("method", Json()) == "$/cancelRequest") {
      const auto params = message.find("params");
      // The JSON text keeps the number 1 and the string "1" apart, since the string keeps its
      // quotes.
      if (params != message.end() && params->is_object() && params->contains("id"))
        cancelled.insert(params->at("id").dump());
    }
  }
  for (const Incoming& incoming : batch) {
    // Messages behind an "exit" are dropped, and no diagnostics follow either.
    if (exited_) break;
    HandleOne(incoming, cancelled);
  }
  if (!exited_) PublishDiagnostics();
  return std::exchange(outgoing_, {});
}

void LanguageServer::HandleOne(const Incoming& incoming, const std::set<std::string>& cancelled) {
  // The id is unknown here, so the answer carries null.
  if (!incoming.parseError.empty()) return Send(ErrorAnswer(nullptr, kParseError, incoming.parseError));
  const Json& message = incoming.message;
  if (!message.is_object() || message.value("jsonrpc", Json()) != "2.0")
    return Send(ErrorAnswer(nullptr, kInvalidRequest, "not a JSON-RPC 2.0 message"));
  const auto id = message.find("id");
  const auto method = message.find("method");
  // A null id is refused here too; only a message with no id member at all counts as a
  // notification.
  if (id != message.end() && !id->is_number_integer() && !id->is_string())
    return Send(ErrorAnswer(nullptr, kInvalidRequest, "the id is neither a number nor a string"));
  if (method == message.end()) return;  // an answer to a request of ours: we send none that need one
  if (!method->is_string()) {
    if (id != message.end()) Send(ErrorAnswer(*id, kInvalidRequest, "the method is not a string"));
    return;
  }
  const std::string& name = method->get_ref<const std::string&>();
  // Static, so that params can refer to it. Methods that need a parameter fail on the empty object
  // with a Json exception, while "shutdown" works without any.
  static const Json kNoParams = Json::object();
  const auto given = message.find("params");
  const Json& params = given == message.end() ? kNoParams : *given;  // not copied: a document may be large
  if (id == message.end()) {
    try {
      Notification(name, params);
    } catch (const std::exception& error) {
      // A notification has no answer: the client's log is where a broken one shows.
      Log("ignored " + name + ": " + error.what());
    }
    return;
  }
  // The id is written out the same way as in Handle, or the two texts would not match.
  if (cancelled.count(id->dump())) return Send(ErrorAnswer(*id, kRequestCancelled, "cancelled"));
  try {
    // Request finishes before Send is called, so a request that throws queues its error and no
    // result beside it.
    Send({{"jsonrpc", "2.0"}, {"id", *id}, {"result", Request(name, params)}});
  } catch (const RequestError& error) {
    Send(ErrorAnswer(*id, error.code, error.what()));
  } catch (const Json::exception& error) {
    Send(ErrorAnswer(*id, kInvalidParams, error.what()));
  }
}

// Returns the result or throws. The state is tested before the method's name, so before
// initialization even an unknown method is told that initialize comes first, and after "shutdown"
// a second "shutdown" is refused like the rest.
Json LanguageServer::Request(const std::string& method, const Json& params) {
  if (state_ == State::Starting) {
    if (method == "initialize") return Initialize(params);
    throw RequestError(kServerNotInitialized, "initialize comes first");
  }
  if (state_ == State::ShutDown) throw RequestError(kInvalidRequest, "the server is shutting down");
  if (method == "initialize") throw RequestError(kInvalidRequest, "initialize came already");
  if (method == "shutdown") {
    state_ = State::ShutDown;
    // ExitStatus reads this flag, so an "exit" from here on ends with status 0.
    shutdown_ = true;
    return nullptr;
  }
  if (method == "textDocument/documentSymbol")
    return WithFile(params, [](const FileContext& file) { return DocumentSymbols(file); });
  // Folding needs the text alone, so it skips WithFile and does not wait for the project's files
  // to be recorded.
  if (method == "textDocument/foldingRange") return FoldingRanges(Requested(params).document, settings_);
  if (method == "textDocument/hover") {
    // Read before WithFile, here and in the two methods below, so a malformed position fails
    // before any file is scanned.
    const Position position = PositionFrom(params.at("position"));
    return WithFile(params, [&](const FileContext& file) { return Hover(file, position, keywords_, settings_); });
  }
  if (method == "textDocument/completion") {
    const Position position = PositionFrom(params.at("position"));
    return WithFile(params, [&](const FileContext& file) { return Completion(file, position, keywords_, settings_); });
  }
  if (method == "textDocument/semanticTokens/full")
    return WithFile(params, [&](const FileContext& file) { return SemanticTokens(file, keywords_); });
  if (method == "textDocument/definition") {
    const Position position = PositionFrom(params.at("position"));
    return WithFile(params, [&](const FileContext& file) { return Definition(file, position); });
  }
  throw RequestError(kMethodNotFound, "unknown method " + method);
}

void LanguageServer::Notification(const std::string& method, const Json& params) {
  // Accepted in every state, even before "initialize"; the other notifications count only while
  // the server is running.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (state_ != State::Running) return;
  if (method == "textDocument/didOpen") {
    DidOpen(params);
  } else if (method == "textDocument/didChange") {
    DidChange(params);
  } else if (method == "textDocument/didClose") {
    DidClose(params);
  }
  // "initialized", "textDocument/didSave" (the open text is what counts), "$/cancelRequest" (seen
  // when the batch was read) and every other notification need nothing here.
}

Json LanguageServer::Initialize(const Json& params) {
  // UTF-16 unless the client can count in UTF-8, which spares every conversion.
  encoding_ = PositionEncoding::Utf16;
  const Json* encodings = nullptr;
  // Each level is tested for presence and type, so a client that leaves one out, or sends
  // something else there, gets UTF-16 instead of an error.
  if (const auto general = params.find("capabilities"); general != params.end() && general->is_object()) {
    if (const auto g = general->find("general"); g != general->end() && g->is_object()) {
      if (const auto e = g->find("positionEncodings"); e != g->end() && e->is_array()) encodings = &*e;
    }
  }
  if (encodings) {
    // The client's order of preference does not matter: ["utf-16", "utf-8"] selects UTF-8 as well.
    for (const Json& offered : *encodings) {
      if (offered == "utf-8") encoding_ = PositionEncoding::Utf8;
    }
  }
  state_ = State::Running;
  // Change kind 2 announces incremental edits, which DidChange applies by range. The encoding
  // reported here must be the one in encoding_, because every later position is counted in it.
  return {
      {"capabilities",
       {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
        {"documentSymbolProvider", true},
        {"foldingRangeProvider", true},
        {"definitionProvider", true},
        {"hoverProvider", true},
        {"completionProvider", {{"triggerCharacters", {"."}}}},
        {"semanticTokensProvider", {{"legend", SemanticTokenLegend()}, {"full", true}}}}},
      {"serverInfo", {{"name", "ordwell-cli"}}},
  };
}

void LanguageServer::DidOpen(const Json& params) {
  const std::string& uri = RequestedUri(params);
  const std::string path = PathOf(uri);
  // A URI may be opened again without a close; its old path entry is dropped before the new one is
  // made.
  if (const auto known = documents_.find(uri); known != documents_.end()) uriOfPath_.erase(known->second.path);
  documents_[uri] = {Document(params.at("textDocument").at("text").get<std::string>()), path};
  uriOfPath_[path] = uri;
  publish_.insert(path);
  // In a known unit only this file is outdated, since the client's text may differ from what was
  // recorded. A new unit has nothing recorded yet, so there is nothing to outdate.
  if (analysis_.FindUnit(path)) {
    analysis_.Outdate(path);
    return;
  }
  // A project seen for the first time: the diagnostics of all its files.
  std::vector<std::string> added;
  // This finds the project and lists its files but scans none of them; their diagnostics come from
  // the check at the end of the batch.
  analysis_.UnitOf(path, &added);
  publish_.insert(added.begin(), added.end());
}

void LanguageServer::DidChange(const Json& params) {
  const std::string& uri = RequestedUri(params);
  const auto open = documents_.find(uri);
  if (open == documents_.end()) throw RequestError(kInvalidParams, "the document is not open");
  // Checked whole before the first change applies, so a malformed change leaves the text as it was.
  const Json& changes = params.at("contentChanges");
  if (!changes.is_array()) throw RequestError(kInvalidParams, "contentChanges is not a list");
  // The values are thrown away: the calls are made for the exceptions they raise on a wrong shape,
  // which HandleOne logs.
  for (const Json& change : changes) {
    change.at("text").get_ref<const std::string&>();
    if (const auto range = change.find("range"); range != change.end()) {
      PositionFrom(range->at("start"));
      PositionFrom(range->at("end"));
    }
  }
  Document& document = open->second.document;
  // Each range refers to the text that the change before it left. With "xyz", inserting "ab" at
  // 0:0 gives "abxyz", so a following range from 0:2 to 0:3 covers the "x".
  for (const Json& change : changes) {
    const std::string& text = change.at("text").get_ref<const std::string&>();
    if (const auto range = change.find("range"); range != change.end()) {
      document.Replace(PositionFrom(range->at("start")), PositionFrom(range->at("end")), text, encoding_);
    } else {
      // Without a range, the text is the whole new document.
      document = Document(text);
    }
  }
  // Marked once for the whole list. As publish_ is a set, several edits of one file in a batch
  // lead to a single check.
  analysis_.Outdate(open->second.path);
  publish_.insert(open->second.path);
}

void LanguageServer::DidClose(const Json& params) {
  const auto open = documents_.find(RequestedUri(params));
  if (open == documents_.end()) return;
  // Copies, because erasing the entry below destroys both strings while they are still needed.
  const std::string uri = open->first;
  const std::string path = open->second.path;
  // Both entries go before the analysis is touched, so that its lookup finds no open document and
  // turns to the disk.
  uriOfPath_.erase(path);
  documents_.erase(open);
  const AnalysisUnit* unit = analysis_.FindUnit(path);
  if (unit && unit->projectFile.empty()) {
    // A file alone goes with its errors, which the client would otherwise keep showing.
    analysis_.Forget(path);
    // Nothing may stay due or remembered for a forgotten file. The empty list goes out directly
    // with the client's own URI, as UriOfPath can no longer find it.
    publish_.erase(path);
    published_.erase(path);
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
    return;
  }
  // A project's file is analysed from the disk again: what the user did not save no longer counts.
  analysis_.Outdate(path);
  publish_.insert(path);
}

// This looks the document up and nothing more; WithFile is what brings the analysis up to date.
// The reference holds until the document is closed.
LanguageServer::OpenDocument& LanguageServer::Requested(const Json& params) {
  const auto open = documents_.find(RequestedUri(params));
  if (open == documents_.end()) throw RequestError(kInvalidParams, "the document is not open");
  return open->second;
}

Json LanguageServer::WithFile(const Json& params, const std::function<Json(const FileContext&)>& answer) {
  OpenDocument& open = Requested(params);
  AnalysisUnit& unit = analysis_.UnitOf(open.path);
  // Has to come before the answer, which reads the unit's items. It scans just the files not
  // recorded yet, so after one edit the next request normally pays for one file.
  analysis_.Record(unit);
  const FileContext file{
      open.path,
      open.document,
      encoding_,
      unit,
      [this](const std::string& path) -> std::optional<Document> {
        // An open document wins over the file on disk, so that positions fit the text the client
        // shows.
        if (const auto uri = uriOfPath_.find(path); uri != uriOfPath_.end()) return documents_.at(uri->second).document;
        std::string text;
        if (!ReadTextForAnalysis(path, text)) return std::nullopt;
        // Files on disk are read as Windows-1252, while Document counts in UTF-8 sequences.
        return Document(Utf8FromCp1252(text));
      },
      [this](const std::string& path) { return UriOfPath(path); },
  };
  return answer(file);
}

std::string LanguageServer::UriOfPath(const std::string& path) const {
  // An open document keeps the URI exactly as the client spelled it. A path that is not absolute
  // is already a URI, filed that way by PathOf, and is returned unchanged.
  if (const auto uri = uriOfPath_.find(path); uri != uriOfPath_.end()) return uri->second;
  return IsAbsolutePath(path) ? UriFromPath(path) : path;
}

void LanguageServer::PublishDiagnostics() {
  std::vector<std::string> paths;
  // A path may have lost its unit since it was queued; those are left out.
  for (const std::string& path : publish_)
    if (analysis_.FindUnit(path)) paths.push_back(path);
  publish_.clear();
  const std::map<std::string, std::vector<LineError>> checked = analysis_.Check(paths);
  // The open documents first: those are the ones the user looks at.
  for (const bool open : {true, false}) {
    for (const auto& [path, errors] : checked)
      if (uriOfPath_.count(path) == (open ? 1 : 0)) PublishDiagnostics(path, errors);
  }
}

void LanguageServer::PublishDiagnostics(const std::string& path, const std::vector<LineError>& errors) {
  const auto uri = uriOfPath_.find(path);
  const Document* open = uri == uriOfPath_.end() ? nullptr : &documents_.at(uri->second).document;
  Json diagnostics = Json::array();
  for (const LineError& error : errors) {
    const int line = error.line - 1;
    // The whole line: to its end in an open document, else to the start of the next, which spares
    // reading the file again (its diagnostics are ranged exactly once it opens).
    const Json end = open ? Json{{"line", line}, {"character", open->LineLength(line, encoding_)}}
                          : Json{{"line", line + 1}, {"character", 0}};
    diagnostics.push_back({{"range", {{"start", {{"line", line}, {"character", 0}}}, {"end", end}}},
                           {"severity", 1},
                           {"source", "ordwell"},
                           {"message", Utf8FromCp1252(error.message)}});
  }
  // Files that are not open are only told of when they have errors or had some.
  if (diagnostics.empty()) {
    // The erase both tests and clears the mark, and it stands first so that it also runs for open
    // documents. A count of 0 means that the client has no errors of this file to remove.
    if (published_.erase(path) == 0 && !open) return;
  } else {
    published_.insert(path);
  }
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", UriOfPath(path)}, {"diagnostics", std::move(diagnostics)}}}});
}

void LanguageServer::Send(const Json& message) {
  // Bytes that are not valid UTF-8 are replaced instead of making dump throw, so one bad string
  // does not cost the whole message. This only queues; Handle returns the queue.
  outgoing_.push_back(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LanguageServer::Log(const std::string& text) {
  Send({{"jsonrpc", "2.0"}, {"method", "window/logMessage"}, {"params", {{"type", 2}, {"message", text}}}});
}

}  // namespace ordwell::lsp
