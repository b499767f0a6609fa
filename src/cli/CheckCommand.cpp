// ordwell-cli check [--items] FILE...: each file scanned as a view analysis of that file.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"
#include "core/analysis/SemanticParser.h"
#include "core/text/Cp1252.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "check [--items] FILE...";

// Source text is Windows-1252; what we print is UTF-8.
void AppendUtf8Of(std::string& out, std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out += text;
  } else {
    out += Utf8FromCp1252(text);
  }
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    AppendUtf8Of(out, text.substr(plain, i - plain));
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    }
    plain = i + 1;
  }
  AppendUtf8Of(out, text.substr(plain));
  out += '"';
}

// One code item as a line of JSON.
struct ItemLine {
  const char* kind;
  int line;
  std::string_view name;
  std::string_view upper;
  std::string_view text;
  int scopeEnd;  // VariableItem::kUnsetScopeEnd: none
  std::string_view type;
};

void AppendItem(std::string& out, std::string_view fileJson, const ItemLine& item) {
  out += "{\"file\":";
  out += fileJson;
  out += ",\"kind\":\"";
  out += item.kind;
  out += "\",\"line\":";
  out += std::to_string(item.line);
  out += ",\"name\":";
  AppendJsonString(out, item.name);
  out += ",\"upper\":";
  AppendJsonString(out, item.upper);
  out += ",\"text\":";
  AppendJsonString(out, item.text);
  out += ",\"scope_end\":";
  out += item.scopeEnd == VariableItem::kUnsetScopeEnd ? "null" : std::to_string(item.scopeEnd);
  out += ",\"type\":";
  AppendJsonString(out, item.type);
  out += "}\n";
}

void AppendItems(std::string& out, const std::string& file, const CodeItems& items) {
  std::string fileJson;
  AppendJsonString(fileJson, file);
  constexpr int kNone = VariableItem::kUnsetScopeEnd;
  for (const auto& e : items.errors) AppendItem(out, fileJson, {"error", e.line, e.message, "", e.message, kNone, ""});
  for (const auto& f : items.functions)
    AppendItem(out, fileJson, {"function", f.line, f.upperName, f.upperName, f.header, kNone, ""});
  for (const auto& t : items.types) AppendItem(out, fileJson, {"type", t.line, t.name, t.upperName, "", kNone, ""});
  for (const auto& l : items.labels) AppendItem(out, fileJson, {"label", l.line, l.name, l.upperName, "", kNone, ""});
  for (const auto& v : items.variables)
    AppendItem(out, fileJson, {"variable", v.scopeFirst, v.name, v.upperName, v.description, v.scopeLast, v.type});
  for (const auto& c : items.constants)
    AppendItem(out, fileJson, {"constant", c.scopeFirst, c.name, c.upperName, c.description, c.scopeLast, c.type});
}

struct FileReport {
  bool readable = true;
  std::string readError;
  bool hasErrors = false;
  std::string output;
};

// job.text is the worker's buffer, reused from file to file.
FileReport Check(const std::string& file, bool items, AnalysisJob& job) {
  FileReport report;
  if (!ReadTextForAnalysis(file, job.text, &report.readError)) {
    report.readable = false;
    return report;
  }
  job.file = file;
  // Each file on its own, as its view analysis would see it.
  CodeItemStore store;
  const std::atomic<bool> abort{false};
  const auto lock = store.LockWithoutLimit();
  if (items) {
    job.mode = AnalysisMode::View;
    ScanCode(store, lock, job, abort);
    const CodeItems& found = store.Items(lock);
    report.hasErrors = !found.errors.empty();
    AppendItems(report.output, file, found);
  } else {
    // The errors alone: a line check of the whole text finds exactly those of a view analysis,
    // without recording every declaration on the way.
    job.mode = AnalysisMode::LineCheck;
    const ScanResult result = ScanCode(store, lock, job, abort);
    report.hasErrors = !result.lineErrors.empty();
    for (const LineError& error : result.lineErrors)
      report.output += file + ":" + std::to_string(error.line) + ": error: " + error.message + "\n";
  }
  return report;
}

// Checks the files on every core and prints each file's report as soon as it and all files
// before it are done, so the output keeps the order of the command line.
class ParallelCheck {
 public:
  ParallelCheck(const std::vector<std::string>& files, bool items)
      : files_(files), items_(items), reports_(files.size()) {}

  // Exit status as RunCheck returns it.
  int Run() {
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, files_.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back([this] { Work(); });
    bool unreadable = false;
    bool errors = false;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      FileReport report = Take(i);
      if (!report.readable) {
        std::fflush(stdout);
        std::fprintf(stderr, "ordwell-cli: %s\n", report.readError.c_str());
        unreadable = true;
      }
      errors = errors || report.hasErrors;
      std::fwrite(report.output.data(), 1, report.output.size(), stdout);
    }
    for (auto& thread : threads) thread.join();
    std::fflush(stdout);
    if (unreadable) return kExitUsage;
    return errors ? kExitFailure : kExitSuccess;
  }

 private:
  void Work() {
    AnalysisJob job;
    for (std::size_t i = next_++; i < files_.size(); i = next_++) {
      FileReport report = Check(files_[i], items_, job);
      std::lock_guard lock(mutex_);
      reports_[i] = std::move(report);
      done_.notify_all();
    }
  }

  FileReport Take(std::size_t i) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return reports_[i].has_value(); });
    FileReport report = std::move(*reports_[i]);
    reports_[i].reset();
    return report;
  }

  const std::vector<std::string>& files_;
  const bool items_;
  std::atomic<std::size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::optional<FileReport>> reports_;
};

}  // namespace

int RunCheck(const Arguments& arguments) {
  bool items = false;
  std::vector<std::string> files;
  for (const std::string& argument : arguments) {
    if (argument == "--items") {
      items = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return UsageError("unknown option '" + argument + "'", kUsage);
    } else {
      files.push_back(argument);
    }
  }
  if (files.empty()) return UsageError("no file to check", kUsage);
  return ParallelCheck(files, items).Run();
}

}  // namespace ordwell::cli
