#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tovix::doctor {

// Takes out of the debug report what must not leave the machine: secrets,
// the user's home folder, hook commands' arguments and environment
// assignments, configuration values and log text.
class ReportRedactor {
 public:
  static constexpr const char* kRedacted = "[redacted]";

  // `secrets` are values known to be secret (the hook token); `home` is
  // written as "~".
  ReportRedactor(std::vector<std::string> secrets, std::string home);

  // Free text with secrets, bearer credentials, "token=..."-style pairs and
  // long key-like runs replaced, and the home folder shortened.
  std::string text(std::string_view input) const;
  // Every string inside `value` put through text().
  nlohmann::json strings(const nlohmann::json& value) const;
  // The program a hook command runs, without leading environment assignments
  // (also after "env") or arguments.
  std::string hookProgram(std::string_view command) const;
  // The shape of a hooks configuration: "command" strings reduced to their
  // program, "type" strings kept, every other string replaced.
  nlohmann::json hooksConfig(const nlohmann::json& hooks) const;
  // Log lines as counts: {"lines": n, "errors": m}, where an error line
  // mentions "error" or "fail" in any letter case.
  static nlohmann::json lineCounts(const std::vector<std::string>& lines);

 private:
  std::vector<std::string> secrets_;
  std::string home_;
};

}  // namespace tovix::doctor
