#include "apps/builtin/music_rhythm.h"

#include <algorithm>
#include <cmath>

namespace tovix::apps {
namespace {

constexpr double kNeutralTempo = 120;
constexpr double kSlowest = 0.85;
constexpr double kFastest = 1.25;

bool usable(double tempo) { return std::isfinite(tempo) && tempo > 0; }

}  // namespace

double normalizedTempoBPM(double tempoBPM) {
  if (!usable(tempoBPM)) return kNeutralTempo;
  const auto distance = [](double tempo) { return std::abs(tempo - kNeutralTempo); };
  const double doubled = tempoBPM * 2;
  const double closer = distance(doubled) <= distance(tempoBPM) ? doubled : tempoBPM;
  const double halved = tempoBPM / 2;
  return distance(halved) < distance(closer) ? halved : closer;
}

double rhythmMotionSpeed(double tempoBPM, std::optional<double> previousSpeed) {
  double target = 1.0;
  if (usable(tempoBPM)) {
    const double ratio = normalizedTempoBPM(tempoBPM) / kNeutralTempo;
    target = ratio <= kSlowest ? kSlowest : std::min(ratio, kFastest);
  }
  if (previousSpeed) target = *previousSpeed * 0.8 + target * 0.2;
  return std::clamp(target, kSlowest, kFastest);
}

}  // namespace tovix::apps
