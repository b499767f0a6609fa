#pragma once
// The collapsible regions of source text: blocks that open and close with keywords standing at the
// start of a line or right after a tab.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

struct EditorSettings;

struct OutlineBlockType {
  std::string start;    // upper case
  std::string end;      // upper case
  std::string caption;  // shown for a collapsed block
};

struct OutlineRegion {
  std::size_t start = 0;  // offset of the start keyword
  std::size_t end = 0;    // offset of the end keyword's last character
  std::string caption;
};

// The fold level of one line: how many regions that end on a later line enclose it, and whether
// one opens on it.
struct FoldLevel {
  int depth = 0;    // regions around the line; one that opens on the line does not count
  int header = -1;  // block type of the first region that opens on the line, or -1
  bool operator==(const FoldLevel&) const = default;
};

// Lines [first, end).
struct LineSpan {
  int first = 0;
  int end = 0;
  bool empty() const { return end <= first; }
  bool operator==(const LineSpan&) const = default;
};

class OutlineParser {
 public:
  // After a change of the block types, Parse the text again.
  void RemoveAllBlockTypes() { types_.clear(); }
  void AddBlockType(OutlineBlockType type) { types_.push_back(std::move(type)); }
  const std::vector<OutlineBlockType>& blockTypes() const { return types_; }

  // Does keyword (upper case) stand at position? On a match end is the keyword's last character;
  // otherwise end is left at position.
  static bool IsKeywordAt(std::string_view text, std::size_t position, std::string_view keyword, std::size_t& end);

  // Every region of text, nested blocks included, in the order their start keywords appear.
  std::vector<OutlineRegion> FindRegions(std::string_view text) const;

  // The fold levels of the lines of a text (lines end with line feeds), kept from edit to edit so
  // that an edit costs in proportion to what it changes. Parse reads every line; its result is
  // every line.
  LineSpan Parse(std::string_view text);
  // The lines [first, first + removed) of the text were replaced by inserted lines, whose text is
  // newLines (from the start of the first to the end of the last, the line end after it optional).
  // Reads those lines only and returns the lines whose level changed, the inserted ones among them.
  LineSpan Update(int first, int removed, int inserted, std::string_view newLines);
  const std::vector<FoldLevel>& levels() const { return levels_; }

 private:
  struct Keyword {
    int line;
    std::uint16_t type;
    bool end;
  };
  struct Region {
    int start;  // lines
    int end;
    int type;
    auto operator<=>(const Region&) const = default;
  };

  // Calls found(position, type, end) for each block keyword of line, in order.
  template <class Found>
  void ForEachKeyword(std::string_view line, Found found) const;
  void AddKeywordsOfLines(std::string_view lines, int first, int count, std::vector<Keyword>& out) const;
  // The regions that the keywords make and that end on a later line than they start, in the order
  // of their start keywords.
  std::vector<Region> PairedRegions() const;
  // Recomputes the levels of lines [first, end) from regions_; returns those that changed.
  LineSpan Relevel(int first, int end);

  std::vector<OutlineBlockType> types_;
  std::vector<Keyword> keywords_;  // of the text last read, in text order
  std::vector<Region> regions_;
  std::vector<FoldLevel> levels_;  // one per line
};

// The block types the settings enable, in their fixed order.
std::vector<OutlineBlockType> EnabledBlockTypes(const EditorSettings& settings);

}  // namespace ordwell
