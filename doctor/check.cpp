#include "doctor/check.h"

namespace tovix::doctor {

std::string_view statusName(Check::Status status) {
  switch (status) {
    case Check::Status::ok:
      return "ok";
    case Check::Status::warning:
      return "warning";
    case Check::Status::error:
      return "error";
  }
  return "error";
}

}  // namespace tovix::doctor
