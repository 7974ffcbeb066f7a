#include "app/url_log_redaction.h"

#include "platform/url_components.h"

namespace tovix::app {

std::string sanitizedUrlForLog(std::string_view url) {
  if (const auto components = platform::UrlComponents::parse(url)) {
    return components->withQueryValuesReplaced({"token", "state", "code"}, "[redacted]").text();
  }
  return platform::UrlComponents::schemeOf(url).value_or("nil") + "://nil";
}

}  // namespace tovix::app
