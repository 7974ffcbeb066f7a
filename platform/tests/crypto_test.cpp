#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::platform {
namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Crypto, Sha256KnownAnswers) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256Hex(std::string(1'000'000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Crypto, Base64UrlRfc4648VectorsBothWays) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},         {"f", "Zg"},          {"fo", "Zm8"},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(base64UrlEncode(bytesOf(plain)), encoded);
    EXPECT_EQ(base64UrlDecode(encoded), bytesOf(plain)) << encoded;
  }
  // The two characters where the URL alphabet differs from the standard one.
  const Bytes high{0xfb, 0xff, 0xbf};
  EXPECT_EQ(base64UrlEncode(high), "-_-_");
  EXPECT_EQ(base64UrlDecode("-_-_"), high);
}

TEST(Crypto, Base64UrlDecodeRefusesMalformedText) {
  for (const char* text : {"Zg==", "Zm9v=", "Z", "Zm9vY", "Zh", "Zm9=", "+/+/", "Zm 9v", "Zm9v\n"})
    EXPECT_FALSE(base64UrlDecode(text)) << text;
}

TEST(Crypto, RandomBytesHaveTheAskedLengthAndDiffer) {
  EXPECT_TRUE(randomBytes(0).empty());
  const auto first = randomBytes(32);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_NE(first, randomBytes(32));
}

}  // namespace
}  // namespace tovix::platform
