#include "ui/qt/font_library.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <cmath>

namespace tovix::ui {

namespace {

QFont::Weight qtWeight(FontWeight weight) {
  switch (weight) {
    case FontWeight::ultraLight:
      return QFont::Thin;
    case FontWeight::thin:
      return QFont::ExtraLight;
    case FontWeight::light:
      return QFont::Light;
    case FontWeight::regular:
      return QFont::Normal;
    case FontWeight::medium:
      return QFont::Medium;
    case FontWeight::semibold:
      return QFont::DemiBold;
    case FontWeight::bold:
      return QFont::Bold;
    case FontWeight::heavy:
      return QFont::ExtraBold;
    case FontWeight::black:
      return QFont::Black;
  }
  return QFont::Normal;
}

}  // namespace

int FontLibrary::addFolder(const std::filesystem::path& folder) {
  std::error_code error;
  int added = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto extension = entry.path().extension();
    if (extension != ".ttf" && extension != ".otf") continue;
    const QString file = QString::fromStdString(entry.path().string());
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) continue;
    // The style comes from the file itself, since several files may share a family.
    const QRawFont raw(file, 12);
    faces_[entry.path().stem().string()] = Face{families.front(), raw.isValid() ? raw.styleName() : QString()};
    ++added;
  }
  return added;
}

QFont FontLibrary::font(const Font& font, double tracking) const {
  QFont result;
  if (auto face = faces_.find(font.family); face != faces_.end()) {
    result.setFamily(face->second.family);
    if (!face->second.style.isEmpty()) result.setStyleName(face->second.style);
  } else {
    if (!font.family.empty()) result.setFamily(QString::fromStdString(font.family));
    result.setWeight(qtWeight(font.weight));
  }
  // Layout works in device-independent pixels; Qt takes whole pixel sizes.
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size))));
  if (tracking != 0) result.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return result;
}

}  // namespace tovix::ui
