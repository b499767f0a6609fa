// ordwell-cli check [--items] FILE...: each file scanned as a view analysis of that file.
#include <atomic>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"
#include "core/analysis/SemanticParser.h"
#include "core/text/Cp1252.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "check [--items] FILE...";

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// One code item as a line of JSON. Texts of the source are Windows-1252 and become UTF-8.
struct ItemLine {
  const char* kind;
  int line;
  std::string_view name;
  std::string_view upper;
  std::string_view text;
  std::optional<int> scopeEnd;
  std::string_view type;
};

void AppendItem(std::string& out, const std::string& file, const ItemLine& item) {
  out += "{\"file\":";
  AppendJsonString(out, file);
  out += ",\"kind\":\"";
  out += item.kind;
  out += "\",\"line\":" + std::to_string(item.line) + ",\"name\":";
  AppendJsonString(out, Utf8FromCp1252(item.name));
  out += ",\"upper\":";
  AppendJsonString(out, Utf8FromCp1252(item.upper));
  out += ",\"text\":";
  AppendJsonString(out, Utf8FromCp1252(item.text));
  out += ",\"scope_end\":";
  out += item.scopeEnd ? std::to_string(*item.scopeEnd) : "null";
  out += ",\"type\":";
  AppendJsonString(out, Utf8FromCp1252(item.type));
  out += "}\n";
}

std::optional<int> ScopeEnd(const VariableItem& item) {
  if (item.scopeLast == VariableItem::kUnsetScopeEnd) return std::nullopt;
  return item.scopeLast;
}

void AppendItems(std::string& out, const std::string& file, const CodeItems& items) {
  for (const auto& e : items.errors) AppendItem(out, file, {"error", e.line, e.message, "", e.message, {}, ""});
  for (const auto& f : items.functions)
    AppendItem(out, file, {"function", f.line, f.upperName, f.upperName, f.header, {}, ""});
  for (const auto& t : items.types) AppendItem(out, file, {"type", t.line, t.name, t.upperName, "", {}, ""});
  for (const auto& l : items.labels) AppendItem(out, file, {"label", l.line, l.name, l.upperName, "", {}, ""});
  for (const auto& v : items.variables)
    AppendItem(out, file, {"variable", v.scopeFirst, v.name, v.upperName, v.description, ScopeEnd(v), v.type});
  for (const auto& c : items.constants)
    AppendItem(out, file, {"constant", c.scopeFirst, c.name, c.upperName, c.description, ScopeEnd(c), c.type});
}

void AppendErrors(std::string& out, const std::string& file, const CodeItems& items) {
  for (const auto& e : items.errors) out += file + ":" + std::to_string(e.line) + ": error: " + e.message + "\n";
}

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

  bool unreadable = false;
  bool errorsFound = false;
  const std::atomic<bool> abort{false};
  for (const std::string& file : files) {
    std::optional<std::string> text = ReadTextForAnalysis(file);
    if (!text) {
      std::fprintf(stderr, "ordwell-cli: cannot read %s\n", file.c_str());
      unreadable = true;
      continue;
    }
    // Each file on its own: the items of the others never need replacing.
    CodeItemStore store;
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock, AnalysisJob{std::move(*text), file, AnalysisMode::View}, abort);
    const CodeItems& found = store.Items(lock);
    errorsFound = errorsFound || !found.errors.empty();
    std::string out;
    if (items) {
      AppendItems(out, file, found);
    } else {
      AppendErrors(out, file, found);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  std::fflush(stdout);
  if (unreadable) return kExitUsage;
  return errorsFound ? kExitFailure : kExitSuccess;
}

}  // namespace ordwell::cli
