/*
 * Makes keyword tables and dialect source out of fixed word lists and a seeded number generator,
 * so that equal arguments give equal output. Both public functions create a generator of their own
 * and share nothing but the constant lists, so one call does not affect another. Source is written
 * block by block, and function bodies take their lines from Statement, which draws from the
 * caller's generator. Every draw moves the sequence on, so adding, removing or reordering one
 * changes the output after it.
 */
#include "BenchCorpus.h"

#include <set>

namespace ordwell::bench {
namespace {

// xorshift32: the same sequence on every platform.
class Random {
 public:
  // Zero must not become the state: shifts and XORs of zero give zero again, and the sequence
  // would stay there. Seed 0 therefore gives the same numbers as seed 1.
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // n is the divisor and must not be zero.
  std::size_t Below(std::size_t n) { return Next() % n; }
  // The length comes from the array's type, so a word added to a list can be drawn without a count
  // to update.
  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  std::uint32_t state_;
};

// Commands the generated source uses.
const char* const kUsedCommands[] = {
    "PRINT",         "SYNC",       "SYNC ON", "SYNC RATE", "CLS",    "SPRITE", "POSITION OBJECT",
    "ROTATE OBJECT", "PLAY SOUND", "TEXT",    "STR$",      "INK",    "RGB",    "IF",
    "ENDIF",         "FOR",        "NEXT",    "DO",        "LOOP",   "WHILE",  "ENDWHILE",
    "GOSUB",         "RETURN",     "INC",     "SIN",       "COS",    "ABS",    "INT",
    "RND",           "MOUSEX",     "MOUSEY",  "UPKEY",     "DOWNKEY"};

const char* const kVerbs[] = {"SET",    "MAKE",   "DELETE", "POSITION", "ROTATE",  "LOAD",  "SAVE",   "PLAY",
                              "STOP",   "GET",    "SHOW",   "HIDE",     "MOVE",    "SCALE", "COLOR",  "TEXTURE",
                              "CLONE",  "PASTE",  "LOOP",   "PAUSE",    "RESUME",  "WRITE", "READ",   "OPEN",
                              "CLOSE",  "CREATE", "FADE",   "LOCK",     "UNLOCK",  "TURN",  "PITCH",  "ROLL",
                              "POINT",  "FIX",    "GHOST",  "ENABLE",   "DISABLE", "ADD",   "REMOVE", "APPLY",
                              "ATTACH", "DETACH", "BLEND",  "EXCLUDE",  "INCLUDE"};
const char* const kNouns[] = {"OBJECT", "SPRITE",  "IMAGE",     "SOUND",     "MUSIC",  "CAMERA",  "LIGHT",
                              "MATRIX", "BITMAP",  "FILE",      "MEMBLOCK",  "MESH",   "LIMB",    "EFFECT",
                              "SHADER", "VECTOR3", "PARTICLES", "TERRAIN",   "WINDOW", "DISPLAY", "TEXT",
                              "FONT",   "SCREEN",  "DIRECTORY", "ANIMATION", "BONE",   "FOG",     "SKY",
                              "WATER",  "PHYSICS", "BODY",      "JOINT",     "PATH",   "ZONE"};
const char* const kDetails[] = {"POSITION", "ANGLE", "SIZE",    "SPEED",  "FRAME",    "COLOR",     "VOLUME",
                                "RANGE",    "VIEW",  "TEXTURE", "ALPHA",  "PRIORITY", "COLLISION", "SMOOTHING",
                                "FILTER",   "DEPTH", "WIDTH",   "HEIGHT", "MODE",     "STATE"};
const char* const kAxes[] = {"X", "Y", "Z", "ON", "OFF", "TO", "FROM", "UP", "DOWN"};

const char* const kNames[] = {"player", "enemy", "score", "speed", "angle", "level", "lives",  "bullet", "target",
                              "health", "timer", "frame", "count", "total", "width", "height", "delta",  "offset"};

// One statement of a function body.
std::string Statement(Random& random, const std::string& name) {
  // Both draws happen whatever the case, even where n goes unused, so each statement takes exactly
  // two numbers. The lines lean on names the enclosing function declares: i, dx#, dy#, speed and
  // name with # added.
  const std::string n = std::to_string(random.Below(100));
  switch (random.Below(12)) {
    case 0: return "  FOR i = 1 TO " + n + " : INC " + name + "#, i : NEXT i";
    case 1: return "  POSITION OBJECT i, " + name + "# + SIN(i * 10), dy#, COS(i) * speed";
    case 2: return "  SPRITE i, MOUSEX() + " + n + ", MOUSEY(), 1 // follow the mouse";
    case 3: return "  PRINT \"Value of " + name + ": \"; STR$(" + name + "#)";
    case 4: return "  IF UPKEY() = 1 THEN PLAY SOUND 1 : INC score, " + n;
    case 5: return "  " + name + "# = " + name + "# + ABS(dx# - dy#) * " + n + ".5";
    case 6: return "  ` remember the last " + name + " for the next frame";
    case 7: return "  TEXT 10, " + n + ", \"Score: \" + STR$(score)";
    case 8: return "  IF " + name + "# > " + n + " THEN " + name + "# = 0";
    case 9: return "  WHILE DOWNKEY() = 1 : ROTATE OBJECT 1, 0, " + n + ", 0 : SYNC : ENDWHILE";
    case 10: return "  INK RGB(" + n + ", 128, 255), 0";
    // Draw 11 gives an empty statement, which becomes a blank line in the body.
    default: return "";
  }
}

}  // namespace

// Starts from the 33 used commands, which are all returned even for a smaller count, and adds
// random phrases until the set is large enough. The lists allow at most 321,980 phrases (45 * 34 *
// 21 * 10 with a verb, 34 * 20 without), and count has to stay well under that for the loop to
// end.
std::vector<KeywordEntry> GeneratedKeywords(std::size_t count) {
  std::set<std::string> keywords(std::begin(kUsedCommands), std::end(kUsedCommands));
  // The seed is constant, so a larger count gives a superset of a smaller one's commands.
  Random random(2010);
  while (keywords.size() < count) {
    std::string keyword = std::string(random.Pick(kVerbs)) + " " + random.Pick(kNouns);
    if (random.Below(3) > 0) keyword += std::string(" ") + random.Pick(kDetails);
    if (random.Below(3) == 0) keyword += std::string(" ") + random.Pick(kAxes);
    // One time in eight the phrase built so far is dropped for a noun and a detail, such as CAMERA
    // ANGLE.
    if (random.Below(8) == 0) keyword = random.Pick(kNouns) + std::string(" ") + random.Pick(kDetails);
    // A duplicate leaves the size unchanged, so the loop draws again.
    keywords.insert(keyword);
  }
  std::vector<KeywordEntry> entries;
  for (const auto& keyword : keywords)
    entries.push_back({keyword, "Number, Value", "commands\\generated\\" + keyword + ".htm"});
  return entries;
}

// The length is tested only between blocks, so the text may run past lines. The longest block is a
// function of 35 lines with its closing blank, hence at most 34 extra; a request below four still
// gets the four heading lines.
std::string GeneratedSource(std::size_t lines, std::uint32_t seed) {
  Random random(seed);
  std::string text;
  text.reserve(lines * 32);
  std::size_t written = 0;
  // Text is added only through here, which keeps written equal to the number of lines as long as
  // content holds no line break.
  const auto line = [&](const std::string& content) {
    text += content;
    text += '\n';
    ++written;
  };
  const std::string module = "m" + std::to_string(seed);
  line("` Generated module " + module);
  line("REMSTART");
  line("  Module " + module + ": movement, drawing and sound of the field.");
  line("REMEND");
  for (std::size_t block = 0; written < lines; ++block) {
    // The block number keeps declarations apart: seed 5 gives m5_0, m5_1 and so on.
    const std::string id = module + "_" + std::to_string(block);
    const std::string name = random.Pick(kNames);
    switch (random.Below(6)) {
      case 0:
        line("#constant MAX_" + id + " " + std::to_string(random.Below(1000)));
        line("GLOBAL " + name + "_" + id + " AS INTEGER");
        line("DIM grid_" + id + "(" + std::to_string(random.Below(64) + 1) + ") AS FLOAT");
        break;
      case 1:
        line("TYPE Vec_" + id);
        line("  x AS FLOAT");
        line("  y AS FLOAT");
        line("  z AS FLOAT");
        line("ENDTYPE");
        break;
      case 2:
        line("label_" + id + ":");
        line("  INC " + name + "_count, 1");
        line("  IF " + name + "_count > 10 THEN GOSUB reset_" + module);
        line("RETURN");
        break;
      // Draws 3, 4 and 5 land here, so about half the blocks are functions.
      default: {
        line("FUNCTION Update_" + id + "(dx#, dy#, speed AS INTEGER)");
        line("  LOCAL i AS INTEGER");
        line("  LOCAL " + name + "# = dx# * 2.5");
        const std::size_t statements = 6 + random.Below(24);
        for (std::size_t k = 0; k < statements; ++k) line(Statement(random, name));
        if (random.Below(16) == 0) line("  x = (dx# + dy#");  // an error now and then
        line("ENDFUNCTION i");
        break;
      }
    }
    line("");
  }
  return text;
}

}  // namespace ordwell::bench
