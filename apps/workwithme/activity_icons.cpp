#include "apps/workwithme/activity_icons.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "account/desktop_request_authentication.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/service_origin.h"
#include "platform/text.h"
#include "platform/user_characters.h"
#include "platform/uuid.h"

namespace tovix::apps {
namespace {

constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kFileNameDigits = 24;
constexpr std::size_t kMaxArtBytes = 8 * 1024 * 1024;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::lowercasedForMatching(text.substr(0, prefix.size())) == prefix;
}

// Only https downloads, with a host and nothing that is not printable ASCII.
bool isDownloadUrl(std::string_view url) {
  const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  return printable && startsWithIgnoringCase(url, "https://") && url.size() > 8 && url[8] != '/';
}

}  // namespace

std::shared_ptr<ActivityIcons> ActivityIcons::create(Dependencies dependencies) {
  return std::shared_ptr<ActivityIcons>(new ActivityIcons(std::move(dependencies)));
}

ActivityIcons::ActivityIcons(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::optional<std::string> ActivityIcons::key(std::string_view word) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  std::string normalized;
  const std::string valid = platform::validUtf8(word);
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(valid);
  if (U_SUCCESS(status)) {
    nfkc->normalize(source, status).toUTF8String(normalized);
  } else {
    normalized = valid;
  }
  // Split at white space (by code point), join with single spaces.
  std::string joined;
  bool pendingSpace = false;
  for (std::size_t i = 0; i < normalized.size();) {
    const std::size_t length =
        std::max<std::size_t>(platform::utf8SequenceLength(std::string_view(normalized).substr(i)), 1);
    const icu::UnicodeString scalar = icu::UnicodeString::fromUTF8(std::string_view(normalized).substr(i, length));
    if (platform::isWhitespaceOrNewline(static_cast<char32_t>(scalar.char32At(0)))) {
      pendingSpace = !joined.empty();
    } else {
      if (pendingSpace) joined += ' ';
      pendingSpace = false;
      joined.append(normalized, i, length);
    }
    i += length;
  }
  std::string lower;
  icu::UnicodeString::fromUTF8(joined).toLower(icu::Locale::getRoot()).toUTF8String(lower);
  const std::string cut = platform::firstCharacters(lower, kKeyLength);
  const std::string_view trimmed = platform::trimWhitespaceAndNewlines(cut);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::string ActivityIcons::fileName(const std::string& key) {
  return platform::sha256Hex(key).substr(0, kFileNameDigits) + ".png";
}

std::optional<std::filesystem::path> ActivityIcons::file(std::string_view word) const {
  sequence_.check();
  const auto k = key(word);
  if (!k) return std::nullopt;
  const auto found = files_.find(*k);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

std::optional<platform::HttpClientRequest> ActivityIcons::serverRequest(const std::string& word) const {
  if (!deps_.serviceOrigin || !platform::isServiceOrigin(*deps_.serviceOrigin)) return std::nullopt;
  const auto signedIn = deps_.signedIn ? deps_.signedIn() : std::nullopt;
  if (!signedIn) return std::nullopt;
  platform::HttpClientRequest request;
  request.method = "POST";
  request.url = *deps_.serviceOrigin + kServicePath;
  account::DesktopRequestAuthentication::apply(request, signedIn->credential, signedIn->deviceId, deps_.appDefaults);
  request.setHeader("Content-Type", "application/json");
  request.body = platform::compactText(nlohmann::json{{"word", platform::validUtf8(word)}});
  request.timeoutSeconds = kServiceTimeoutSeconds;
  return request;
}

void ActivityIcons::load(const std::string& word) {
  sequence_.check();
  const auto k = key(word);
  if (!k || files_.contains(*k) || givenUp_.contains(*k) || loading_.contains(*k)) return;
  const std::filesystem::path art = deps_.directory / fileName(*k);
  std::error_code error;
  if (std::filesystem::is_regular_file(art, error)) {
    files_[*k] = art;
    filesChanged.emit();
    return;
  }
  if (!deps_.serviceOrigin || !platform::isServiceOrigin(*deps_.serviceOrigin)) {
    // A setting the user can mend: say so once, and make no request.
    if (!std::exchange(reportedMissingOrigin_, true)) {
      platform::consoleLine("activity icons are off: the web service's address is not set or not https");
    }
    return;
  }
  loading_.insert(*k);
  attempt(*k, word, 1);
}

void ActivityIcons::attempt(const std::string& key, const std::string& word, int number) {
  const auto request = serverRequest(word);
  if (!request) {
    finish(key);
    return;
  }
  deps_.background.post([this, inside = backgroundGate_.entry(), entry = lifetime_.entry(), request = *request, key,
                         word, number] {
    const auto pass = inside.enter();
    if (!pass) return;
    const Reply reply = answer(request);
    std::optional<bool> saved;
    if (reply.answer == Answer::ready) saved = save(reply.url, deps_.directory / fileName(key));
    deps_.main.post([this, entry, key, word, number, reply, saved] {
      if (!entry.enter()) return;
      if (saved == true) {
        files_[key] = deps_.directory / fileName(key);
        finish(key);
        filesChanged.emit();
        return;
      }
      handle(key, word, number, reply);
    });
  });
}

void ActivityIcons::handle(const std::string& key, const std::string& word, int number, const Reply& reply) {
  if (reply.answer == Answer::never) {
    givenUp_.insert(key);
    finish(key);
    return;
  }
  pauseThenAttempt(key, word, number);
}

void ActivityIcons::pauseThenAttempt(const std::string& key, const std::string& word, int number) {
  deps_.main.postAfter(deps_.pauseSeconds, [this, entry = lifetime_.entry(), key, word, number] {
    if (!entry.enter()) return;
    if (number >= kMaxAttempts) {
      finish(key);
      return;
    }
    attempt(key, word, number + 1);
  });
}

void ActivityIcons::finish(const std::string& key) { loading_.erase(key); }

ActivityIcons::Reply ActivityIcons::answer(const platform::HttpClientRequest& request) const {
  platform::HttpClientResponse response;
  try {
    response = deps_.http.perform(request);
  } catch (const platform::HttpTransferError&) {
    return {};
  }
  if (response.statusCode != 200) return {};
  const auto body = platform::parseJson(response.body);
  if (!body || !body->is_object()) return {};
  const auto status = body->find("status");
  if (status == body->end() || !status->is_string()) return {};
  const auto url = body->find("url");
  if (url != body->end() && !url->is_null() && !url->is_string()) return {};
  if (*status == "making") return {};
  if (*status != "ready") return {Answer::never, {}};
  if (url == body->end() || url->is_null() || !isDownloadUrl(url->get<std::string>())) return {};
  return {Answer::ready, url->get<std::string>()};
}

bool ActivityIcons::save(const std::string& url, const std::filesystem::path& file) const {
  platform::HttpClientRequest request;
  request.url = url;
  request.timeoutSeconds = kDownloadTimeoutSeconds;
  platform::HttpClientResponse response;
  try {
    response = deps_.http.perform(request);
  } catch (const platform::HttpTransferError&) {
    return false;
  }
  if (response.statusCode != 200 || response.body.empty() || response.body.size() > kMaxArtBytes) return false;
  std::error_code error = platform::createPrivateFolder(deps_.directory);
  // The bytes are checked in a file of their own before they take the art's name.
  const std::filesystem::path candidate = deps_.directory / ("." + platform::Uuid::random().text() + ".download");
  if (!error) error = platform::writeFileAtomically(candidate, response.body, {.mode = 0600, .durable = false});
  if (error) {
    platform::consoleLine("activity icon not saved: " + error.message());
    return false;
  }
  const bool isImage = deps_.decodesAsImage && deps_.decodesAsImage(candidate);
  if (isImage) std::filesystem::rename(candidate, file, error);
  std::error_code ignored;
  if (!isImage || error) std::filesystem::remove(candidate, ignored);
  if (error) platform::consoleLine("activity icon not saved: " + error.message());
  return isImage && !error;
}

}  // namespace tovix::apps
