#include "platform/url_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovix::platform {
namespace {

struct ParseCase {
  std::string url;
  bool accepted;
};

class UrlComponentsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UrlComponentsParse, AcceptsOnlyStrictlyWellFormedUrls) {
  EXPECT_EQ(UrlComponents::parse(GetParam().url).has_value(), GetParam().accepted) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Links, UrlComponentsParse,
    ::testing::Values(ParseCase{"tovix://auth?code=abc&state=xyz", true},
                      ParseCase{"tovix-dev://install/marketplace?token=tvx_1&play=1", true},
                      ParseCase{"tovix://billing", true}, ParseCase{"https://example.com:8443/a/b?q=1#top", true},
                      ParseCase{"file:///etc/passwd", true}, ParseCase{"tovix://auth?code=a%41b", true},
                      ParseCase{"tovix://auth?name=J%C3%BCrgen", true},
                      ParseCase{"tovix://auth?code=" + std::string(4000, 'a'), true},
                      ParseCase{"tovix://auth?code=" + std::string(UrlComponents::kMaxLength, 'a'), false},
                      ParseCase{"", false}, ParseCase{"tovix", false}, ParseCase{"://auth", false},
                      ParseCase{"1tovix://auth", false}, ParseCase{"tovix://auth?code=a b", false},
                      ParseCase{"tovix://auth?code=a\nb", false}, ParseCase{"tovix://au\xc3\xa9th", false},
                      ParseCase{"tovix://auth?code=%zz", false}, ParseCase{"tovix://auth?code=%4", false},
                      ParseCase{"tovix://auth?code=a%00b", false}, ParseCase{"tovix://auth?code=a%0Ab", false},
                      ParseCase{"tovix://auth?code=%ff", false}, ParseCase{"tovix://user:pw@auth?code=a", false},
                      ParseCase{"tovix://au%74h", false}, ParseCase{"tovix://auth:port", false},
                      ParseCase{"tovix://install/../../etc/passwd", false},
                      ParseCase{"tovix://install/%2e%2E/secret", false}, ParseCase{"tovix://install/./x", false},
                      ParseCase{"tovix://install/a%2Fb", false}, ParseCase{"tovix://install/a%5cb", false},
                      ParseCase{"tovix://install/a\\b", false}, ParseCase{"tovix://auth#a#b", false},
                      ParseCase{"tovix://[::1]/", false}));

TEST(UrlComponents, SplitsAndDecodesItsParts) {
  const auto url = UrlComponents::parse("tovix-dev://install/market%70lace/x?token=tvx%5F1&token=second&play&a=%2B+");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme(), "tovix-dev");
  EXPECT_EQ(url->host(), "install");
  EXPECT_EQ(url->pathSegments(), (std::vector<std::string>{"marketplace", "x"}));
  EXPECT_EQ(url->firstQueryValue("token"), "tvx_1");
  EXPECT_EQ(url->firstQueryValue("play"), std::nullopt);
  EXPECT_EQ(url->firstQueryValue("a"), "++");
  EXPECT_EQ(url->firstQueryValue("missing"), std::nullopt);
  EXPECT_EQ(UrlComponents::parse("file:///etc/passwd")->host(), std::nullopt);
}

TEST(UrlComponents, WritesBackTheTextItWasGiven) {
  for (const std::string text : {"tovix://auth?code=a%41b&x=&y#frag", "file:///etc/passwd", "tovix:open",
                                 "tovix://billing?", "https://example.com:8443/a/b"}) {
    EXPECT_EQ(UrlComponents::parse(text)->text(), text);
  }
}

}  // namespace
}  // namespace tovix::platform
