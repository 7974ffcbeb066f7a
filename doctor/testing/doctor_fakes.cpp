#include "doctor/testing/doctor_fakes.h"

#include <fstream>

namespace tovix::doctor::testing {

void writeScript(const std::filesystem::path& path, const std::string& body) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace tovix::doctor::testing
