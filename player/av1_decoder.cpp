#include "player/av1_decoder.h"

#include <algorithm>

#include "player/av1_error.h"
#include "player/software_av1.h"

namespace tovix::player {

std::unique_ptr<AV1Decoder> AV1Decoder::make(std::shared_ptr<const AV1Clip> clip, platform::WorkQueue& pool) {
  auto backend = SoftwareAV1::make();
  if (!backend) return nullptr;
  return std::make_unique<AV1Decoder>(std::move(clip), std::move(backend), pool);
}

AV1Decoder::AV1Decoder(std::shared_ptr<const AV1Clip> clip, std::unique_ptr<AV1Backend> backend,
                       platform::WorkQueue& pool)
    : state_(std::make_shared<State>()), queue_("ai.tovix.player.av1", pool) {
  state_->clip = std::move(clip);
  state_->backend = std::move(backend);
}

AV1Decoder::~AV1Decoder() = default;

void AV1Decoder::want(std::size_t index) {
  {
    std::lock_guard lock(state_->mutex);
    const auto last = static_cast<std::ptrdiff_t>(state_->clip->frames.size()) - 1;
    state_->wanted = std::max(state_->wanted, std::min(static_cast<std::ptrdiff_t>(index), last));
  }
  queue_.post([state = state_] { pump(*state); });
}

std::optional<std::pair<std::size_t, DecodedFrame>> AV1Decoder::take(std::size_t target, std::ptrdiff_t last) {
  std::lock_guard lock(state_->mutex);
  auto& frames = state_->frames;
  auto best = frames.upper_bound(target);
  if (best == frames.begin()) return std::nullopt;
  --best;
  if (static_cast<std::ptrdiff_t>(best->first) <= last) return std::nullopt;
  std::pair<std::size_t, DecodedFrame> result{best->first, std::move(best->second)};
  frames.erase(frames.begin(), std::next(best));
  return result;
}

void AV1Decoder::reset() {
  {
    std::lock_guard lock(state_->mutex);
    ++state_->generation;
    state_->frames.clear();
    state_->next = 0;
    state_->wanted = -1;
  }
  queue_.post([state = state_] { state->backend->flush(); });
}

bool AV1Decoder::hasFailed() const {
  std::lock_guard lock(state_->mutex);
  return state_->failed;
}

void AV1Decoder::pump(State& state) {
  std::unique_lock lock(state.mutex);
  const std::uint64_t generation = state.generation;
  while (!state.failed && static_cast<std::ptrdiff_t>(state.next) <= state.wanted) {
    const std::size_t index = state.next;
    lock.unlock();
    std::optional<DecodedFrame> frame;
    try {
      frame = state.backend->decode(state.clip->frames[index], state.clip->format);
    } catch (const AV1Exception&) {
      lock.lock();
      if (state.generation == generation) state.failed = true;
      return;
    }
    lock.lock();
    if (state.generation != generation) return;
    if (frame) state.frames[index] = std::move(*frame);
    state.next = index + 1;
  }
}

}  // namespace tovix::player
