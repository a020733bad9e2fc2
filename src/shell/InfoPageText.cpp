/*
 * Cuts a long text into headed sections and estimates how many lines a text will take, without
 * asking a font. Split works on paragraphs divided by blank lines; EstimateLines adds up Advance
 * for each code point and wraps word by word. Both only read the text passed in and keep no state
 * between calls.
 */
#include "shell/InfoPageText.h"

#include <algorithm>
#include <cmath>

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// Decodes one UTF-8 code point at `i` and advances `i`; a bad byte reads as itself.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  // The mask drops the length bits of the first byte: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 |
  // 0x29 gives 0xE9.
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k) {
    auto next = static_cast<unsigned char>(s[i]);
    // A sequence cut short ends here without consuming the next byte, so that byte starts a code
    // point of its own.
    if ((next & 0xC0) != 0x80) break;
    c = (c << 6) | (next & 0x3F);
    ++i;
  }
  return c;
}

float Width(std::string_view word, bool bold) {
  float w = 0;
  for (size_t i = 0; i < word.size();) w += InfoPageText::Advance(NextCodePoint(word, i), bold);
  return w;
}

}  // namespace

std::vector<InfoPageText::Section> InfoPageText::Split(std::string_view text) {
  std::vector<Section> sections;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find("\n\n", start);
    std::string_view paragraph = Trim(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (!paragraph.empty()) {
      Section section;
      // Only a one-line start of at most MaxHeadingLength bytes before ": " is a heading: "Goal:
      // reach 21" gives "Goal" and "Reach 21". Otherwise the whole paragraph is body.
      size_t colon = paragraph.find(": ");
      if (colon != std::string_view::npos && colon > 0 && colon <= MaxHeadingLength &&
          paragraph.substr(0, colon).find('\n') == std::string_view::npos) {
        section.Heading = std::string(Trim(paragraph.substr(0, colon)));
        section.Body = std::string(Trim(paragraph.substr(colon + 2)));
        // The body now starts a sentence of its own.
        if (!section.Body.empty() && section.Body[0] >= 'a' && section.Body[0] <= 'z')
          section.Body[0] = static_cast<char>(section.Body[0] - 'a' + 'A');
      } else {
        section.Body = std::string(paragraph);
      }
      sections.push_back(std::move(section));
    }
    if (end == std::string_view::npos) break;
    // With three line breaks in a row the third opens the next paragraph, where Trim removes it.
    start = end + 2;
  }
  return sections;
}

float InfoPageText::Advance(char32_t c, bool bold) {
  float em = 0.62f;
  if (c == ' ') em = 0.32f;
  else if (std::u32string_view(U"iljI.,:;'!|").find(c) != std::u32string_view::npos) em = 0.3f;
  else if (std::u32string_view(U"ftr()-\"").find(c) != std::u32string_view::npos) em = 0.42f;
  else if (std::u32string_view(U"mwMW").find(c) != std::u32string_view::npos) em = 0.95f;
  else if (c >= 'A' && c <= 'Z') em = 0.72f;
  return bold ? em * 1.1f : em;
}

int InfoPageText::EstimateLines(std::string_view text, float width, float font_size, bool bold) {
  if (width <= 0 || font_size <= 0) return 1;
  // Measured in ems like Advance: 600 wide at size 30 is 20 ems.
  const float line_em = width / font_size;
  const float space = Advance(' ', bold);
  int lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    // Greedy wrap at spaces, as the renderer does; a word wider than the line breaks inside.
    int count = 1;
    float used = 0;
    size_t pos = 0;
    while (pos < line.size()) {
      size_t next = line.find(' ', pos);
      std::string_view word = line.substr(pos, next == std::string_view::npos ? next : next - pos);
      float w = Width(word, bold);
      if (used > 0 && used + space + w > line_em) {
        ++count;
        used = 0;
      }
      // On a 10 em line a 25 em word takes three lines: ceil(2.5) - 1 adds two, and 5 em stay used
      // on the last.
      if (w > line_em) {
        count += static_cast<int>(std::ceil(w / line_em)) - 1;
        w = std::fmod(w, line_em);
      }
      used += (used > 0 ? space : 0) + w;
      if (next == std::string_view::npos) break;
      pos = next + 1;
    }
    lines += count;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::max(lines, 1);
}
