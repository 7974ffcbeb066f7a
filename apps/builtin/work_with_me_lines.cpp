#include "apps/builtin/work_with_me_lines.h"

#include <array>
#include <cmath>
#include <cstdio>

#include <unicode/unistr.h>

#include "platform/user_characters.h"

namespace tovix::apps::work_with_me_lines {
namespace {

struct ActivityWords {
  std::string_view verb;
  std::string_view startWord;
  std::string_view icon;
};

constexpr std::array<ActivityWords, 8> kWords = {{
    {"writing", "write", "pencil"},
    {"editing", "edit", "pencil.line"},
    {"coding", "code", "chevron.left.forwardslash.chevron.right"},
    {"reading", "read", "book"},
    {"studying", "study", "graduationcap"},
    {"tidying up", "tidy up", "sparkles"},
    {"exercising", "move", "figure.run"},
    {"working", "get to it", "timer"},
}};

const ActivityWords& words(WorkActivity activity) { return kWords[static_cast<std::size_t>(activity)]; }

bool restLike(const WorkStep& step) { return step.kind == WorkStep::Kind::rest || !step.activity; }

}  // namespace

std::string capitalized(std::string_view text) {
  const std::string first = platform::firstCharacters(text, 1);
  std::string upper;
  icu::UnicodeString::fromUTF8(icu::StringPiece(first.data(), static_cast<int32_t>(first.size())))
      .toUpper()
      .toUTF8String(upper);
  return upper + std::string(text.substr(first.size()));
}

std::string verb(const WorkStep& step) {
  if (step.kind == WorkStep::Kind::rest) return "resting";
  if (!step.activity) return "working";
  return std::string(words(*step.activity).verb);
}

std::string_view statusIcon(const WorkStep& step) {
  if (step.kind == WorkStep::Kind::rest) return "cup.and.saucer.fill";
  if (!step.activity) return "timer";
  return words(*step.activity).icon;
}

std::string startLine(WorkActivity activity) { return "Let's " + std::string(words(activity).startWord) + "."; }

std::string transitionLine(const WorkStep& step) {
  if (restLike(step)) return "Break. Rest with me.";
  if (step.activity == WorkActivity::other) return "Back to it.";
  return "Back to " + verb(step) + ".";
}

std::string resumeLine(const WorkStep& step) {
  if (restLike(step)) return "Back to resting.";
  return "Back to " + verb(step) + ".";
}

std::string endLine(const WorkSession& session) {
  if (session.flow.plan == WorkPlan::classic) {
    const std::int64_t rounds = session.workStepCount();
    return "We did it. " + std::to_string(rounds) + (rounds == 1 ? " round" : " rounds") + " together.";
  }
  return "We did it. " + WorkFlow::durationText(totalMinutes(session.steps)) + " together.";
}

std::string finishedSummary(const WorkSession& session, std::string_view mascotName) {
  return "Done. " + WorkFlow::durationText(totalMinutes(session.steps)) + " with " + std::string(mascotName) + ".";
}

std::string statusTitle(const WorkStep& step, std::string_view mascotName) {
  const std::string title = capitalized(verb(step)) + " with " + std::string(mascotName);
  if (platform::characterCount(title) > 48) return capitalized(verb(step));
  return title;
}

std::string clockText(double seconds) {
  const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
  char text[32];
  if (whole < 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, (whole / 60) % 60, whole % 60);
  }
  return text;
}

}  // namespace tovix::apps::work_with_me_lines
