#pragma once
// The keyword build: reads every keyword file, writes the cache and puts the new table in force.
// It runs on a worker while the keyword dialog is shown; it reports through KeywordBuildEvents.
#include <string>

namespace ordwell {

class KeywordStore;
struct KeywordPaths;

// What the build tells the keyword dialog, from the worker thread. The GUI queues each call onto
// the user-interface thread; the command-line tool prints. Texts travel by value.
class KeywordBuildEvents {
 public:
  virtual ~KeywordBuildEvents() = default;
  virtual void ProcessText(const std::string& text) = 0;  // "Current Process: ..."
  virtual void FileText(const std::string& text) = 0;     // "Current File: NAME.INI"
  virtual void LineCount(int count) = 0;                  // keyword lines read so far, across files
  // A warning for the user; the build goes on. code 0: a file could not be read part-way, 1: files
  // could not be opened, 2: the cache could not be written.
  virtual void BuildError(int code, const std::string& message) = 0;
  virtual void BuildFinished() = 0;  // the last call of every build
};

void BuildKeywords(KeywordStore& store, const KeywordPaths& paths, KeywordBuildEvents& events);

}  // namespace ordwell
