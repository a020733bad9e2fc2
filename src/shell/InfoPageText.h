#pragma once
// The long texts of the rules and help pages, cut into sections. A paragraph
// (paragraphs are separated by a blank line) that starts with a short lead-in
// ended by ": " gets that lead-in as its heading: "Goal: beat the dealer"
// becomes "Goal" over "Beat the dealer". Also a rough line count for wrapped
// text, so a scroll list knows its height without asking the renderer.
#include <string>
#include <string_view>
#include <vector>

class InfoPageText {
 public:
  struct Section {
    std::string Heading;  // may be empty
    std::string Body;
  };
  static constexpr size_t MaxHeadingLength = 60;  // bytes; a longer lead-in stays part of the body
  static constexpr float LineHeight = 1.17f;     // em, the font's line skip

  static std::vector<Section> Split(std::string_view text);
  // Lines the text takes when wrapped at `width` (canvas units) with `font_size`; at least 1.
  static int EstimateLines(std::string_view text, float width, float font_size, bool bold = false);
  // Advance of one code point in em, slightly generous so an estimate errs long.
  static float Advance(char32_t c, bool bold);
};
