#include "app/url_log_redaction.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::app {
namespace {

struct RedactionCase {
  std::string url;
  std::string logged;
};

class UrlLogRedaction : public ::testing::TestWithParam<RedactionCase> {};

TEST_P(UrlLogRedaction, NeverShowsACredential) { EXPECT_EQ(sanitizedUrlForLog(GetParam().url), GetParam().logged); }

INSTANTIATE_TEST_SUITE_P(
    Links, UrlLogRedaction,
    ::testing::Values(RedactionCase{"tovix://auth?code=c1&state=s1&next=mascots",
                                    "tovix://auth?code=[redacted]&state=[redacted]&next=mascots"},
                      RedactionCase{"tovix://install/marketplace?token=tvx_9&play=1",
                                    "tovix://install/marketplace?token=[redacted]&play=1"},
                      RedactionCase{"tovix://auth?Code=kept&c%6fde=hidden", "tovix://auth?Code=kept&c%6fde=[redacted]"},
                      RedactionCase{"tovix://auth?code", "tovix://auth?code=[redacted]"},
                      RedactionCase{"tovix://billing", "tovix://billing"},
                      RedactionCase{"https://example.com/?state=abc", "https://example.com/?state=[redacted]"},
                      RedactionCase{"tovix://auth?code=secret value", "tovix://nil"},
                      RedactionCase{"tovix://user:secret@auth", "tovix://nil"},
                      RedactionCase{"not a url code=secret", "nil://nil"}));

}  // namespace
}  // namespace tovix::app
