#pragma once

#include <optional>

namespace tovix::apps {

// Of T, 2T and T/2 the one closest to 120 beats per minute, ties going to the
// larger; 120 for a tempo that is not a positive finite number.
double normalizedTempoBPM(double tempoBPM);

// The motion speed for a tempo, eased from the previous speed when there is
// one, always within 0.85...1.25; 1.0 is the target without a usable tempo.
double rhythmMotionSpeed(double tempoBPM, std::optional<double> previousSpeed);

}  // namespace tovix::apps
