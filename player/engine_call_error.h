#pragma once

#include <exception>
#include <string>

namespace tovix::player {

// A failure of the engine boundary itself: a programming error on one side or
// the other, never an outcome the player handles.
class EngineCallError : public std::exception {
 public:
  enum class Kind {
    bufferOverflow,
    incompleteData,
    unexpectedOptionalTag,
    unexpectedEnumCase,
    unexpectedNullPointer,
    unexpectedCallStatusCode,
    unexpectedCallError,
    unexpectedStaleHandle,
    enginePanic,
  };

  explicit EngineCallError(Kind kind, std::string message = {});

  Kind kind() const { return kind_; }
  // The engine's message of an enginePanic.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  Kind kind_;
  std::string message_;
  std::string text_;
};

}  // namespace tovix::player
