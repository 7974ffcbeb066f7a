#include "apps/reminders/idle_input.h"

#include "platform/overloaded.h"

namespace tovix::apps {

bool isTruthy(const mascot::ConditionValue& value) {
  return std::visit(platform::Overloaded{[](bool flag) { return flag; }, [](double number) { return number != 0; }},
                    value);
}

}  // namespace tovix::apps
