#include "platform/http_client_request.h"

#include <algorithm>
#include <cctype>

namespace tovix::platform {

namespace {
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void HttpClientRequest::setHeader(std::string_view name, std::string value) {
  std::erase_if(headers, [&](const auto& header) { return sameName(header.first, name); });
  headers.emplace_back(std::string(name), std::move(value));
}

const std::string* HttpClientRequest::header(std::string_view name) const {
  const auto found =
      std::find_if(headers.begin(), headers.end(), [&](const auto& header) { return sameName(header.first, name); });
  return found == headers.end() ? nullptr : &found->second;
}

}  // namespace tovix::platform
