#pragma once

#include <string>

#include "ui/clipboard.h"

namespace tovix::ui::testing {

// A clipboard that keeps its text in memory, for tests.
class InMemoryClipboard : public Clipboard {
 public:
  InMemoryClipboard() = default;
  explicit InMemoryClipboard(std::string text) : text_(std::move(text)) {}

  std::string text() const override { return text_; }
  void setText(std::string text) override {
    text_ = std::move(text);
    ++writes_;
  }

  // How often setText ran.
  int writes() const { return writes_; }

 private:
  std::string text_;
  int writes_ = 0;
};

}  // namespace tovix::ui::testing
