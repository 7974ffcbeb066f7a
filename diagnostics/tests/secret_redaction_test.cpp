#include "diagnostics/secret_redaction.h"

#include <gtest/gtest.h>

namespace tovix::diagnostics {
namespace {

TEST(SecretRedactionTest, SensitiveKeysFollowNamesPartsAndEndings) {
  for (const char* key : {"Authorization", "body", "TOOL_INPUT", "url", "filePath", "download_url", "accessToken",
                          "db_password", "client_secret", "token_id"}) {
    EXPECT_TRUE(isSensitiveKey(key)) << key;
  }
  for (const char* key : {"pathCount", "urlHost", "count", "reason", "bodyCount", "inputs"}) {
    EXPECT_FALSE(isSensitiveKey(key)) << key;
  }
}

TEST(SecretRedactionTest, CredentialKeysNameCookiesSignaturesAndApiKeys) {
  for (const char* key : {"Set-Cookie", "X-Api-Key", "x-amz-credential", "X-Goog-Signature", "Proxy-Authorization",
                          "sig", "private_key"}) {
    EXPECT_TRUE(isCredentialKey(key)) << key;
  }
  for (const char* key : {"keyCount", "shortcut_key", "signed_in", "session_count", "author"}) {
    EXPECT_FALSE(isCredentialKey(key)) << key;
  }
}

TEST(SecretRedactionTest, RemovesCredentialsFromFreeText) {
  const std::pair<const char*, const char*> cases[] = {
      {"Authorization: Bearer abc.def-123", "Authorization: [redacted]"},
      {"sent bearer abc123 twice", "sent bearer [redacted] twice"},
      {"Basic dXNlcjpwYXNzMQ==", "Basic [redacted]"},
      {"https://cdn.example/x.png?X-Amz-Signature=ab12&X-Amz-Credential=AK%2F1&size=2",
       "https://cdn.example/x.png?X-Amz-Signature=[redacted]&X-Amz-Credential=[redacted]&size=2"},
      {"https://h/cb?code=xyz&state=ok&access_token=t1#frag",
       "https://h/cb?code=[redacted]&state=ok&access_token=[redacted]#frag"},
      {"https://alice:hunter2@example.com/p", "https://[redacted]@example.com/p"},
      {R"({"refresh_token":"r\"1","ok":true})", R"({"refresh_token":"[redacted]","ok":true})"},
      {"token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig-nature_1 end", "token [redacted] end"},
      {"cookie: sid=1; theme=dark\nnext line", "cookie: [redacted]\nnext line"},
      {"password = swordfish, user=bob", "password = [redacted], user=bob"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(redactSecrets(input), expected) << input;
}

TEST(SecretRedactionTest, LeavesOrdinaryTextAlone) {
  for (const char* text : {"", "a basic check failed", "the token expired", "https://example.com/a?page=2&q=cats",
                           "count=3 state=ready", "time 12:30 ok", "/home/user/project: not found"}) {
    EXPECT_EQ(redactSecrets(text), text);
  }
}

}  // namespace
}  // namespace tovix::diagnostics
