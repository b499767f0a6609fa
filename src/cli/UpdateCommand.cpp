// ordwell-cli update [--install DIR] [--server URL] [--public-key KEY] [--updates-file FILE]
// [--list | --all | ID...]: the update dialog's check and installation without windows.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/project/ProjectPaths.h"
#include "core/update/UpdateCheck.h"
#include "core/update/UpdateInstall.h"
#include "core/update/UpdateMessages.h"
#include "core/update/UpdateRecord.h"
#include "core/update/UpdateSetup.h"
#include "core/update/UpdateToolState.h"
#include "platform/Folders.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage =
    "update [--install DIR] [--server URL] [--public-key KEY] [--updates-file FILE] [--list | --all | ID...]";

namespace text = update_text;

// Ctrl+C cancels as the dialog's Cancel does: between chunks, with every target intact.
std::atomic<bool> cancelRequest{false};
// The handler does nothing but set an atomic flag, because printing or freeing memory inside a
// signal handler is not allowed. The check and the installation are handed the flag and end with a
// Cancelled outcome, so messages and exit codes come from ordinary code.
extern "C" void RequestCancel(int) { cancelRequest = true; }

// Once RunUpdate has parsed the arguments, exactly one of the three is in use: list, all, or a
// non-empty identifiers.
struct Choice {
  bool list = false;
  bool all = false;
  std::vector<std::string> identifiers;
};

// Messages go to standard error so that standard output carries nothing but the table of --list.
void Tell(const std::string& message) { std::fprintf(stderr, "ordwell-cli: %s\n", message.c_str()); }

// The progress text on standard error: rewritten in place on a terminal, once per update otherwise.
class Progress {
 public:
  explicit Progress(UpdateToolState& state) : state_(state), live_(::isatty(STDERR_FILENO) == 1) {}
  void Add(std::size_t count) {
    // The text is kept even when it is not shown now: without a terminal, EndOfUpdate prints the
    // last one.
    text_ = state_.AddBytes(count);
    if (live_) std::fprintf(stderr, "\r%s", text_.c_str());
  }
  void EndOfUpdate() {
    // On a terminal the text already stands on the line and only the line feed is due; printf
    // ignores the surplus argument. An update that reported no bytes prints nothing.
    if (!text_.empty()) std::fprintf(stderr, live_ ? "\n" : "%s\n", text_.c_str());
    // Without this, a following update that reports no bytes would print the text of the one
    // before.
    text_.clear();
  }

 private:
  UpdateToolState& state_;
  const bool live_;
  std::string text_;
};

// Checks the chosen rows; an identifier that is not offered is an error unless it is installed already.
bool Choose(UpdateToolState& state, const Choice& choice) {
  // Rows are checked before the identifiers are verified, so a false result can leave rows
  // checked; RunUpdate then returns without installing any.
  for (int row = 0; row < state.rowCount(); ++row) {
    const std::string& id = state.entry(row).identifier;
    const auto& wanted = choice.identifiers;
    if (choice.all || std::find(wanted.begin(), wanted.end(), id) != wanted.end()) state.SetChecked(row, true);
  }
  // The loop goes on after an unknown identifier so that each one is reported. With A offered, B
  // installed and C neither, A is checked, B and C each get a message, and C alone makes the
  // result false.
  bool known = true;
  for (const std::string& id : choice.identifiers) {
    bool offered = false;
    for (int row = 0; row < state.rowCount(); ++row) offered = offered || state.entry(row).identifier == id;
    const auto& installed = state.knownIdentifiers();
    if (offered) continue;
    if (std::find(installed.begin(), installed.end(), id) != installed.end()) {
      Tell(id + " is installed already");
    } else {
      Tell("the server offers no update " + id);
      known = false;
    }
  }
  return known;
}

// Installs the checked rows in list order, as the dialog's installation pass does.
int InstallChosen(UpdateToolState& state, const UpdateInstallation& setup) {
  using Step = UpdateToolState::Step;
  Progress progress(state);
  // The state decides which row comes next: BeginInstall gives the first step and RowInstalled
  // each later one, until a step is not Install.
  Step step = state.BeginInstall();
  while (step.kind == Step::Install) {
    const UpdateEntry& entry = state.entry(step.row);
    std::fprintf(stderr, "Installing %s (%s)\n", entry.identifier.c_str(), entry.name.c_str());
    const InstallResult result = InstallUpdate(
        setup, entry.files, [&](std::size_t count) { progress.Add(count); }, cancelRequest);
    // This comes before the outcome is looked at, so that an error message starts on a line of its
    // own after the progress text.
    progress.EndOfUpdate();
    // One update that fails or is cancelled ends the pass, and later rows are not tried. The loop
    // is left without RowInstalled, so the state is told here, before any message.
    if (result.outcome != InstallOutcome::Installed) {
      state.RecordInstalled();
      state.Stopped();
      if (result.outcome == InstallOutcome::Cancelled) {
        Tell("cancelled");
      } else if (result.refused) {
        // A refusal is explained by its detail alone; other failures get the general message first
        // and the detail only if there is one.
        Tell(result.detail);
      } else {
        Tell(text::kFailed);
        if (!result.detail.empty()) Tell(result.detail);
      }
      return kExitFailure;
    }
    step = state.RowInstalled();
  }
  if (step.kind != Step::None) Tell(step.kind == Step::AllInstalled ? text::kAllInstalled : text::kChosenInstalled);
  return kExitSuccess;
}

}  // namespace

int RunUpdate(const Arguments& arguments) {
  // The options below change this local copy, starting from the saved settings; when an option is
  // repeated, the last value wins.
  EditorSettings settings = LoadProgramSettings();
  std::string recordPath = platform::DataDirectory() + kUpdateRecordName;
  Choice choice;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--list") {
      choice.list = true;
    } else if (argument == "--all") {
      choice.all = true;
    } else if (argument == "--install" || argument == "--server" || argument == "--public-key" ||
               argument == "--updates-file") {
      if (i + 1 >= arguments.size()) return UsageError(argument + " needs a value", kUsage);
      // The next argument is taken whatever it looks like: in "--server --list" the server is
      // "--list" and no list is asked for.
      const std::string& value = arguments[++i];
      if (argument == "--install") settings.QXPLocation = WithTrailingSlash(value);
      if (argument == "--server") settings.UpdateServer = value;
      if (argument == "--public-key") settings.UpdatePublicKey = value;
      if (argument == "--updates-file") recordPath = value;
    } else if (argument.starts_with("--")) {
      return UsageError("unexpected argument '" + argument + "'", kUsage);
    } else {
      choice.identifiers.push_back(argument);
    }
  }
  // Each condition counts as 0 or 1: "--list --all" gives 1 + 1 + 0 = 2 and is refused, while
  // several identifiers together count once.
  if (choice.list + choice.all + !choice.identifiers.empty() > 1) {
    return UsageError("--list, --all and identifiers exclude each other", kUsage);
  }
  choice.list = choice.list || (!choice.all && choice.identifiers.empty());

  const platform::FolderResult temp = platform::UserTempFolder();
  const UpdateInstallation setup = UpdateInstallationFor(settings, temp.path);
  // An empty key passes; only a key that was given but could not be read stops the command, before
  // the server is asked.
  if (!settings.UpdatePublicKey.empty() && !setup.publisherKey) {
    return UsageError("the public key is not a minisign public key", kUsage);
  }
  UpdateToolState state(recordPath);
  // Until here the signals keep their earlier handling; from the check onwards they only raise the
  // flag.
  std::signal(SIGINT, RequestCancel);
  std::signal(SIGTERM, RequestCancel);
  const CheckOutcome outcome = CheckForUpdates(
      setup.serverUrl, state.knownIdentifiers(), [&](UpdateEntry entry) { state.AddEntry(std::move(entry)); },
      cancelRequest);
  if (outcome == CheckOutcome::Cancelled) {
    Tell("cancelled");
    return kExitFailure;
  }
  if (outcome == CheckOutcome::ConnectionError) {
    Tell(text::kCouldNotConnect);
    // A failed connection returns another exit code than a cancelled check, so a script can tell
    // them apart.
    return kExitUsage;
  }
  // No return here: --list still succeeds with whatever rows there are, and Choose still has to
  // judge the identifiers.
  if (outcome == CheckOutcome::UpToDate) Tell(text::kUpToDate);
  if (choice.list) {
    for (int row = 0; row < state.rowCount(); ++row) {
      const UpdateEntry& e = state.entry(row);
      std::printf("%s\t%s\t%s\t%s\t%s\n", e.identifier.c_str(), e.name.c_str(), e.type.c_str(), e.version.c_str(),
                  e.size.c_str());
    }
    std::fflush(stdout);
    return kExitSuccess;
  }
  if (!Choose(state, choice)) return kExitUsage;
  // The temporary folder matters only for installing, so its error is held back until now and
  // listing works without one.
  if (temp.path.empty()) {
    Tell(temp.error);
    return kExitFailure;
  }
  return InstallChosen(state, setup);
}

}  // namespace ordwell::cli
