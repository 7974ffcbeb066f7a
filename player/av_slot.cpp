#include "player/av_slot.h"

namespace tovix::player {

void AVSlot::load(const std::filesystem::path& file, Ready ready) {
  sequence_.check();
  if (file_ == file) {
    ready_ = std::move(ready);
    return;
  }
  unload();
  file_ = file;
  ready_ = std::move(ready);
  main_.post([this, entry = lifetime_.entry(), id = loadID_] {
    if (entry.enter()) finishLoad(id);
  });
}

void AVSlot::finishLoad(std::uint64_t id) {
  if (id != loadID_) return;
  auto ready = std::exchange(ready_, nullptr);
  unload();
  if (ready) ready(false);
}

void AVSlot::unload() {
  sequence_.check();
  file_.reset();
  ready_ = nullptr;
  ++loadID_;
}

}  // namespace tovix::player
