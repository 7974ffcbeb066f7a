#pragma once

#include <string>
#include <string_view>

namespace tovix::app {

// The text written to the console for `url`: the values of the query items
// "token", "state" and "code" become "[redacted]". A URL that does not parse
// is written as its scheme and "://nil" only, as nothing else of it can be
// told apart from a credential.
std::string sanitizedUrlForLog(std::string_view url);

}  // namespace tovix::app
