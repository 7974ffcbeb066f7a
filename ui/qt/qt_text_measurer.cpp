#include "ui/qt/qt_text_measurer.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace tovix::ui {

namespace {

// Wide enough for any line that does not wrap.
constexpr double unbounded = 1e6;

QString withoutTrailingSpace(QString line) {
  while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  return line;
}

Qt::TextElideMode elideMode(TruncationMode mode) {
  switch (mode) {
    case TruncationMode::head:
      return Qt::ElideLeft;
    case TruncationMode::middle:
      return Qt::ElideMiddle;
    case TruncationMode::tail:
      break;
  }
  return Qt::ElideRight;
}

struct Span {
  int start;
  int length;
};

std::vector<Span> breakLines(const QString& text, const QFont& font, std::optional<double> maxWidth) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(maxWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  std::vector<Span> spans;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(maxWidth.value_or(unbounded));
    spans.push_back({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  if (spans.empty()) spans.push_back({0, 0});
  return spans;
}

}  // namespace

TextLayout QtTextMeasurer::measure(const TextRequest& request) const {
  const QFont font = fonts_.font(request.font, request.tracking);
  const QFontMetricsF metrics(font);
  QString text = QString::fromUtf8(request.text.data(), static_cast<qsizetype>(request.text.size()));
  text.replace(QChar('\n'), QChar::LineSeparator);
  const std::vector<Span> spans = breakLines(text, font, request.maxWidth);

  std::size_t shown = spans.size();
  if (request.maxLines) shown = std::min(shown, static_cast<std::size_t>(std::max(1, *request.maxLines)));
  std::vector<QString> lines;
  for (std::size_t i = 0; i < shown; ++i)
    lines.push_back(withoutTrailingSpace(text.mid(spans[i].start, spans[i].length)));

  TextLayout layout;
  if (shown < spans.size()) {
    // The last shown line takes everything that did not fit, cut to its width.
    double room = request.maxWidth.value_or(metrics.horizontalAdvance(lines.back()));
    QString rest = text.mid(spans[shown - 1].start);
    rest.replace(QChar::LineSeparator, QChar(' '));
    lines.back() = metrics.elidedText(rest, elideMode(request.truncation), room);
    layout.truncated = true;
  }
  for (const QString& line : lines) {
    double width = metrics.horizontalAdvance(line);
    layout.lines.push_back({line.toStdString(), width});
    layout.size.width = std::max(layout.size.width, width);
  }
  layout.size.height = static_cast<double>(lines.size()) * metrics.lineSpacing();
  return layout;
}

Size QtTextMeasurer::measureSymbol(std::string_view, const Font& font) const { return {font.size, font.size}; }

}  // namespace tovix::ui
