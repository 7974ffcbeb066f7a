#include "ui/testing/fixed_text_measurer.h"

#include <algorithm>
#include <cmath>

namespace tovix::ui::testing {

namespace {

using Characters = std::vector<std::string>;  // one UTF-8 sequence per character

const std::string ellipsis = "…";

Characters characters(std::string_view text) {
  Characters result;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) result.emplace_back();
    result.back() += c;
  }
  return result;
}

std::string join(Characters::const_iterator begin, Characters::const_iterator end) {
  std::string text;
  for (auto it = begin; it != end; ++it) text += *it;
  return text;
}

// Greedy breaking: as many words as fit on each line, breaking a word only
// when it is wider than a whole line.
struct Line {
  std::size_t start = 0;  // index of the line's first character in the text
  Characters characters;
};

std::vector<Line> breakLines(const Characters& text, std::size_t perLine) {
  std::vector<Line> lines{{}};
  std::size_t i = 0;
  auto startLine = [&] { lines.push_back({i, {}}); };
  while (i < text.size()) {
    if (text[i] == "\n") {
      ++i;
      startLine();
      continue;
    }
    std::size_t wordEnd = i;
    while (wordEnd < text.size() && text[wordEnd] != " " && text[wordEnd] != "\n") ++wordEnd;
    Characters& line = lines.back().characters;
    if (!line.empty() && line.size() + 1 + (wordEnd - i) > perLine) {
      startLine();
      continue;
    }
    if (!line.empty()) line.push_back(" ");
    std::size_t take = std::min(wordEnd - i, std::max<std::size_t>(1, perLine - line.size()));
    line.insert(line.end(), text.begin() + i, text.begin() + i + take);
    i += take;
    while (i == wordEnd && i < text.size() && text[i] == " ") ++i;
    if (i < wordEnd) startLine();
  }
  return lines;
}

std::string truncate(const Characters& text, std::size_t room, TruncationMode mode) {
  std::size_t keep = room > 0 ? room - 1 : 0;
  switch (mode) {
    case TruncationMode::head:
      return ellipsis + join(text.end() - std::min(keep, text.size()), text.end());
    case TruncationMode::middle: {
      std::size_t front = (keep + 1) / 2;
      return join(text.begin(), text.begin() + front) + ellipsis + join(text.end() - (keep - front), text.end());
    }
    case TruncationMode::tail:
      break;
  }
  Characters kept(text.begin(), text.begin() + std::min(keep, text.size()));
  while (!kept.empty() && kept.back() == " ") kept.pop_back();
  return join(kept.begin(), kept.end()) + ellipsis;
}

}  // namespace

TextLayout FixedTextMeasurer::measure(const TextRequest& request) const {
  double advance = advanceRatio_ * request.font.size + request.tracking;
  Characters text = characters(request.text);
  std::size_t perLine =
      request.maxWidth ? static_cast<std::size_t>(std::floor(*request.maxWidth / advance)) : text.size() + 1;
  std::vector<Line> lines = breakLines(text, std::max<std::size_t>(perLine, 1));

  TextLayout layout;
  std::size_t shown =
      request.maxLines ? std::min<std::size_t>(lines.size(), std::max(1, *request.maxLines)) : lines.size();
  for (std::size_t i = 0; i < shown; ++i) {
    layout.lines.push_back({join(lines[i].characters.begin(), lines[i].characters.end()), 0});
  }
  if (shown < lines.size()) {
    // The last shown line takes everything that did not fit, cut to its width.
    Characters rest(text.begin() + lines[shown - 1].start, text.end());
    std::replace(rest.begin(), rest.end(), std::string("\n"), std::string(" "));
    layout.lines.back().text = truncate(rest, std::min(perLine, rest.size()), request.truncation);
    layout.truncated = true;
  }
  for (auto& line : layout.lines) {
    line.width = static_cast<double>(characters(line.text).size()) * advance;
    layout.size.width = std::max(layout.size.width, line.width);
  }
  layout.size.height = static_cast<double>(layout.lines.size()) * lineHeightRatio_ * request.font.size;
  return layout;
}

Size FixedTextMeasurer::measureSymbol(std::string_view, const Font& font) const { return {font.size, font.size}; }

}  // namespace tovix::ui::testing
