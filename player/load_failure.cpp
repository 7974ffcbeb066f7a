#include "player/load_failure.h"

namespace tovix::player {

LoadFailure::LoadFailure(std::string code, std::string detail)
    : code_(std::move(code)), detail_(std::move(detail)), text_("Refused(" + code_ + ": " + detail_ + ")") {}

}  // namespace tovix::player
