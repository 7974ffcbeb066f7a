#include "app/url_log_redaction.h"

#include "app/url_components.h"

namespace tovix::app {

std::string sanitizedUrlForLog(std::string_view url) {
  if (const auto components = UrlComponents::parse(url)) {
    return components->withQueryValuesReplaced({"token", "state", "code"}, "[redacted]").text();
  }
  return UrlComponents::schemeOf(url).value_or("nil") + "://nil";
}

}  // namespace tovix::app
