#pragma once

#include <functional>
#include <string>

namespace tovix::doctor {

// What the controls of the connection doctor's card do.
struct ConnectionDoctorCardActions {
  std::function<void()> close;
  std::function<void()> repair;
  std::function<void()> run;
  // Sends the report under review.
  std::function<void()> sendReport;
  std::function<void(const std::string& code)> copyCode;
  // Opens the review of the report that would be sent, and closes it.
  std::function<void()> reviewReport;
  std::function<void()> hideReport;
  // Copies the report under review.
  std::function<void()> copyReport;
};

}  // namespace tovix::doctor
