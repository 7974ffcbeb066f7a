#include "player/engine_call_error.h"

namespace tovix::player {
namespace {

const char* name_of(EngineCallError::Kind kind) {
  using Kind = EngineCallError::Kind;
  switch (kind) {
    case Kind::bufferOverflow: return "bufferOverflow";
    case Kind::incompleteData: return "incompleteData";
    case Kind::unexpectedOptionalTag: return "unexpectedOptionalTag";
    case Kind::unexpectedEnumCase: return "unexpectedEnumCase";
    case Kind::unexpectedNullPointer: return "unexpectedNullPointer";
    case Kind::unexpectedCallStatusCode: return "unexpectedCallStatusCode";
    case Kind::unexpectedCallError: return "unexpectedCallError";
    case Kind::unexpectedStaleHandle: return "unexpectedStaleHandle";
    case Kind::enginePanic: return "enginePanic";
  }
  return "unknown";
}

}  // namespace

EngineCallError::EngineCallError(Kind kind, std::string message)
    : kind_(kind),
      message_(std::move(message)),
      text_(kind == Kind::enginePanic ? "enginePanic(" + message_ + ")" : name_of(kind)) {}

}  // namespace tovix::player
