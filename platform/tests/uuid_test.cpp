#include "platform/uuid.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

namespace tovix::platform {
namespace {

TEST(Uuid, RandomIdsAreVersionFourInUpperCaseAndParseBack) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const auto text = Uuid::random().text();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
    EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(Uuid::parse(text)->text(), text);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(Uuid::parse("0f0e0d0c-0b0a-4908-8706-050403020100")->text(), "0F0E0D0C-0B0A-4908-8706-050403020100");
  for (const char* bad : {"", "0f0e0d0c0b0a-4908-8706-050403020100-", "0f0e0d0c-0b0a-4908-8706-05040302010g",
                          "0f0e0d0c-0b0a-4908-87060-50403020100"})
    EXPECT_FALSE(Uuid::parse(bad)) << bad;
}

TEST(Uuid, AForkedChildDoesNotRepeatItsParentsIds) {
  Uuid::random();  // the parent has a pool by now
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    const auto text = Uuid::random().text();
    [[maybe_unused]] auto written = write(fds[1], text.data(), text.size());
    _exit(0);
  }
  char buffer[36];
  ASSERT_EQ(read(fds[0], buffer, sizeof buffer), 36);
  waitpid(child, nullptr, 0);
  EXPECT_NE(std::string(buffer, 36), Uuid::random().text());
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace tovix::platform
