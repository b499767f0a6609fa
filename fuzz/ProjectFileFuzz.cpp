// A project file of any bytes reads into the model without harm, and what the model then writes
// reads again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/EditorSettings.h"
#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectServices.h"
#include "core/project/ProjectWriter.h"

namespace {

struct QuietPrompter : ordwell::Prompter {
  ordwell::PromptAnswer Ask(const std::string&, ordwell::PromptIcon, ordwell::PromptButtons,
                            const std::string&) override {
    return ordwell::PromptAnswer::Ok;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A folder that does not exist: paths are looked up, but nothing of the machine becomes part of it.
  static const ordwell::EditorSettings settings = ordwell::DefaultSettings("/nonexistent-ordwell-fuzz/sdk/");
  QuietPrompter prompter;
  ordwell::ProjectServices services{settings, "/nonexistent-ordwell-fuzz/tmp/", prompter};
  ordwell::ProjectModel project;
  ordwell::ResetProject(project, settings, services.tempFolder);
  project.directory = "/nonexistent-ordwell-fuzz/game/";
  ordwell::ReadProjectText(project, text, services);
  const std::string written = ordwell::ProjectFileText(project, false, services);
  ordwell::ProjectModel again;
  ordwell::ResetProject(again, settings, services.tempFolder);
  again.directory = project.directory;
  ordwell::ReadProjectText(again, written, services);
  ordwell::ProjectFileText(again, true, services);
  return 0;
}
