#pragma once

#include <exception>
#include <functional>
#include <string>

namespace tovix::player {

// Why the engine refused a delivery document. Its one case, Refused, carries
// the graph loader's code and detail.
class LoadFailure : public std::exception {
 public:
  LoadFailure(std::string code, std::string detail);

  const std::string& code() const { return code_; }
  const std::string& detail() const { return detail_; }
  // "Refused(<code>: <detail>)"
  const char* what() const noexcept override { return text_.c_str(); }

  bool operator==(const LoadFailure& other) const { return code_ == other.code_ && detail_ == other.detail_; }

 private:
  std::string code_;
  std::string detail_;
  std::string text_;
};

}  // namespace tovix::player

template <>
struct std::hash<tovix::player::LoadFailure> {
  std::size_t operator()(const tovix::player::LoadFailure& failure) const noexcept {
    const std::size_t code = std::hash<std::string>{}(failure.code());
    return code ^ (std::hash<std::string>{}(failure.detail()) + 0x9E3779B97F4A7C15ULL + (code << 6) + (code >> 2));
  }
};
