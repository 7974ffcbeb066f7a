#include "account/testing/storage_fixture.h"

#include <fstream>
#include <sstream>

namespace tovix::account::testing {

StorageFixture::StorageFixture()
    : paths(home.path()),
      defaults(platform::Defaults::appSuite(paths, clock)),
      storage(paths, *defaults, clock) {}

std::vector<std::filesystem::path> StorageFixture::filesStartingWith(const std::filesystem::path& folder,
                                                                     const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace tovix::account::testing
