#include "player/testing/fake_stage.h"

#include <utility>

namespace tovix::player::testing {

namespace {

std::string rateText(double rate) {
  std::string text = std::to_string(rate);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void FakeVideoSlot::load(const std::filesystem::path& file, Ready ready) {
  note("load " + file.filename().string());
  file_ = file;
  ready_ = std::move(ready);
}

void FakeVideoSlot::play(double rate) { note("play " + rateText(rate)); }

void FakeVideoSlot::restart(double rate) { note("restart " + rateText(rate)); }

void FakeVideoSlot::pause() { note("pause"); }

bool FakeVideoSlot::answerLoad(bool ok) {
  if (!ready_) return false;
  std::exchange(ready_, nullptr)(ok);
  return true;
}

}  // namespace tovix::player::testing
