#include "apps/builtin/pim_personality_app.h"

#include <algorithm>
#include <limits>
#include <random>

#include "apps/builtin/companion_manifest.h"
#include "platform/json_dates.h"

namespace tovix::apps {
namespace {

constexpr const char* kMemoryKey = "personalityMemory";
constexpr const char* kPimListingId = "444f32f6-0a1a-47d4-bd56-34573eaf6514";
constexpr std::size_t kRecentKept = 3;
constexpr std::size_t kRecentAvoided = 2;
constexpr double kPulseSeconds = 30;

TovixAppManifest pimManifest() {
  auto manifest = companionManifest(PimPersonalitySystemApp::kId, "Pim Personality",
                                    "Choices, memory, rituals, and story beats for how Pim performs each intent.",
                                    "PimPersonalityRuntime", {"storage.local"},
                                    {"activity::cameBack", "time::hour", "time::calendarDayRollover"}, "2.1.0");
  manifest.timers["personality-tick"] = {.everyMinutes = 0.5};
  using L = TovixAppRequestLifetime;
  const std::vector<std::string> rest{"behavior::rest"};
  const struct {
    const char* input;
    L lifetime;
    const char* when;
    const char* guidance;
  } reactions[] = {
      {"behavior::ambient", L::held, "Daytime rest · calm low-attention variation",
       "Use Pim's authored low-attention ambient performance."},
      {"action::morningCoffeeRitual", L::pulse, "Morning ritual · cooldown and daily limit",
       "A complete grind, brew, and settle sequence."},
      {"action::eveningRitual", L::pulse, "Late evening · at most once daily", "A gentle wind-down sequence."},
      {"action::idleCoffeeSip", L::held, "Daytime rest · avoids recent repeats",
       "A calm sip that may remain for about a minute."},
      {"action::idleNightDoze", L::held, "Late-night rest · avoids recent repeats", "A sleepy held rest."},
      {"action::idleStretch", L::held, "Resting · selected through timing and memory", "A quiet stretch and recovery."},
      {"action::idlePaperFidget", L::held, "Resting · selected through timing and memory",
       "Small low-attention hand movement."},
      {"action::idleHandstand", L::held, "Daytime rest · playful surprise", "Short playful physical surprise."},
      {"action::papercraftGift", L::pulse, "Rare daytime story · at most once daily",
       "A once-per-day small story beat."},
      {"action::inkAccident", L::pulse, "Rare daytime story · at most once daily", "A once-per-day comic mishap."},
  };
  for (const auto& reaction : reactions) {
    manifest.reactions.push_back({reaction.input, reaction.lifetime, reaction.when, reaction.guidance, rest});
  }
  return manifest;
}

std::function<double()> systemRandom() {
  return [engine = std::make_shared<std::mt19937_64>(std::random_device{}())] {
    return std::uniform_real_distribution<double>(0, 1)(*engine);
  };
}

bool isBuiltInMascot(const mascot::MascotRuntimeSnapshot& mascot) {
  return mascot.listingId == kPimListingId || mascot.slug == "pim";
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The first item at which the weights walked so far reach total × r; nothing
// without a positive total. Negative weights count as none.
template <typename Item>
const Item* chooseByWeight(const std::vector<const Item*>& items, const std::function<double()>& random) {
  double total = 0;
  for (const Item* item : items) total += std::max(0.0, item->weight);
  if (items.empty() || total <= 0) return nullptr;
  double roll = total * random();
  for (const Item* item : items) {
    roll -= std::max(0.0, item->weight);
    if (roll <= 0) return item;
  }
  return items.back();
}

}  // namespace

PimPersonalitySystemApp::PimPersonalitySystemApp(Options options) : options_(std::move(options)) {
  if (!options_.random) options_.random = systemRandom();
}

control::AgentDisplayInfo PimPersonalitySystemApp::displayInfo() const {
  return companionDisplayInfo("Pim Personality", "sparkles");
}

const TovixAppManifest& PimPersonalitySystemApp::manifest() const {
  static const TovixAppManifest manifest = pimManifest();
  return manifest;
}

PimPersonalityMemory PimPersonalitySystemApp::memoryOf(const std::string& dayKey) const {
  const auto stored = context_->storage.readData(kMemoryKey);
  auto memory = stored ? PimPersonalityMemory::decode(*stored) : std::nullopt;
  if (memory && memory->dayKey == dayKey) return *memory;
  return {.dayKey = dayKey};
}

std::optional<mascot::MascotPerformanceDecision> PimPersonalitySystemApp::resolveMascotPerformance(
    const mascot::MascotPerformanceRequest& request) {
  sequence_.check();
  if (!context_ || !isBuiltInMascot(request.mascot)) return std::nullopt;
  const platform::Date now = options_.clock.now();
  const auto local = options_.calendar.localTime(now);
  const auto dayKey = std::to_string(local.year) + "-" + std::to_string(local.month) + "-" + std::to_string(local.day);
  auto memory = memoryOf(dayKey);
  const auto& supported = request.mascot.inputNames;
  const int minuteOfDay = local.hour * 60 + local.minute;

  std::vector<const PimPersonalityRule*> eligible;
  for (const auto& rule : pimPersonalityRules()) {
    if (isEligible(rule, request.requestedInput, supported, minuteOfDay, memory, now)) eligible.push_back(&rule);
  }
  const auto* rule = chooseByWeight(eligible, options_.random);
  if (!rule) return std::nullopt;

  std::vector<const PimPersonalityPerformance*> candidates;
  for (const auto& performance : rule->performances) {
    if (contains(supported, performance.input)) candidates.push_back(&performance);
  }
  const std::vector<std::string> avoided(memory.recent.end() - std::min(memory.recent.size(), kRecentAvoided),
                                         memory.recent.end());
  std::vector<const PimPersonalityPerformance*> fresh;
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(fresh),
               [&](const auto* performance) { return !contains(avoided, performance->input); });
  const auto* performance = chooseByWeight(fresh.empty() ? candidates : fresh, options_.random);
  if (!performance) return std::nullopt;

  auto& state = memory.rules[rule->id];
  if (state.count < std::numeric_limits<std::int64_t>::max()) ++state.count;
  state.lastAt = platform::formatIso8601(now);
  memory.recent.push_back(performance->input);
  if (memory.recent.size() > kRecentKept) memory.recent.erase(memory.recent.begin(), memory.recent.end() - kRecentKept);
  context_->storage.writeData(kMemoryKey, memory.encode());

  double duration = kPulseSeconds;
  if (const auto& range = performance->durationSeconds) {
    duration = range->lower + std::max(0.0, range->upper - range->lower) * options_.random();
  }
  return mascot::MascotPerformanceDecision{.input = performance->input,
                                           .selectionId = rule->id + "/" + performance->name(),
                                           .lifetime = performance->lifetime,
                                           .durationSeconds = duration};
}

bool PimPersonalitySystemApp::isEligible(const PimPersonalityRule& rule, const std::string& intent,
                                         const std::vector<std::string>& supported, int minuteOfDay,
                                         const PimPersonalityMemory& memory, platform::Date now) {
  if (!contains(rule.intents, intent)) return false;
  if (std::none_of(rule.performances.begin(), rule.performances.end(),
                   [&](const auto& performance) { return contains(supported, performance.input); })) {
    return false;
  }
  if (!rule.localTime.contains(minuteOfDay)) return false;
  const auto entry = memory.rules.find(rule.id);
  const auto* state = entry == memory.rules.end() ? nullptr : &entry->second;
  if (rule.maxPerDay && (state ? state->count >= *rule.maxPerDay : *rule.maxPerDay < 1)) return false;
  if (state && state->lastAt) {
    const auto lastAt = platform::parseIso8601(*state->lastAt);
    if (lastAt && now - *lastAt < rule.cooldownMinutes * 60) return false;
  }
  return options_.random() <= rule.chance;
}

}  // namespace tovix::apps
