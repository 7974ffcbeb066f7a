#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "agents/open_code_question.h"

namespace tovix::agents {

// The replies written on a held OpenCode interaction connection.

// OpenCode's words for a permission answer: allow this request, allow by the
// standing rule of its "always" patterns, or deny.
enum class OpenCodePermissionReply { once, always, reject };

// "once", "always", "reject".
std::string_view rawValue(OpenCodePermissionReply reply);

// "200 OK" with {"status":"answered","answers":[...]}: one list per question
// of the held request, in its order (OpenCodeQuestion::answerList).
std::string openCodeAnsweredReply(const std::vector<OpenCodeQuestion>& questions,
                                  const OpenCodeQuestion::AnswerTexts& answers);
// "200 OK" with {"status":"dismissed"}.
std::string openCodeDismissedReply();
// "200 OK" with {"status":"answered","reply":<word>}.
std::string openCodePermissionReply(OpenCodePermissionReply reply);
// "200 OK" with {"status":"superseded"}: the request ended without an answer
// from the user.
std::string openCodeSupersededReply();
// "409 Conflict" with {"status":"unavailable"}: a request this application
// does not serve.
std::string openCodeUnavailableReply();

}  // namespace tovix::agents
