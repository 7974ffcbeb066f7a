#include "dashboard/kit/window_press_repeat.h"

namespace tovix::dashboard {

void WindowPressRepeat::begin(std::function<void()> action, std::function<bool()> isEnabled) {
  end();
  action_ = std::move(action);
  isEnabled_ = std::move(isEnabled);
  if (!isEnabled_()) return;
  action_();
  timer_ = loop_.postAfter(delay_, [this] {
    tick();
    if (!timer_.isCancelled()) timer_ = loop_.repeat(interval_, [this] { tick(); });
  });
}

void WindowPressRepeat::end() { timer_.cancel(); }

void WindowPressRepeat::tick() {
  if (!isEnabled_()) {
    end();
    return;
  }
  action_();
}

}  // namespace tovix::dashboard
