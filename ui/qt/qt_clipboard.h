#pragma once

#include "ui/clipboard.h"

namespace tovix::ui {

// The application's system clipboard (QGuiApplication::clipboard()), its
// plain text only. Needs the QGuiApplication to exist whenever it is used.
class QtClipboard : public Clipboard {
 public:
  std::string text() const override;
  void setText(std::string text) override;
};

}  // namespace tovix::ui
