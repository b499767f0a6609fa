#pragma once
// Shared fixtures of the core tests: a scratch folder and a prompter that records and answers.
#include <deque>
#include <string>
#include <vector>

#include "core/app/Prompter.h"
#include "core/build/OutputSink.h"
#include "platform/ChildProcess.h"

namespace ordwell::test {

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }  // ends with '/'
  std::string Write(const std::string& relative, const std::string& content) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string path_;
};

// The lines the program writes to its captured standard error until it ends.
std::vector<std::string> ErrorLinesUntilEnd(platform::ChildProcess& child);

struct Prompt {
  std::string text;
  PromptIcon icon;
  PromptButtons buttons;
  std::string caption;
};

// Records every message and gives the queued answers in order (Ok/Yes when none is queued).
class ScriptedPrompter : public Prompter {
 public:
  PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                   const std::string& caption) override;
  void Queue(PromptAnswer answer) { answers_.push_back(answer); }
  std::vector<Prompt> prompts;

 private:
  std::deque<PromptAnswer> answers_;
};

struct RecordedOutput : OutputSink {
  void AddOutputMessage(const std::string& text, OutputKind kind) override { rows.push_back({text, kind}); }
  struct Row {
    std::string text;
    OutputKind kind;
  };
  std::vector<Row> rows;
};

}  // namespace ordwell::test
