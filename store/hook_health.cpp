#include "store/hook_health.h"

#include "platform/log.h"

namespace tovix::store {

namespace {

struct FailureWords {
  const char* alert;
  const char* line;
};

// Claude Code's entry stands for the whole launch re-sync of the hooks files.
FailureWords wordsFor(agents::AgentSource source) {
  switch (source) {
    case agents::AgentSource::kimiCode:
      return {"Tovix couldn't refresh Kimi Code hooks: ", "Kimi hook refresh failed: "};
    case agents::AgentSource::grokBuild:
      return {"Tovix couldn't refresh Grok Build hooks: ", "Grok hook refresh failed: "};
    case agents::AgentSource::openCode:
      return {"Tovix couldn't refresh the OpenCode plugin: ", "OpenCode plugin refresh failed: "};
    default:
      return {"tovix couldn't install its hooks: ", "syncLaunchHooks failed: "};
  }
}

}  // namespace

void HookHealth::recordLaunch(const Failures& failures) {
  sequence_.check();
  lastError_.reset();
  for (const auto& failure : failures) {
    const auto words = wordsFor(failure.source);
    lastError_ = failure.message;
    alerts_[failure.source] = {failure.source, words.alert + failure.message};
    platform::consoleLine(words.line + failure.message);
  }
  changed_.emit();
}

void HookHealth::clearHookHealthAlert(agents::AgentSource source) {
  sequence_.check();
  alerts_.erase(source);
  changed_.emit();
}

}  // namespace tovix::store
