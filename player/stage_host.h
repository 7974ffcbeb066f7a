#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/sequence_checker.h"
#include "player/stage_rect.h"

namespace tovix::player {

class StageLayer;

// A view that can show a player's stage. Main loop only.
class StageHost {
 public:
  virtual ~StageHost() = default;

  // The view's backing layer; null when it has none.
  virtual StageLayer* layer() = 0;
  // In points.
  virtual StageRect bounds() const = 0;
  virtual bool inWindow() const = 0;
  // The window's scale, else the screen's; none when neither is known.
  virtual std::optional<double> backingScale() const = 0;
};

// The views that may show one player, held weakly, in the order they came.
class StageHosts {
 public:
  // The last live host in a window, else the last live host, else none.
  std::shared_ptr<StageHost> current() const;
  // Drops `host` and every entry whose view is gone.
  void remove(const StageHost* host);
  void append(const std::shared_ptr<StageHost>& host) { entries_.push_back(host); }
  std::size_t count() const { return entries_.size(); }

 private:
  std::vector<std::weak_ptr<StageHost>> entries_;
  platform::SequenceChecker sequence_{"StageHosts"};
};

}  // namespace tovix::player
