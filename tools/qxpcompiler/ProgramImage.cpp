/*
 * Appends a translated program to the bytes of the running executable, and finds, decodes and runs
 * such a program again at start. The layout is executable, payload, payload length, mark, and it
 * is read from the end backwards. OwnCompilerImage serves both directions: writing keeps what it
 * returns, loading takes what it cut off. Encode and Decode must therefore change together, and so
 * must the trailer and its reader.
 */
#include "ProgramImage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "System.h"

namespace qxpc {
namespace {

// The last eight bytes of a file that carries a program. There is no terminating NUL, so it is
// compared and written by its size.
constexpr char kMagic[8] = {'Q', 'X', 'P', 'G', 'A', 'M', 'E', '1'};
constexpr std::size_t kTrailerSize = sizeof(std::uint64_t) + sizeof kMagic;

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

// One operation a line: kind, line, text (the text may hold anything but a line feed).
std::string Encode(const Program& program) {
  std::string out;
  for (const Operation& op : program.operations) {
    out += std::to_string(static_cast<int>(op.kind)) + ' ' + std::to_string(op.line) + ' ' + op.text + '\n';
  }
  return out;
}

Program Decode(const std::string& payload) {
  Program program;
  std::istringstream in(payload);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int kind = 0, number = 0;
    fields >> kind >> number;
    // Takes exactly the one separating blank, so blanks at the start of the text itself survive.
    fields.get();
    std::string text;
    std::getline(fields, text);
    program.operations.push_back({static_cast<Operation::Kind>(kind), number, text});
  }
  return program;
}

// Our own file without a program that a compiled copy of us would carry.
std::string OwnCompilerImage(const std::string& self) {
  // With 1,000 bytes and a stored length of 84, the result is the first 1000 - 16 - 84 = 900
  // bytes. A length larger than the file can hold means that there is no payload, and the file is
  // returned whole.
  if (self.size() >= kTrailerSize &&
      std::memcmp(self.data() + self.size() - sizeof kMagic, kMagic, sizeof kMagic) == 0) {
    std::uint64_t length = 0;
    std::memcpy(&length, self.data() + self.size() - kTrailerSize, sizeof length);
    if (length <= self.size() - kTrailerSize) return self.substr(0, self.size() - kTrailerSize - length);
  }
  return self;
}

}  // namespace

bool WriteProgramImage(const std::string& path, const Program& program, const std::function<void(double)>& progress,
                       std::string& error) {
  std::string image;
  if (!ReadWhole(OwnExecutable(), image)) {
    error = "cannot read the compiler itself: " + LastError();
    return false;
  }
  // A program already carried by the running file is dropped, so the new image never holds two.
  image = OwnCompilerImage(image);
  const std::string payload = Encode(program);
  const std::uint64_t length = payload.size();
  image += payload;
  image.append(reinterpret_cast<const char*>(&length), sizeof length);
  image.append(kMagic, sizeof kMagic);

  // Written beside the target and renamed over it, so a failure leaves no half-written program. The
  // temporary gets a new random name, so nothing planted beside the target is written through.
  std::string temporary;
  std::FILE* out = CreateSibling(path, temporary);
  if (!out) {
    error = "cannot create a file beside " + path + ": " + LastError();
    return false;
  }
  constexpr std::size_t kChunk = 64 * 1024;
  bool ok = true;
  // Written in pieces so that progress can be told between them: 150,000 bytes report about 0.44,
  // 0.87 and 1.
  for (std::size_t done = 0; ok && done < image.size(); done += kChunk) {
    const std::size_t n = std::min(kChunk, image.size() - done);
    ok = std::fwrite(image.data() + done, 1, n, out) == n;
    progress(static_cast<double>(done + n) / static_cast<double>(image.size()));
  }
  // fclose comes first in the expression so that it also runs after a failed write. Buffered bytes
  // may reach the disk only here, so its result counts too.
  ok = (std::fclose(out) == 0) && ok;
  std::error_code ignored;
  if (ok) ok = CommitSibling(temporary, path);
  if (!ok) {
    // The reason is taken before the clean-up, which could replace it. The removal uses an error
    // code so that it cannot throw.
    error = "cannot write " + path + ": " + LastError();
    std::filesystem::remove(NativePath(temporary), ignored);
  }
  return ok;
}

bool LoadOwnProgram(Program& program) {
  std::string self;
  if (!ReadWhole(OwnExecutable(), self)) return false;
  const std::string compiler = OwnCompilerImage(self);
  // Equal sizes mean that nothing was cut off. Even an empty program has its 16-byte trailer, so
  // it still counts as carried.
  if (compiler.size() == self.size()) return false;
  program = Decode(self.substr(compiler.size(), self.size() - compiler.size() - kTrailerSize));
  return true;
}

int RunProgram(const Program& program) {
  for (const Operation& op : program.operations) {
    switch (op.kind) {
      case Operation::Print: std::cout << op.text << std::endl; break;
      case Operation::Break: std::cerr << "Break mark on line " << op.line + 1 << std::endl; break;
      case Operation::DivideByZero:
        // Puts the program's output out before the error, which goes to another stream.
        std::cout.flush();
        std::cerr << "ERROR: Division by zero on line " << op.line + 1 << std::endl;
        return 1;
      case Operation::End: return 0;
    }
  }
  return 0;
}

}  // namespace qxpc
