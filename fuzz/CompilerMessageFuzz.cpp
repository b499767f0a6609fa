// A compiler message of any bytes: the line it names is the number after its last blank once the
// last character is dropped, and the build line map takes any such number without harm.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/build/BuildLineMap.h"
#include "core/build/BuildResult.h"
#include "core/text/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // What stands in the shared memory: at most 255 bytes before the zero byte.
  std::string message(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 255));
  message.resize(std::min(message.find('\0'), message.size()));
  ordwell::Utf8FromCp1252(message);
  const auto line = ordwell::CompilerMessageLine(message);
  if (!line) return 0;
  const std::string_view inside(message.data(), message.empty() ? 0 : message.size() - 1);
  if (line->value < 0 || line->text.empty() || line->text.data() < inside.data() ||
      line->text.data() + line->text.size() > inside.data() + inside.size() || line->text.data()[-1] != ' ')
    std::abort();
  ordwell::BuildLineMap map;
  map.lineCounts = {10, 0, 5};
  map.totalLines = 15;
  if (const auto place = ordwell::MapBuildLine(map, std::int64_t{line->value} + 1))
    if (place->fileIndex < 0 || place->fileIndex > 2 || place->line < 1) std::abort();
  return 0;
}
