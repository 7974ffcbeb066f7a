#include "ui/qt/display_list_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <variant>

#include "ui/symbol_icons.h"

namespace tovix::ui {

namespace {

QColor qtColor(Color c) { return QColor::fromRgbF(c.red, c.green, c.blue, c.opacity); }

QPointF qtPoint(Point p) { return {p.x, p.y}; }

QPainterPath qtPath(const Path& path) {
  QPainterPath result;
  for (const Path::Element& e : path.elements) {
    switch (e.verb) {
      case Path::Verb::move:
        result.moveTo(qtPoint(e.points[0]));
        break;
      case Path::Verb::line:
        result.lineTo(qtPoint(e.points[0]));
        break;
      case Path::Verb::cubic:
        result.cubicTo(qtPoint(e.points[0]), qtPoint(e.points[1]), qtPoint(e.points[2]));
        break;
      case Path::Verb::close:
        result.closeSubpath();
        break;
    }
  }
  return result;
}

// A cheap blur: down-scaling and scaling back smooths over about `radius` pixels.
QImage blurred(const QImage& image, double radius) {
  if (radius < 1) return image;
  const double factor = std::max(1.0, radius / 2);
  const QSize small(std::max(1, static_cast<int>(image.width() / factor)),
                    std::max(1, static_cast<int>(image.height() / factor)));
  QImage result = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  result.setDevicePixelRatio(image.devicePixelRatio());
  return result;
}

// `image` in `color` wherever it is drawn, as opaque as it is there.
QImage tinted(QImage image, Color color) {
  QPainter tint(&image);
  tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
  tint.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), qtColor(color));
  return image;
}

// Recolours the premultiplied pixels of `image` in place.
void filter(QImage& image, const draw::PushFilter& f) {
  const double amount = std::clamp(f.grayscale, 0.0, 1.0);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha == 0) continue;
      double r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
      if (f.invert) {
        // Premultiplied, the inverse of colour c at alpha a is (1 - c) * a.
        r = alpha - r;
        g = alpha - g;
        b = alpha - b;
      }
      const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      const auto grey = [&](double c) { return static_cast<int>(std::lround(c + (luminance - c) * amount)); };
      line[x] = qRgba(grey(r), grey(g), grey(b), alpha);
    }
  }
}

// A shadow or filter group draws into a layer of its own, which is composited
// with its effect when the group ends.
struct Layer {
  std::variant<draw::PushShadow, draw::PushFilter> effect;
  QImage image;
  std::unique_ptr<QPainter> painter;
};

class Execution {
 public:
  Execution(QPainter& base, const FontLibrary& fonts, const ImageLibrary& images)
      : fonts_(fonts), images_(images), painters_{&base} {
    base.setRenderHint(QPainter::Antialiasing);
    base.setRenderHint(QPainter::TextAntialiasing);
  }

  void operator()(const draw::Fill& c) { current().fillPath(qtPath(c.path), qtColor(c.color)); }

  void operator()(const draw::Stroke& c) {
    QPainter& p = current();
    p.save();
    QPen pen(qtColor(c.color), c.lineWidth);
    // Sharp corners keep their points, up to a mitre ten line widths long from
    // the inner corner to the tip (Qt counts half that, from the line's middle).
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(5);
    const QPainterPath path = qtPath(c.path);
    if (!c.trim.whole() && !trimmed(pen, c.trim, path.length())) {
      p.restore();
      return;
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
  }

  void operator()(const draw::TextRun& c) {
    QPainter& p = current();
    const QFont font = fonts_.font(c.font, c.tracking);
    const QFontMetricsF metrics(font);
    p.save();
    p.setFont(font);
    p.setPen(qtColor(c.color));
    const double baseline = c.origin.y + (c.lineHeight - metrics.height()) / 2 + metrics.ascent();
    p.drawText(QPointF(c.origin.x, baseline), QString::fromStdString(c.text));
    p.restore();
  }

  void operator()(const draw::Named& c) {
    QPainter& p = current();
    p.save();
    if (drawSymbolIcon(p, c) || drawImage(p, c)) {
      p.restore();
      return;
    }
    p.setPen(QPen(qtColor(c.color.withOpacity(c.color.opacity * 0.4)), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(c.rect.x + 0.5, c.rect.y + 0.5, c.rect.width - 1, c.rect.height - 1), 2, 2);
    p.restore();
  }

  void operator()(const draw::Bitmap& c) {
    const ui::Bitmap& b = c.bitmap;
    // Wraps the pixels where they lie: the image lives only while it is drawn.
    const QImage image(b.pixels, b.width, b.height, static_cast<qsizetype>(b.stride),
                       QImage::Format_RGBA8888_Premultiplied);
    QPainter& p = current();
    p.save();
    drawFitted(p, image, c.rect);
    p.restore();
  }

  void operator()(const draw::PushOpacity& c) { open().setOpacity(current().opacity() * c.value); }

  void operator()(const draw::PushClip& c) { open().setClipPath(qtPath(c.path), Qt::IntersectClip); }

  void operator()(const draw::PushScale& c) {
    QPainter& p = open();
    p.translate(qtPoint(c.anchor));
    p.scale(c.x, c.y);
    p.translate(-qtPoint(c.anchor));
  }

  void operator()(const draw::PushRotation& c) {
    QPainter& p = open();
    p.translate(qtPoint(c.anchor));
    p.rotate(c.radians * 180 / std::numbers::pi);
    p.translate(-qtPoint(c.anchor));
  }

  void operator()(const draw::PushShadow& c) { openLayer(c); }

  void operator()(const draw::PushFilter& c) {
    if (c.grayscale <= 0 && !c.invert) {
      open();  // changes no colour: no layer needed
      return;
    }
    openLayer(c);
  }

  void operator()(const draw::Pop&) {
    if (groups_.empty()) return;  // an unbalanced list: nothing to close
    std::unique_ptr<Layer> layer = std::move(groups_.back());
    groups_.pop_back();
    painters_.pop_back();
    if (layer) {
      composite(*layer);
    } else {
      current().restore();
    }
  }

  // Closes groups a list left open.
  void finish() {
    while (!groups_.empty()) (*this)(draw::Pop{});
  }

 private:
  QPainter& current() { return *painters_.back(); }

  // Draws a symbol as its icon from the icon font; false when it has no icon
  // or the font is not installed.
  bool drawImage(QPainter& p, const draw::Named& c) const {
    const QImage* image = c.symbol ? nullptr : images_.find(c.name);
    if (!image) return false;
    drawFitted(p, *image, c.rect);
    return true;
  }

  // Draws `image` as large as fits in `rect` with its aspect ratio kept, centred.
  static void drawFitted(QPainter& p, const QImage& image, const Rect& rect) {
    const QSizeF fitted = image.size().toSizeF().scaled(QSizeF(rect.width, rect.height), Qt::KeepAspectRatio);
    const QRectF target(rect.x + (rect.width - fitted.width()) / 2, rect.y + (rect.height - fitted.height()) / 2,
                        fitted.width(), fitted.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
  }

  static bool drawSymbolIcon(QPainter& p, const draw::Named& c) {
    static const QString family = QStringLiteral("Material Icons");
    static const bool installed = QFontDatabase::hasFamily(family);
    const auto icon = c.symbol ? materialIconFor(c.name) : std::nullopt;
    if (!icon || !installed) return false;
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(c.font.size))));
    p.setFont(font);
    p.setPen(qtColor(c.color));
    p.drawText(QRectF(c.rect.x, c.rect.y, c.rect.width, c.rect.height), Qt::AlignCenter,
               QString::fromUtf8(icon->data(), static_cast<qsizetype>(icon->size())));
    return true;
  }

  // Limits the pen to the trim's stretch of a path `length` long with a dash
  // as long as the stretch and a gap as long as the rest; false when nothing is left.
  static bool trimmed(QPen& pen, const StrokeTrim& trim, double length) {
    const double span = std::min(trim.to - trim.from, 1.0) * length;
    if (span <= 0 || pen.widthF() <= 0) return false;
    pen.setCapStyle(trim.cap == LineCap::round ? Qt::RoundCap : Qt::FlatCap);
    if (span >= length) return true;
    // Dash lengths count in line widths.
    const double width = pen.widthF();
    const double start = (trim.from - std::floor(trim.from)) * length;
    pen.setDashPattern({span / width, (length - span) / width});
    pen.setDashOffset((length - start) / width);
    return true;
  }

  QPainter& open() {
    current().save();
    groups_.push_back(nullptr);
    painters_.push_back(painters_.back());
    return current();
  }

  // Draws what follows on a clear layer the size of the device, until the group's Pop.
  void openLayer(std::variant<draw::PushShadow, draw::PushFilter> effect) {
    QPainter& outer = current();
    const double ratio = outer.device()->devicePixelRatioF();
    QImage image(static_cast<int>(std::ceil(outer.device()->width() * ratio)),
                 static_cast<int>(std::ceil(outer.device()->height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    auto layer = std::make_unique<Layer>(Layer{effect, std::move(image), nullptr});
    layer->painter = std::make_unique<QPainter>(&layer->image);
    layer->painter->setRenderHints(outer.renderHints());
    layer->painter->setTransform(outer.transform());
    painters_.push_back(layer->painter.get());
    groups_.push_back(std::move(layer));
  }

  void composite(Layer& layer) {
    layer.painter->end();
    QPainter& p = current();
    p.save();
    p.resetTransform();
    if (const auto* shadow = std::get_if<draw::PushShadow>(&layer.effect)) {
      p.drawImage(QPointF(shadow->x, shadow->y),
                  blurred(tinted(layer.image, shadow->color), shadow->radius * layer.image.devicePixelRatio()));
    } else {
      filter(layer.image, std::get<draw::PushFilter>(layer.effect));
    }
    p.drawImage(QPointF(0, 0), layer.image);
    p.restore();
  }

  const FontLibrary& fonts_;
  const ImageLibrary& images_;
  std::vector<QPainter*> painters_;
  // One entry per open group: its layer, or null for a group kept with save() and restore().
  std::vector<std::unique_ptr<Layer>> groups_;
};

}  // namespace

void DisplayListPainter::paint(QPainter& painter, const DisplayList& list) const {
  painter.save();
  Execution execution(painter, fonts_, images_);
  for (const DrawCommand& command : list.commands) std::visit(execution, command);
  execution.finish();
  painter.restore();
}

}  // namespace tovix::ui
