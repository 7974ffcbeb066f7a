#pragma once

#include <cstdint>
#include <string>

#include "apps/model/tovix_app_setting_schema.h"

namespace tovix::apps {

// A whole number of minutes from 1 to `maxMinutes`, as the built-in reminder
// apps declare their intervals and lengths.
inline TovixAppSettingSchema minutesSetting(std::string label, double defaultMinutes, double maxMinutes,
                                            std::int64_t displayOrder) {
  return {.type = TovixAppSettingType::number,
          .label = std::move(label),
          .defaultNumber = defaultMinutes,
          .minValue = 1,
          .maxValue = maxMinutes,
          .step = 1,
          .numberFormat = TovixAppNumberFormat::integer,
          .unit = "min",
          .displayOrder = displayOrder};
}

}  // namespace tovix::apps
