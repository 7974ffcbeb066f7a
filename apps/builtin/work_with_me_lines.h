#pragma once

#include <string>
#include <string_view>

#include "apps/workwithme/work_session.h"

namespace tovix::apps::work_with_me_lines {

// "writing", "tidying up", "working" for other or no activity, "resting" for a rest step.
std::string verb(const WorkStep& step);
// The status HUD's symbol of a step.
std::string_view statusIcon(const WorkStep& step);
// "Let's tidy up."
std::string startLine(WorkActivity activity);
std::string transitionLine(const WorkStep& step);
std::string resumeLine(const WorkStep& step);
std::string endLine(const WorkSession& session);
inline constexpr std::string_view kStopLine = "Stopped. Good work.";
// "Done. 1 h 55 min with Pim."
std::string finishedSummary(const WorkSession& session, std::string_view mascotName);
// "Coding with Pim", or the verb alone past 48 characters.
std::string statusTitle(const WorkStep& step, std::string_view mascotName);
// "1:05", "1:02:05": whole seconds, rounded down.
std::string clockText(double seconds);
// The text with its first character upper-cased.
std::string capitalized(std::string_view text);

}  // namespace tovix::apps::work_with_me_lines
