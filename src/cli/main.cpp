// ordwell-cli: Ordwell's core without windows, for scripts, CI servers and other editors.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage(FILE* out) {
  std::fputs(
      "usage: ordwell-cli COMMAND [ARGS]\n"
      "\n"
      "commands:\n"
      "  help       show this text\n",
      out);
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr);
  const std::string command = argv[1];
  if (command == "help" || command == "--help" || command == "-h") return Usage(stdout);
  std::fprintf(stderr, "ordwell-cli: unknown command '%s'\n", command.c_str());
  return Usage(stderr);
}
