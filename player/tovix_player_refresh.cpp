// Renewal of the delivery's signed links before they expire.
#include <exception>

#include "player/tovix_player.h"

namespace tovix::player {

namespace {

constexpr double kRetrySeconds = 30;

std::string describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

void TovixPlayer::setGetDelivery(GetDelivery getDelivery) {
  sequence_.check();
  getDelivery_ = std::move(getDelivery);
  scheduleRefresh();
}

void TovixPlayer::scheduleRefresh() {
  if (refreshTimer_) std::exchange(refreshTimer_, std::nullopt)->cancel();
  if (!getDelivery_ || destroyed_ || !delivery_ || !delivery_->expiresAt) return;
  const double remaining = *delivery_->expiresAt - parts_.host.date();
  const double delay = remaining > 600 ? remaining - 300 : std::max(remaining * 0.5, 0.0);
  refreshIn(delay);
}

void TovixPlayer::refreshIn(double seconds) {
  if (refreshTimer_) std::exchange(refreshTimer_, std::nullopt)->cancel();
  refreshTimer_.emplace(parts_.host.at(parts_.host.date() + seconds, weakly([](TovixPlayer& player) {
    player.refresh();
  })));
}

void TovixPlayer::refresh() {
  sequence_.check();
  if (refreshTimer_) std::exchange(refreshTimer_, std::nullopt)->cancel();
  const GetDelivery getDelivery = getDelivery_;
  if (!getDelivery) return;
  getDelivery(weakly([](TovixPlayer& player, platform::Outcome<std::string> answer) {
    player.answerRefresh(std::move(answer));
  }));
}

void TovixPlayer::answerRefresh(platform::Outcome<std::string> answer) {
  if (answer.failed()) {
    emit(ErrorEvent{"refresh_failed", describe(answer.error())});
    refreshIn(kRetrySeconds);
    return;
  }
  const std::optional<platform::Date> before = delivery_ ? delivery_->expiresAt : std::nullopt;
  if (!updateDelivery(answer.take())) {
    refreshIn(kRetrySeconds);
    return;
  }
  const std::optional<platform::Date> after = delivery_ ? delivery_->expiresAt : std::nullopt;
  if (before && after && *after <= *before) refreshIn(kRetrySeconds);
}

bool TovixPlayer::updateDelivery(std::string_view bytes) {
  sequence_.check();
  if (destroyed_ || !delivery_) return false;
  std::optional<Delivery> renewed;
  try {
    renewed.emplace(bytes, LinkTrust::delivered());
  } catch (const std::exception& failure) {
    emit(ErrorEvent{"refresh_failed", failure.what()});
    return false;
  }
  if (!delivery_->sameRelease(*renewed)) {
    emit(ErrorEvent{"refresh_mismatch", "getDelivery returned another release"});
    return false;
  }
  delivery_->takeLinks(*renewed);
  scheduleRefresh();
  for (const std::string& edge : std::set<std::string>(failed_)) preload(edge);
  return true;
}

}  // namespace tovix::player
