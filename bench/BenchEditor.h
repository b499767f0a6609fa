#pragma once
// The whole editor under the offscreen platform for the GUI benchmarks, in a scratch folder of its
// own that goes with it. Made after the QApplication.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ordwell::gui {
class App;
class MainFrame;
}  // namespace ordwell::gui

namespace ordwell::bench {

class BenchEditor {
 public:
  explicit BenchEditor(const std::string& name);
  ~BenchEditor();

  gui::MainFrame& frame();
  gui::App& app() { return *app_; }
  // Writes a file of the scratch folder; its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<gui::App> app_;
};

// The process's resident memory in megabytes.
double ResidentMegabytes();
// Processor time of the calling thread in milliseconds.
double ThreadCpuMs();
double Median(std::vector<double> values);

}  // namespace ordwell::bench
