#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::agents {

// What is missing before an agent can be connected, with one button.
struct AgentPrefaceModel {
  std::string title;
  std::string text;
  std::string actionTitle;
  std::function<void()> perform;
};

// The notice of an AgentPrefaceModel; its button performs the model's action.
struct AgentPrefaceView {
  AgentPrefaceModel model;

  ui::View view() const;
};

}  // namespace tovix::agents
