#pragma once

#include <string>
#include <string_view>

namespace tovix::diagnostics {

// What a redacted value is replaced by.
inline constexpr std::string_view kRedacted = "[redacted]";

// A key whose value a diagnostic record never carries: one of the fifteen
// names of request bodies, prompts, clipboard and credentials, a key that
// contains "token", "password" or "secret", or one that ends with "path" or
// "url" (filePath, download_url, accessToken; not pathCount or urlHost).
// Compared lower-cased.
bool isSensitiveKey(std::string_view key);

// A key that names a credential beyond isSensitiveKey: cookies, credentials,
// signatures, authorization, API keys and private keys (Set-Cookie,
// X-Api-Key, x-amz-credential). Used with isSensitiveKey wherever a key is
// judged, so pathCount and keyCount still stay.
bool isCredentialKey(std::string_view key);

// Free text with the secrets it may carry replaced by kRedacted: the
// credential after "Bearer" or "Basic", the user and password of a URL, JSON
// web tokens, and the value of every name=value or "name": value pair whose
// name is sensitive (isSensitiveKey, isCredentialKey, or a signed-link
// parameter such as sig, key, code or policy). A sensitive header written as
// "Name: value" loses the rest of its line.
std::string redactSecrets(std::string_view text);

}  // namespace tovix::diagnostics
