#pragma once
// The collapsible regions of source text: blocks that open and close with keywords standing at the
// start of a line or right after a tab.
#include <cstddef>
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

class OutlineParser {
 public:
  void RemoveAllBlockTypes() { types_.clear(); }
  void AddBlockType(OutlineBlockType type) { types_.push_back(std::move(type)); }
  const std::vector<OutlineBlockType>& blockTypes() const { return types_; }

  // Does keyword (upper case) stand at position? On a match end is the keyword's last character;
  // otherwise end is left at position.
  static bool IsKeywordAt(std::string_view text, std::size_t position, std::string_view keyword, std::size_t& end);

  // Every region of text, nested blocks included, in the order their start keywords appear.
  std::vector<OutlineRegion> FindRegions(std::string_view text) const;

 private:
  std::vector<OutlineBlockType> types_;
};

// The block types the settings enable, in their fixed order.
std::vector<OutlineBlockType> EnabledBlockTypes(const EditorSettings& settings);

}  // namespace ordwell
