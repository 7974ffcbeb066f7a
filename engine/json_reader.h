#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::engine {

// A reading failure, placed at the last byte read: line from 1, column in
// bytes from the start of that line.
class JsonError : public std::exception {
 public:
  JsonError(std::string_view message, std::size_t line, std::size_t column);
  // "<message> at line <line> column <column>"
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

enum class JsonKind { Null, Boolean, Number, String, Array, Object };

// A strict pull reader of one JSON document. Every read either consumes what
// it asked for or throws JsonError. Callers read records field by field and
// skip what they do not use:
//
//   reader.begin_object("struct Thing");
//   for (bool first = true; auto key = reader.next_key(first); first = false) {
//     if (*key == "name") name = reader.string(); else reader.skip();
//   }
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The kind of the value that starts here; fails when no value does.
  JsonKind peek();
  // Consumes one well-formed value of any depth. Nesting is tracked on the
  // heap, so no input can exhaust the call stack.
  void skip();

  // The typed reads fail with an invalid-type message when the next value is
  // of another kind. Returned views stay valid until the next read.
  std::string_view string();
  double number();
  bool boolean();
  void null();

  void begin_array(std::string_view expected = "a sequence");
  // Whether another element follows; consumes the ']' when none does.
  bool next_element(bool first);
  void begin_object(std::string_view expected);
  // The next key, with its ':' consumed, or nothing after the closing '}'.
  std::optional<std::string_view> next_key(bool first);

  // Only white space may follow the document.
  void end();

  [[noreturn]] void fail(std::string_view message) const;
  // Fails with "invalid type: <the next value>, expected <expected>".
  [[noreturn]] void invalid_type(std::string_view expected);

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  void skip_space();
  [[noreturn]] void fail_at(std::size_t end, std::string_view message) const;
  [[noreturn]] void fail_here(std::string_view message) const { fail_at(pos_ + 1, message); }
  void literal(std::string_view word);
  // Consumes a number; true when it is written as an integer.
  bool scan_number();
  std::string_view scan_string(bool keep);
  void scan_escape(bool keep);
  unsigned scan_hex4();

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string scratch_;  // decoded text of a string with escapes
};

}  // namespace tovix::engine
