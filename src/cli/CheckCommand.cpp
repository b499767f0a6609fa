// ordwell-cli check [--items] FILE...: each file scanned as a view analysis of that file.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/FileItems.h"
#include "cli/OutputBuffer.h"
#include "core/analysis/Scanner.h"
#include "core/analysis/SemanticParser.h"
#include "platform/Threads.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "check [--items] FILE...";

struct FileReport {
  bool readable = true;
  std::string readError;
  bool hasErrors = false;
  std::unique_ptr<OutputBuffer> output;
};

// What one thread needs to check files, kept from file to file so that memory is taken only once.
class Checker {
 public:
  // Room for a large source file from the start: growing the buffer as bigger files come would copy it and fault
  // in a fresh block each time. Pages that no file reaches are never touched.
  explicit Checker(bool items) : items_(items) { text_.reserve(kTextRoom); }

  // Checks file and writes what it prints into output.
  FileReport Check(const std::string& file, std::unique_ptr<OutputBuffer> output) {
    FileReport report;
    report.output = std::move(output);
    report.output->Clear();
    if (!ReadTextForAnalysis(file, text_, &report.readError)) {
      report.readable = false;
      return report;
    }
    if (items_) {
      found_.Reset(text_);
      ScanText(text_, found_, kNoAbort);
      report.hasErrors = found_.HasErrors();
      fileJson_.Clear();
      AppendJsonString(fileJson_, file);
      found_.Write(fileJson_.View(), *report.output);
    } else {
      // The errors alone: they are exactly those a view analysis records.
      errors_.clear();
      ErrorRecorder recorder(errors_);
      ScanText(text_, recorder, kNoAbort);
      report.hasErrors = !errors_.empty();
      for (const LineError& error : errors_) {
        OutputBuffer& out = *report.output;
        out.Append(file);
        out.Append(":");
        char number[16];
        out.Append(
            {number, static_cast<std::size_t>(std::to_chars(number, number + sizeof number, error.line).ptr - number)});
        out.Append(": error: ");
        out.Append(error.message);
        out.Append("\n");
      }
    }
    return report;
  }

 private:
  static inline const std::atomic<bool> kNoAbort{false};
  static constexpr std::size_t kTextRoom = std::size_t{4} << 20;
  const bool items_;
  std::string text_;
  FileItems found_;
  OutputBuffer fileJson_;
  std::vector<LineError> errors_;
};

// Checks the files on every processor we may use and prints each file's report as soon as it and
// all files before it are done, so the output keeps the order of the command line.
class ParallelCheck {
 public:
  ParallelCheck(const std::vector<std::string>& files, bool items)
      : files_(files), items_(items), reports_(files.size()) {}

  // Exit status as RunCheck returns it.
  int Run() {
    const std::size_t workers = std::clamp<std::size_t>(platform::UsableProcessors(), 1, files_.size());
    if (workers == 1) {
      Checker checker(items_);
      auto output = std::make_unique<OutputBuffer>();
      for (const std::string& file : files_) output = Print(checker.Check(file, std::move(output)));
    } else {
      std::vector<std::thread> threads;
      for (std::size_t i = 0; i < workers; ++i) threads.emplace_back([this] { Work(); });
      for (std::size_t i = 0; i < files_.size(); ++i) Recycle(Print(Take(i)));
      for (auto& thread : threads) thread.join();
    }
    std::fflush(stdout);
    if (unreadable_) return kExitUsage;
    return errors_ ? kExitFailure : kExitSuccess;
  }

 private:
  // Prints report and hands back its output buffer.
  std::unique_ptr<OutputBuffer> Print(FileReport report) {
    if (!report.readable) {
      std::fflush(stdout);
      std::fprintf(stderr, "ordwell-cli: %s\n", report.readError.c_str());
      unreadable_ = true;
    }
    errors_ = errors_ || report.hasErrors;
    const std::string_view output = report.output->View();
    std::fwrite(output.data(), 1, output.size(), stdout);
    return std::move(report.output);
  }

  void Work() {
    Checker checker(items_);
    for (std::size_t i = next_++; i < files_.size(); i = next_++) {
      FileReport report = checker.Check(files_[i], Spare());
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

  // Output buffers go round between the workers and the printing thread.
  std::unique_ptr<OutputBuffer> Spare() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return std::make_unique<OutputBuffer>();
    auto output = std::move(spare_.back());
    spare_.pop_back();
    return output;
  }
  void Recycle(std::unique_ptr<OutputBuffer> output) {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(output));
  }

  const std::vector<std::string>& files_;
  const bool items_;
  bool unreadable_ = false;
  bool errors_ = false;
  std::atomic<std::size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::optional<FileReport>> reports_;
  std::vector<std::unique_ptr<OutputBuffer>> spare_;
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
