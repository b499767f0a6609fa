// ordwell-cli update where the update tool has no form yet (Windows): it says so instead of pretending.
#include <cstdio>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/update/UpdateMessages.h"

namespace ordwell::cli {

int RunUpdate(const Arguments&) {
  std::fprintf(stderr, "ordwell-cli: %s\n", update_text::kUnavailable);
  return kExitUsage;
}

}  // namespace ordwell::cli
