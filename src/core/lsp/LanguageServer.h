#pragma once
// A language server for the dialect: the protocol's messages in, its answers and notifications out.
// It runs on one thread; the caller owns the transport (see MessageFraming.h).
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/app/EditorSettings.h"
#include "core/language/KeywordTable.h"
#include "core/lsp/Document.h"
#include "core/lsp/ProjectAnalysis.h"

namespace ordwell::lsp {

struct FileContext;

class LanguageServer {
 public:
  // settings: the program's (block types, keyword casing, the installation's help); keywords: the
  // dialect's commands, empty when the installation has none.
  LanguageServer(EditorSettings settings, KeywordTable keywords);
  ~LanguageServer();

  // Handles the bodies that arrived together, in order, and returns the bodies to send. A request
  // that a later "$/cancelRequest" of the same batch cancels is answered as cancelled without
  // running. Diagnostics of the documents that changed go out once, after the whole batch.
  std::vector<std::string> Handle(const std::vector<std::string>& bodies);

  // Records the items of one file whose items are missing or out of date, so that requests find
  // them ready; false when none is left or stop was set meanwhile. For the time no message waits.
  bool RecordWhileIdle(const std::atomic<bool>& stop) { return analysis_.RecordOne(stop); }

  // After "exit": nothing more is handled; the status is 0 when "shutdown" came first.
  bool Exited() const { return exited_; }
  int ExitStatus() const { return shutdown_ ? 0 : 1; }

 private:
  using Json = nlohmann::json;
  struct Incoming;
  struct OpenDocument {
    Document document;
    std::string path;  // what its items are filed under: its file's path, or the URI for another scheme
  };

  void HandleOne(const Incoming& message, const std::set<std::string>& cancelled);
  Json Request(const std::string& method, const Json& params);
  void Notification(const std::string& method, const Json& params);
  Json Initialize(const Json& params);
  void DidOpen(const Json& params);
  void DidChange(const Json& params);
  void DidClose(const Json& params);
  // The open document a request names, its analysis current.
  OpenDocument& Requested(const Json& params);
  Json WithFile(const Json& params, const std::function<Json(const FileContext&)>& answer);
  void PublishDiagnostics();
  void PublishDiagnostics(const std::string& path, const std::vector<LineError>& errors);
  std::string UriOfPath(const std::string& path) const;

  void Send(const Json& message);
  void Log(const std::string& text);

  enum class State { Starting, Running, ShutDown };
  State state_ = State::Starting;
  bool shutdown_ = false;
  bool exited_ = false;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  EditorSettings settings_;
  KeywordTable keywords_;
  std::map<std::string, OpenDocument> documents_;  // by URI
  std::map<std::string, std::string> uriOfPath_;   // of the open documents
  ProjectAnalysis analysis_;
  std::set<std::string> publish_;    // paths whose diagnostics are due
  std::set<std::string> published_;  // paths whose last diagnostics were not empty
  std::vector<std::string> outgoing_;
};

}  // namespace ordwell::lsp
