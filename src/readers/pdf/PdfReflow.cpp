// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/pdf/PdfReflow.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace quillomar {
namespace {

struct Line {
  std::string text;
  double left, top, bottom, right;
  double first_word_width;
  int rotation;
  double Height() const { return std::max(bottom - top, 1.0); }
};

// Whether `word` continues `line`: same direction, overlapping vertically, and not a
// step back to the left.
bool ContinuesLine(const Line& line, const PdfWord& word) {
  if (word.rotation != line.rotation) return false;
  double middle = (word.top + word.bottom) / 2;
  if (middle < line.top || middle > line.bottom) return false;
  return word.left >= line.right - line.Height() * 0.5;
}

// Words far apart on one line sit in separate cells or at tab stops.
bool IsCellGap(const Line& line, const PdfWord& word) {
  return word.left - line.right > line.Height() * 2.0;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::vector<Line> GroupLines(const std::vector<PdfWord>& words) {
  std::vector<Line> lines;
  bool space_pending = false;
  for (const PdfWord& word : words) {
    if (IsBlank(word.text)) continue;  // a bullet drawn in a symbol font, a lone space
    // A damaged page may place words nowhere; they would break the ordering of edges.
    if (!std::isfinite(word.left + word.top + word.right + word.bottom)) continue;
    if (!lines.empty() && ContinuesLine(lines.back(), word)) {
      Line& line = lines.back();
      if (IsCellGap(line, word))
        line.text += '\t';
      else if (space_pending || word.left - line.right > line.Height() * 0.25)
        line.text += ' ';
      line.text += word.text;
      line.right = std::max(line.right, word.right);
      line.top = std::min(line.top, word.top);
      line.bottom = std::max(line.bottom, word.bottom);
    } else {
      lines.push_back({word.text, word.left, word.top, word.bottom, word.right,
                       word.right - word.left, word.rotation});
    }
    space_pending = word.space_after;
  }
  return lines;
}

// The few furthest right edges among lines sorted by their left edge, for any range of
// them, in constant time (a sparse table): pages may hold many thousands of lines.
class RightEdges {
 public:
  // How many of the furthest edges a range keeps.
  static constexpr std::size_t kKept = 3;

  explicit RightEdges(const std::vector<Line>& lines) {
    std::vector<std::pair<double, double>> by_left;
    for (const Line& line : lines) by_left.emplace_back(line.left, line.right);
    std::sort(by_left.begin(), by_left.end());
    std::vector<Furthest> single;
    for (std::size_t i = 0; i < by_left.size(); ++i) {
      lefts_.push_back(by_left[i].first);
      Furthest one;
      one.edges[0] = {by_left[i].second, i};
      one.count = 1;
      single.push_back(one);
    }
    if (!single.empty()) levels_.push_back(std::move(single));
    for (std::size_t span = 2; span <= lefts_.size(); span *= 2) {
      const std::vector<Furthest>& below = levels_.back();
      std::vector<Furthest> level(lefts_.size() - span + 1);
      for (std::size_t i = 0; i < level.size(); ++i)
        level[i] = Merge(below[i], below[i + span / 2]);
      levels_.push_back(std::move(level));
    }
  }

  // The right edge that lines starting between `from` and `to` reach: the furthest, or
  // with `robust` the third furthest when there are three or more, so that a line or two
  // spanning both columns of a page (a title, a wide table) does not stretch the left
  // column. 0 when there is none.
  double ColumnRight(double from, double to, bool robust) const {
    std::size_t first = std::lower_bound(lefts_.begin(), lefts_.end(), from) - lefts_.begin();
    std::size_t last = std::upper_bound(lefts_.begin(), lefts_.end(), to) - lefts_.begin();
    if (first >= last) return 0;
    std::size_t level = std::bit_width(last - first) - 1;
    Furthest furthest =
        Merge(levels_[level][first], levels_[level][last - (std::size_t{1} << level)]);
    return robust && furthest.count == kKept ? furthest.edges[kKept - 1].first
                                             : furthest.edges[0].first;
  }

 private:
  // Up to kKept right edges, furthest first, each with the line it belongs to: the two
  // blocks a range is answered from overlap, and a line must count once.
  struct Furthest {
    std::pair<double, std::size_t> edges[kKept];
    std::size_t count = 0;
  };

  static Furthest Merge(const Furthest& a, const Furthest& b) {
    Furthest merged;
    std::size_t i = 0, j = 0;
    while (merged.count < kKept && (i < a.count || j < b.count)) {
      bool take_a = j >= b.count || (i < a.count && a.edges[i].first >= b.edges[j].first);
      const auto& edge = take_a ? a.edges[i++] : b.edges[j++];
      bool seen = false;
      for (std::size_t k = 0; k < merged.count; ++k) seen |= merged.edges[k].second == edge.second;
      if (!seen) merged.edges[merged.count++] = edge;
    }
    return merged;
  }

  std::vector<double> lefts_;
  std::vector<std::vector<Furthest>> levels_;  // level k: answers for 2^k lines in a row
};

// The right edge of each line's column: how far lines starting near it reach. On a page
// of one column whose lines are all short (a list of contacts) that says little, so the
// column is taken to end where the right margin mirrors the left one. On a page of two
// columns a heading across both must not move the left column's edge.
std::vector<double> ColumnRights(const std::vector<Line>& lines, double page_width) {
  double margin = page_width;
  for (const Line& line : lines) margin = std::min(margin, line.left);
  // A second column of running text: lines starting past the middle that reach the
  // right margin (table cells there are short).
  int full_right_lines = 0;
  for (const Line& line : lines)
    if (line.left >= page_width / 2 && line.right > page_width - margin - line.Height() * 3)
      ++full_right_lines;
  bool one_column = full_right_lines < 3;
  RightEdges edges(lines);
  std::vector<double> rights(lines.size(), 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double reach = lines[i].Height() * 3;
    rights[i] = edges.ColumnRight(lines[i].left - reach, lines[i].left + reach, !one_column);
    if (one_column && lines[i].rotation == 0) rights[i] = std::max(rights[i], page_width - margin);
  }
  return rights;
}

bool EndsWithHyphen(const std::string& text) {
  return !text.empty() &&
         (text.back() == '-' || text.ends_with("\u00AD") || text.ends_with("\u2010"));
}

class Reflow {
 public:
  Reflow(const std::vector<PdfWord>& words, double page_width)
      : lines_(GroupLines(words)), column_rights_(ColumnRights(lines_, page_width)) {}

  std::string Text() {
    std::string out;
    std::size_t first = 0;  // the current paragraph's first line
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      if (i > 0 && !StartsParagraph(i, first)) {
        if (out.ends_with("\u00AD"))
          out.resize(out.size() - 2);  // a soft hyphen only marks where the word was split
        else if (!EndsWithHyphen(out))
          out += ' ';
      } else {
        if (i > 0) out += '\r';
        first = i;
      }
      out += line.text;
    }
    if (!lines_.empty()) out += '\r';
    return out;
  }

 private:
  bool StartsParagraph(std::size_t i, std::size_t first) const {
    const Line& previous = lines_[i - 1];
    const Line& next = lines_[i];
    if (next.rotation != previous.rotation) return true;
    // The smaller line sets the scale: a gap after a heading is measured in body lines.
    double height = std::min(previous.Height(), next.Height());
    if (next.top <= previous.top) return true;  // another column or cell, back up the page
    double gap = next.top - previous.bottom;
    if (gap > height) return true;  // a blank line's worth
    // A word split at the line's end continues whatever the spacing or indent says.
    if (EndsWithHyphen(previous.text) && next.left <= previous.left + height) return false;
    if (gap > height * 0.45) return true;  // space before or after a paragraph
    double tolerance = height * 0.5;
    if (next.left > previous.left + tolerance) return true;  // a first-line indent
    // Further left than the line before starts anew, unless that was the indented first
    // line of its paragraph.
    if (next.left < previous.left - tolerance && i - 1 != first) return true;
    // Cells side by side make a table row; rows are kept apart.
    if (previous.text.find('\t') != std::string::npos) return true;
    // A line that stops short of its column, when the next line's first word would have
    // fitted, was ended on purpose.
    double column_right = column_rights_[i - 1];
    return column_right > 0 && previous.right + next.first_word_width + height * 0.5 < column_right;
  }

  std::vector<Line> lines_;
  std::vector<double> column_rights_;
};

}  // namespace

std::string ReflowPage(const std::vector<PdfWord>& words, double page_width) {
  return Reflow(words, page_width).Text();
}

}  // namespace quillomar
