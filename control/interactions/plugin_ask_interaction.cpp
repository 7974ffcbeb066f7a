#include "control/interactions/plugin_ask_interaction.h"

namespace tovix::control {

ParsedQuestion PluginAskInteraction::parsedQuestion() const {
  ParsedQuestion question{.question = payload.title, .header = payload.capabilityId.value_or(pluginId)};
  for (const auto& option : payload.options) question.options.push_back({option.label, option.description});
  return question;
}

}  // namespace tovix::control
