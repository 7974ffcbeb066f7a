#include "account/sign_in_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace tovix::account {
namespace {

constexpr const char* kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

TEST(SignInValuesTest, GeneratedValuesHaveTheirLengthAndAlphabetAndNeverRepeat) {
  struct Case {
    const char* name;
    std::function<std::string()> generate;
    std::string prefix;
    std::size_t length;
    std::string alphabet;
  };
  for (const auto& c :
       {Case{"state", SignInValues::generateNonce, "", 22, kBase64Url},
        Case{"verifier", SignInValues::generatePKCEVerifier, "", 43, kBase64Url},
        Case{"credential", SignInValues::generateDesktopCredential, "tovix_", 70, "0123456789abcdef"}}) {
    SCOPED_TRACE(c.name);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
      const auto value = c.generate();
      ASSERT_EQ(value.size(), c.length) << value;
      ASSERT_TRUE(value.starts_with(c.prefix)) << value;
      ASSERT_EQ(value.find_first_not_of(c.alphabet, c.prefix.size()), std::string::npos) << value;
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 50u);
  }
}

TEST(SignInValuesTest, TheChallengeIsTheS256DigestOfTheVerifier) {
  // The worked example of the PKCE standard.
  EXPECT_EQ(SignInValues::pkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  const auto challenge = SignInValues::pkceChallenge(SignInValues::generatePKCEVerifier());
  EXPECT_EQ(challenge.size(), 43u);
  EXPECT_EQ(challenge.find_first_not_of(kBase64Url), std::string::npos);
}

}  // namespace
}  // namespace tovix::account
