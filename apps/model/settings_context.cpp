#include "apps/model/settings_context.h"

namespace tovix::apps {

const SettingsContext& SettingsContext::noop() {
  static const SettingsContext context{
      .schema = {},
      .boolValue = [](const std::string&) { return false; },
      .number = [](const std::string&) { return 0.0; },
      .string = [](const std::string&) { return std::string(); },
      .setBool = [](const std::string&, bool) {},
      .setNumber = [](const std::string&, double) {},
      .setString = [](const std::string&, const std::string&) {},
  };
  return context;
}

}  // namespace tovix::apps
