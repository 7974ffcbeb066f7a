#pragma once

#include <string>

namespace tovix::ui {

// The system clipboard's text, as text fields cut, copy and paste it. Text is
// UTF-8; what a clipboard hands back may still hold bytes that are not, and
// its readers replace them (see text_editing.h).
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The text on the clipboard; empty when it holds none.
  virtual std::string text() const = 0;
  virtual void setText(std::string text) = 0;
};

}  // namespace tovix::ui
