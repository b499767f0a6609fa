#include "core/build/SourceAssembly.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/app/EditorSettings.h"
#include "core/app/OutsideFiles.h"
#include "core/app/Prompter.h"
#include "core/build/BuildLineMap.h"
#include "core/build/CompilerContract.h"
#include "core/build/OutputSink.h"
#include "core/editor/SourceFile.h"
#include "core/plugins/PluginEvents.h"
#include "core/project/DocumentHost.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectServices.h"
#include "core/support/Processor.h"
#include "core/text/FindBytes.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"
#include "platform/OutputFile.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace ordwell {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void Notify(const ProjectServices& services, PluginEvent event) {
  if (services.plugins) services.plugins->NotifyPlugins(event);
}

void Report(const ProjectServices& services, const std::string& text) {
  if (services.output) services.output->AddOutputMessage(text, OutputKind::Message);
}

void TellCannotWrite(const ProjectServices& services, const std::string& path) {
  services.prompter.Tell("Editor could not open the temporary source file " + path +
                             " for writing.\n\nIf you are using Window Vista then either:\n1). Choose a temporary path "
                             "with write permissions in the options or ensure your project is in a path with write "
                             "permissions\n2). Run Halcyte Editor with administrative permissions",
                         PromptIcon::Warning);
}

// A line that the next one continues: it ends in "_" and is not a comment.
bool IsContinued(std::string_view line) {
  const std::string_view t = Trim(line);
  return !t.empty() && t.back() == '_' && t.front() != '`' && !StartsWithNoCase(t, "REM ");
}

#if defined(__SSE2__)
// Where the bytes equal to c are among the 64 bytes at data, one bit each (Find), and how many bits
// are set (Count): sixteen bytes at a time with the instructions every x86-64 processor has, or
// thirty-two with AVX2 where it is present.
struct Sse2Bytes {
  static std::uint64_t Find(const char* data, char c) {
    const __m128i wanted = _mm_set1_epi8(c);
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k));
      bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)))} << (16 * k);
    }
    return bits;
  }
  static int Count(std::uint64_t bits) { return CountBitsInPlace(bits); }
};

#if ORDWELL_WIDE_VECTORS
struct Avx2Bytes {
  [[gnu::target("avx2")]] static std::uint64_t Find(const char* data, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
    return std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)))} |
           std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)))} << 32;
  }
  [[gnu::target("popcnt")]] static int Count(std::uint64_t bits) { return std::popcount(bits); }
};
#endif

// The passing over of PassPlainLines, sixty-four bytes at a time with Bytes' comparisons.
template <class Bytes>
[[gnu::always_inline]] inline std::size_t PassPlainLinesWith(std::string_view text, std::size_t lineStart,
                                                             std::int32_t& lines) {
  const char* const data = text.data();
  const auto blankOrEnd = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t at = lineStart;
  std::size_t end = lineStart;  // where the lines passed end
  std::uint64_t crBefore = 0;   // 1 when the byte before the block is a CR
  for (; at + 65 <= text.size(); at += 64) {
    const std::uint64_t lf = Bytes::Find(data + at, '\n'), cr = Bytes::Find(data + at, '\r');
    const std::uint64_t underscores = Bytes::Find(data + at, '_');
    // Each line feed follows a CR and each CR is followed by a line feed, the last one's in the
    // next block, where it shows as a line feed without its CR.
    const std::uint64_t unpaired = lf ^ ((cr << 1) | crBefore);
    std::uint64_t mayContinue = 0;
    if (underscores) {
      const std::uint64_t ends = Bytes::Find(data + at, ' ') | Bytes::Find(data + at, '\t') | lf | cr;
      mayContinue = underscores & ((ends >> 1) | (blankOrEnd(data[at + 64]) ? std::uint64_t{1} << 63 : 0));
    }
    if (const std::uint64_t stop = unpaired | mayContinue) {
      const int first = std::countr_zero(stop);
      // A CR without its line feed ends the line that holds it, the byte before the mismatch.
      end = at + first - ((unpaired >> first) & 1 & ~(lf >> first));
      break;
    }
    lines += Bytes::Count(lf);
    crBefore = cr >> 63;
    end = at + 64;
  }
  // The lines passed end with the last line feed before end; a stop's own line is not passed.
  for (std::size_t k = at; k < end; ++k) lines += data[k] == '\n';
  while (end > lineStart && data[end - 1] != '\n') --end;
  return end;
}

#if ORDWELL_WIDE_VECTORS
[[gnu::target("avx2,popcnt")]] std::size_t PassPlainLinesAvx2(std::string_view text, std::size_t lineStart,
                                                              std::int32_t& lines) {
  return PassPlainLinesWith<Avx2Bytes>(text, lineStart, lines);
}
#endif
#endif

}  // namespace

std::size_t PassPlainLines(VectorMethod method, [[maybe_unused]] std::string_view text, std::size_t lineStart,
                           [[maybe_unused]] std::int32_t& lines) {
  switch (method) {
    case VectorMethod::Bytewise: break;
    case VectorMethod::Sse2:
#if defined(__SSE2__)
      return PassPlainLinesWith<Sse2Bytes>(text, lineStart, lines);
#endif
      break;
    case VectorMethod::Avx2:
    case VectorMethod::Avx512:
#if ORDWELL_WIDE_VECTORS
      return PassPlainLinesAvx2(text, lineStart, lines);
#endif
      break;
  }
  return lineStart;
}

namespace {

// AVX2 at most: 512-bit comparisons measured no faster here. Its path counts with the processor's
// bit-count instruction.
VectorMethod PassMethod() {
  static const VectorMethod method = WidestVectors(HasBitCountInstruction() ? VectorMethod::Avx2 : VectorMethod::Sse2);
  return method;
}

// The file's text as 8-bit bytes: UTF-16 files are decoded the way the editor opens them.
std::string_view SourceText(std::string_view bytes, std::string& decoded) {
  if (!LooksLikeUtf16(bytes)) return bytes;
  decoded = DecodeSourceFile(bytes);
  return decoded;
}

// Project files are read a piece of this size at a time: a piece stays in the processor's cache
// while it is read, passed over and written, and the buffer's memory is touched once per build.
constexpr std::size_t kPieceBytes = 256 * 1024;

// Reads a project file into buffer (reused from file to file) and hands its lines to assembly piece by
// piece; the part of a line that a piece cuts off waits at the front of the buffer for the rest. A
// file whose first bytes may be UTF-16 is read whole and decoded first.
platform::ReadResult AssembleFile(const std::string& path, FileAssembly& assembly, std::string& buffer,
                                  std::string& decoded) {
  platform::InputFile file;
  if (const platform::ReadResult opened = file.Open(path, kSourceFileRules); !opened) return opened;
  if (buffer.size() < kPieceBytes) buffer.resize(kPieceBytes);
  std::size_t held = 0;    // bytes read and not yet handed on
  bool inPieces = false;   // the file is known to be 8-bit text
  bool readWhole = false;  // it may be UTF-16
  for (;;) {
    if (held == buffer.size()) buffer.resize(buffer.size() * 2);
    const std::size_t n = file.Read(buffer.data() + held, buffer.size() - held);
    if (n == 0) break;
    held += n;
    if (!inPieces) {
      if (readWhole || held < kUtf16SampleBytes) continue;
      readWhole = MayBeUtf16({buffer.data(), held});
      inPieces = !readWhole;
      if (readWhole) continue;
    }
    const std::size_t lastLineFeed = std::string_view(buffer.data(), held).rfind('\n');
    if (lastLineFeed == std::string_view::npos) continue;
    const std::size_t lines = lastLineFeed + 1;
    assembly.Add({buffer.data(), lines});
    held -= lines;
    std::memmove(buffer.data(), buffer.data() + lines, held);
  }
  if (!file.result()) return file.result();
  const std::string_view rest(buffer.data(), held);
  assembly.Finish(inPieces ? rest : SourceText(rest, decoded));
  return file.result();
}

}  // namespace

FileAssembly::FileAssembly(const AssemblyFlags& flags, const std::vector<int>* breakpointRows, BuildLineMap& map,
                           BuildSourceOutput& out)
    : flags_(flags),
      breakpointsTaken_(breakpointRows != nullptr),
      breakpoints_(breakpointRows ? *breakpointRows : std::vector<int>()),
      marksNone_(!flags.stepThrough && (!flags.debugRun || breakpoints_.empty())),
      map_(map),
      out_(out),
      totalLines_(map.totalLines) {
  std::sort(breakpoints_.begin(), breakpoints_.end());
}

void FileAssembly::WriteRun(std::string_view last, int placeholderCount) {
  if (markPending_) out_.Add("!");
  markPending_ = false;
  out_.Add(joined_);
  out_.Add(last);
  out_.Add(kLineEnd);
  for (int k = 0; k < placeholderCount; ++k) {
    out_.Add(kPlaceholderLine);
    out_.Add(kLineEnd);
  }
  joined_.clear();
  placeholders_ = 0;
}

void FileAssembly::Pass(std::string_view text) {
  // Lines that go out as they came in, CR LF included, are copied a run at a time: most lines of
  // a project are such lines.
  std::size_t unchangedFrom = 0;
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    if (marksNone_ && placeholders_ == 0) {
      std::int32_t passed = 0;
      lineStart = PassPlainLines(PassMethod(), text, lineStart, passed);
      fileLine_ += passed;
      totalLines_ += passed;
      if (lineStart >= text.size()) break;
    }
    // CR LF, LF and a lone CR all end a line.
    const std::size_t lineEnd = FindFirstOf<'\n', '\r'>(text, lineStart);
    std::size_t next = lineEnd + 1;
    const bool endsWithCrLf = next < text.size() && text[lineEnd] == '\r' && text[next] == '\n';
    if (endsWithCrLf) ++next;
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    ++fileLine_;
    ++totalLines_;
    bool continued = false;
    if (!line.empty()) {
      // The breakpoint list holds rows from 0 and the counter counts from 1, so the mark lands on the
      // line before each breakpoint; this is what compilers of the dialect expect.
      if (flags_.stepThrough)
        markPending_ = true;
      else if (flags_.debugRun && breakpointsTaken_ &&
               std::binary_search(breakpoints_.begin(), breakpoints_.end(), fileLine_))
        markPending_ = true;
      continued = flags_.joinContinuations && IsContinued(line);
    }
    if (!(endsWithCrLf && !continued && !markPending_ && placeholders_ == 0)) {
      out_.AddRun(text.substr(unchangedFrom, lineStart - unchangedFrom));
      if (continued) {
        joined_.append(line.substr(0, line.rfind('_')));
        ++placeholders_;
        editedLines_.push_back(totalLines_);
      } else {
        if (placeholders_ > 0) editedLines_.push_back(totalLines_);
        WriteRun(line, placeholders_);
      }
      unchangedFrom = std::min(next, text.size());
    }
    lineStart = next;
  }
  out_.AddRun(text.substr(unchangedFrom));
}

void FileAssembly::Finish(std::string_view last) {
  Pass(last);
  // A run still open at the end of the file is written as if an empty line followed; its last
  // continued line takes that line's place, so the file gives exactly as many lines as it has.
  if (placeholders_ > 0) WriteRun({}, placeholders_ - 1);
  map_.totalLines = totalLines_;
  map_.editedLines.insert(map_.editedLines.end(), editedLines_.begin(), editedLines_.end());
  map_.lineCounts.push_back(fileLine_);
}

void AssembleFileText(std::string_view text, const AssemblyFlags& flags, const std::vector<int>* breakpointRows,
                      BuildLineMap& map, BuildSourceOutput& out) {
  FileAssembly(flags, breakpointRows, map, out).Finish(text);
}

bool SaveProjectDocuments(const ProjectModel& project, DocumentHost* documents) {
  if (!documents) return true;
  bool allSaved = true;
  for (SourceDocument* doc : documents->OpenSourceDocuments()) {
    std::string path = doc->Path();
    if (!EndsWithNoCase(path, "QXA")) path += ".qxa";
    if (project.FindFile(path) >= 0 && doc->IsModified() && !doc->Save()) allSaved = false;
  }
  return allSaved;
}

bool AssembleProjectSource(ProjectModel& project, ProjectServices& services, bool stepThrough, BuildLineMap& map) {
  const EditorSettings& settings = services.settings;
  const std::string path = platform::CreateUniqueFile(services.tempFolder, "qxp");
  if (path.empty()) {
    TellCannotWrite(services, services.tempFolder + "qxp*");
    return false;
  }
  Report(services, "Created temporary file " + path);
  platform::OutputFile buildSource;
  const auto fail = [&] {
    buildSource.Close();
    platform::RemoveFile(path);
    return false;
  };
  if (settings.SaveModifiedOnCompile && !SaveProjectDocuments(project, services.documents)) return fail();
  map.Clear();
  Notify(services, PluginEvent::BuildSourceWriting);
  // The reserved name is taken anew for writing, never emptied (see OutputFile::Create).
  platform::RemoveFile(path);
  if (!buildSource.Create(path)) {
    TellCannotWrite(services, path);
    return fail();
  }

  const AssemblyFlags flags{settings.AutoLineConcat, project.debugRun, stepThrough};
  BuildSourceOutput out([&](std::string_view piece) { return buildSource.Write(piece); });
  std::string bytes, decoded;  // reused from file to file
  for (const ProjectFile& file : project.files()) {
    const std::string source = file.path.find('/') == std::string::npos ? project.directory + file.path : file.path;
    // The breakpoints of the file's open view count whether its text comes from the view or, saved
    // first, from the disk: a debug build stops at them either way.
    const SourceDocument* doc = FindOpenDocument(services.documents, source);
    const std::vector<int> rows = doc ? doc->BreakpointRows() : std::vector<int>();
    FileAssembly assembly(flags, doc ? &rows : nullptr, map, out);
    if (doc && !settings.SaveModifiedOnCompile) {
      assembly.Finish(doc->Text());
    } else if (const platform::ReadResult read = AssembleFile(source, assembly, bytes, decoded); !read) {
      services.prompter.Tell(WithReadFailure("Could not read source file " + source, read), PromptIcon::None);
      return fail();
    }
    if (!out.Flush()) {
      TellCannotWrite(services, path);
      return fail();
    }
  }
  if (!buildSource.Close()) {
    TellCannotWrite(services, path);
    return fail();
  }
  project.finalSource = path;
  Notify(services, PluginEvent::BuildSourceWritten);
  return true;
}

bool AssembleHelpSource(const std::string& exampleSource, ProjectServices& services, BuildLineMap& map) {
  const std::string path = services.tempFolder + kHelpSourceName;
  Notify(services, PluginEvent::BuildSourceWriting);
  platform::RemoveFile(path);
  std::string bytes, decoded;
  if (const platform::ReadResult read = platform::ReadFile(exampleSource, bytes, kSourceFileRules); !read) {
    services.prompter.Tell(
        WithReadFailure("Editor could not open the help source file " + exampleSource + " for reading.", read),
        PromptIcon::Warning);
    return false;
  }
  std::string out;
  std::int32_t lines = 0;
  for (const std::string_view line : SplitLines(SourceText(bytes, decoded))) {
    out += line;
    out += kLineEnd;
    ++lines;
  }
  if (!platform::WriteFile(path, out)) {
    TellCannotWrite(services, path);
    return false;
  }
  map.totalLines = lines;
  Report(services, "Created temporary file " + path);
  Notify(services, PluginEvent::BuildSourceWritten);
  return true;
}

}  // namespace ordwell
