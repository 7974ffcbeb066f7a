#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/view.h"

namespace tovix::dashboard {

// A label and its value; with an action, the value is a link that runs it.
struct WindowFact {
  std::string label;
  std::string value;
  std::function<void()> action;

  const std::string& id() const { return label; }
};

// A strip of facts under a hairline, 28 points apart on one line.
struct WindowFacts {
  std::vector<WindowFact> facts;

  ui::View view() const;
};

}  // namespace tovix::dashboard
