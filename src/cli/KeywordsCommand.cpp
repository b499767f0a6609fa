// ordwell-cli keywords [--install DIR] [--rebuild] [--lookup TEXT]: the keyword cache of the
// installation, loaded as at start-up or rebuilt, and the command at the start of TEXT.
#include <cstdio>
#include <optional>
#include <string>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/editor/DisplayScan.h"
#include "core/language/KeywordBuild.h"
#include "core/language/KeywordFile.h"
#include "core/language/KeywordStore.h"
#include "core/language/LoadKeywords.h"
#include "core/project/ProjectPaths.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Folders.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "keywords [--install DIR] [--rebuild] [--lookup TEXT]";

// The keyword dialog's texts, one a line; its warnings on standard error.
class PrintedBuild : public KeywordBuildEvents, public KeywordRebuilder {
 public:
  PrintedBuild(KeywordStore& store, const KeywordPaths& paths) : store_(store), paths_(paths) {}
  void RebuildKeywords() override { BuildKeywords(store_, paths_, *this); }
  bool failed() const { return failed_; }

 private:
  void ProcessText(const std::string& text) override { std::printf("%s\n", text.c_str()); }
  void FileText(const std::string& text) override { std::printf("%s\n", text.c_str()); }
  void LineCount(int count) override { std::printf("Current Line: %d\n", count); }
  void BuildError(int code, const std::string& message) override {
    std::fprintf(stderr, "ordwell-cli: %s\n", message.c_str());
    failed_ = true;
  }
  void BuildFinished() override { std::fflush(stdout); }

  KeywordStore& store_;
  const KeywordPaths& paths_;
  bool failed_ = false;
};

// Counts a failure when the cache could not be read.
class RecordingPrompter : public ConsolePrompter {
 public:
  PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                   const std::string& caption) override {
    told_ = true;
    return ConsolePrompter::Ask(text, icon, buttons, caption);
  }
  bool told() const { return told_; }

 private:
  bool told_ = false;
};

// MatchKeyword at the start of text, with the word's first two characters as the editor finds them.
int Lookup(const KeywordTable& table, const std::string& utf8) {
  const std::string text = Cp1252FromUtf8(utf8);
  if (text.empty()) return kExitFailure;
  std::size_t wordLength = 0;
  while (wordLength < text.size() && !IsWordDelimiter(text[wordLength])) ++wordLength;
  const std::string upper = ToUpperAscii(text.substr(0, 2));
  const char second = wordLength > 1 ? upper[1] : '\0';
  const auto match = table.MatchKeyword(text, 0, text.size(), upper[0], second);
  if (!match) return kExitFailure;
  const KeywordEntry& entry = *match->entry;
  std::printf("%s\t%s\t%s\n", Utf8FromCp1252(entry.keyword).c_str(), Utf8FromCp1252(entry.syntax).c_str(),
              Utf8FromCp1252(entry.helpPage).c_str());
  return kExitSuccess;
}

}  // namespace

int RunKeywords(const Arguments& arguments) {
  std::optional<std::string> install;
  std::optional<std::string> lookup;
  bool rebuild = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--rebuild") {
      rebuild = true;
    } else if (argument == "--install" || argument == "--lookup") {
      if (i + 1 >= arguments.size()) return UsageError(argument + " needs a value", kUsage);
      (argument == "--install" ? install : lookup) = arguments[++i];
    } else {
      return UsageError("unexpected argument '" + argument + "'", kUsage);
    }
  }

  EditorSettings settings = LoadProgramSettings();
  if (install) settings.QXPLocation = WithTrailingSlash(*install);
  const KeywordPaths paths = KeywordPaths::For(settings.QXPLocation, platform::CacheDirectory());
  // The cache is shared by every installation: one without keyword files (a mistyped --install)
  // would replace it with the three built-in keywords.
  if (KeywordFileNames(paths.keywordDirectory).empty()) {
    std::fprintf(stderr, "ordwell-cli: %s holds no keyword files (Editor/Keywords/*.ini)\n",
                 settings.QXPLocation.c_str());
    return kExitUsage;
  }
  KeywordStore store;
  PrintedBuild build(store, paths);
  RecordingPrompter prompter;
  if (rebuild) {
    build.RebuildKeywords();
  } else {
    LoadKeywords(store, paths, prompter, build);
  }
  const int status = lookup ? Lookup(*store.Current(), *lookup) : kExitSuccess;
  std::fflush(stdout);
  return build.failed() || prompter.told() ? kExitFailure : status;
}

}  // namespace ordwell::cli
