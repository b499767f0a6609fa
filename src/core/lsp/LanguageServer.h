#pragma once
// A language server for the dialect: the protocol's messages in, its answers and notifications out.
// It runs on one thread; the caller owns the transport (see MessageFraming.h).
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/lsp/Document.h"

namespace ordwell::lsp {

class LanguageServer {
 public:
  LanguageServer();
  ~LanguageServer();

  // Handles the bodies that arrived together, in order, and returns the bodies to send. A request
  // that a later "$/cancelRequest" of the same batch cancels is answered as cancelled without
  // running. Diagnostics of the documents that changed go out once, after the whole batch.
  std::vector<std::string> Handle(const std::vector<std::string>& bodies);

  // After "exit": nothing more is handled; the status is 0 when "shutdown" came first.
  bool Exited() const { return exited_; }
  int ExitStatus() const { return shutdown_ ? 0 : 1; }

 private:
  using Json = nlohmann::json;
  struct Incoming;

  void HandleOne(const Incoming& message, const std::set<std::string>& cancelled);
  Json Request(const std::string& method, const Json& params);
  void Notification(const std::string& method, const Json& params);
  Json Initialize(const Json& params);
  void DidOpen(const Json& params);
  void DidChange(const Json& params);
  void DidClose(const Json& params);
  void PublishDiagnostics();

  void Send(const Json& message);
  void Log(const std::string& text);

  enum class State { Starting, Running, ShutDown };
  State state_ = State::Starting;
  bool shutdown_ = false;
  bool exited_ = false;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  std::map<std::string, Document> documents_;  // by URI
  std::set<std::string> stale_;                // URIs whose diagnostics are due
  std::vector<std::string> outgoing_;
};

}  // namespace ordwell::lsp
