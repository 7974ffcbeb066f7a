#pragma once

#include <QFont>
#include <QString>
#include <filesystem>
#include <map>
#include <string>

#include "ui/font.h"

namespace tovix::ui {

// The fonts the application ships, by face name, and the way from a view's
// Font to a QFont. A face that was never registered is looked up as a family
// by the system's font configuration, which falls back to the system font.
class FontLibrary {
 public:
  // Registers every .ttf and .otf file in `folder` under its file name without
  // the extension. A missing folder or an unreadable file registers nothing.
  // Needs a QGuiApplication. Returns how many faces were registered.
  int addFolder(const std::filesystem::path& folder);
  bool hasFace(const std::string& face) const { return faces_.contains(face); }

  // `tracking` adds that many pixels after every character; negative tightens.
  QFont font(const Font& font, double tracking = 0) const;

 private:
  struct Face {
    QString family;
    QString style;
  };
  std::map<std::string, Face, std::less<>> faces_;
};

}  // namespace tovix::ui
