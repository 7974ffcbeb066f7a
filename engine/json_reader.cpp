#include "engine/json_reader.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/utf8.h"

namespace tovix::engine {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_plain_text(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// Whether a number that the converter found out of range is too large (rather
// than too small), from the decimal position of its first significant digit.
bool too_large(std::string_view token) {
  std::size_t i = token.front() == '-' ? 1 : 0;
  long magnitude = 0;
  bool significant = false;
  for (; i < token.size() && is_digit(token[i]); ++i) {
    significant = significant || token[i] != '0';
    if (significant) ++magnitude;
  }
  if (i < token.size() && token[i] == '.') {
    for (++i; i < token.size() && is_digit(token[i]); ++i) {
      if (significant) continue;
      if (token[i] != '0') significant = true;
      else --magnitude;
    }
  }
  long exponent = 0;
  if (i < token.size()) {  // 'e' or 'E'
    ++i;
    const bool negative = token[i] == '-';
    if (token[i] == '-' || token[i] == '+') ++i;
    for (; i < token.size(); ++i) exponent = std::min(exponent * 10 + (token[i] - '0'), 1'000'000L);
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent > 0;
}

void append_utf8(std::string& out, unsigned code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

}  // namespace

JsonError::JsonError(std::string_view message, std::size_t line, std::size_t column)
    : text_(std::string(message) + " at line " + std::to_string(line) + " column " + std::to_string(column)) {}

void JsonReader::skip_space() {
  while (!at_end() && is_space(text_[pos_])) ++pos_;
}

void JsonReader::fail_at(std::size_t end, std::string_view message) const {
  end = std::min(end, text_.size());
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i + 1 < end; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  throw JsonError(message, line, end - line_start);
}

void JsonReader::fail(std::string_view message) const { fail_at(pos_, message); }

JsonKind JsonReader::peek() {
  skip_space();
  if (at_end()) fail_at(text_.size(), "EOF while parsing a value");
  switch (text_[pos_]) {
    case 'n':
      return JsonKind::Null;
    case 't':
    case 'f':
      return JsonKind::Boolean;
    case '"':
      return JsonKind::String;
    case '[':
      return JsonKind::Array;
    case '{':
      return JsonKind::Object;
    default:
      if (text_[pos_] == '-' || is_digit(text_[pos_])) return JsonKind::Number;
      fail_here("expected value");
  }
}

void JsonReader::literal(std::string_view word) {
  for (const char expected : word) {
    if (at_end()) fail_at(text_.size(), "EOF while parsing a value");
    if (text_[pos_] != expected) fail_here("expected ident");
    ++pos_;
  }
}

bool JsonReader::scan_number() {
  const auto expect_digit = [this] {
    if (at_end()) fail_at(text_.size(), "EOF while parsing a value");
    if (!is_digit(text_[pos_])) fail_here("invalid number");
  };
  const auto digits = [this] {
    while (!at_end() && is_digit(text_[pos_])) ++pos_;
  };
  bool integer = true;
  if (text_[pos_] == '-') ++pos_;
  expect_digit();
  if (text_[pos_++] == '0') {
    if (!at_end() && is_digit(text_[pos_])) fail_here("invalid number");
  } else {
    digits();
  }
  if (!at_end() && text_[pos_] == '.') {
    integer = false;
    ++pos_;
    expect_digit();
    digits();
  }
  if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    integer = false;
    ++pos_;
    if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    expect_digit();
    digits();
  }
  return integer;
}

unsigned JsonReader::scan_hex4() {
  unsigned value = 0;
  for (int i = 0; i < 4; ++i) {
    if (at_end()) fail_at(text_.size(), "EOF while parsing a string");
    const char c = text_[pos_];
    unsigned digit = 0;
    if (is_digit(c)) digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else fail_here("invalid escape");
    value = value * 16 + digit;
    ++pos_;
  }
  return value;
}

void JsonReader::scan_escape(bool keep) {
  if (at_end()) fail_at(text_.size(), "EOF while parsing a string");
  const char c = text_[pos_++];
  char plain = 0;
  switch (c) {
    case '"': plain = '"'; break;
    case '\\': plain = '\\'; break;
    case '/': plain = '/'; break;
    case 'b': plain = '\b'; break;
    case 'f': plain = '\f'; break;
    case 'n': plain = '\n'; break;
    case 'r': plain = '\r'; break;
    case 't': plain = '\t'; break;
    case 'u': {
      unsigned code_point = scan_hex4();
      if (code_point >= 0xDC00 && code_point <= 0xDFFF) fail("lone trailing surrogate in hex escape");
      if (code_point >= 0xD800 && code_point <= 0xDBFF) {
        if (text_.substr(pos_, 2) != "\\u") fail("lone leading surrogate in hex escape");
        pos_ += 2;
        const unsigned low = scan_hex4();
        if (low < 0xDC00 || low > 0xDFFF) fail("lone leading surrogate in hex escape");
        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (low - 0xDC00);
      }
      if (keep) append_utf8(scratch_, code_point);
      return;
    }
    default:
      fail("invalid escape");
  }
  if (keep) scratch_.push_back(plain);
}

std::string_view JsonReader::scan_string(bool keep) {
  ++pos_;  // the opening quote
  const std::size_t start = pos_;
  bool escaped = false;
  while (true) {
    // Runs of printable ASCII other than '"' and '\\' are the common case.
    std::size_t run = pos_;
    while (run < text_.size() && is_plain_text(text_[run])) ++run;
    if (escaped && keep) scratch_.append(text_.substr(pos_, run - pos_));
    pos_ = run;
    if (at_end()) fail_at(text_.size(), "EOF while parsing a string");
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      const std::string_view result = escaped ? std::string_view(scratch_) : text_.substr(start, pos_ - start);
      ++pos_;
      return result;
    }
    if (c == '\\') {
      if (!escaped && keep) scratch_.assign(text_.substr(start, pos_ - start));
      escaped = true;
      ++pos_;
      scan_escape(keep);
      continue;
    }
    if (c < 0x20) fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    const std::size_t length = utf8_sequence_length(text_.substr(pos_));
    if (length == 0) fail_here("invalid UTF-8 in string");
    if (escaped && keep) scratch_.append(text_.substr(pos_, length));
    pos_ += length;
  }
}

void JsonReader::skip() {
  std::string open;  // '[' or '{' for every container still open
  while (true) {
    switch (peek()) {
      case JsonKind::Null:
        literal("null");
        break;
      case JsonKind::Boolean:
        literal(text_[pos_] == 't' ? "true" : "false");
        break;
      case JsonKind::Number:
        scan_number();
        break;
      case JsonKind::String:
        scan_string(false);
        break;
      case JsonKind::Array:
        ++pos_;
        if (next_element(true)) {
          open.push_back('[');
          continue;
        }
        break;
      case JsonKind::Object:
        ++pos_;
        if (next_key(true)) {
          open.push_back('{');
          continue;
        }
        break;
    }
    // A value is complete: close the containers that end after it.
    while (true) {
      if (open.empty()) return;
      const bool more = open.back() == '[' ? next_element(false) : next_key(false).has_value();
      if (more) break;
      open.pop_back();
    }
  }
}

std::string_view JsonReader::string() {
  if (peek() != JsonKind::String) invalid_type("a string");
  return scan_string(true);
}

double JsonReader::number() {
  if (peek() != JsonKind::Number) invalid_type("a 64-bit float");
  const std::size_t start = pos_;
  scan_number();
  const std::string_view token = text_.substr(start, pos_ - start);
  double value = 0.0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (too_large(token)) fail("number out of range");
    return token.front() == '-' ? -0.0 : 0.0;
  }
  return value;
}

bool JsonReader::boolean() {
  if (peek() != JsonKind::Boolean) invalid_type("a boolean");
  const bool value = text_[pos_] == 't';
  literal(value ? "true" : "false");
  return value;
}

void JsonReader::null() {
  if (peek() != JsonKind::Null) invalid_type("null");
  literal("null");
}

void JsonReader::begin_array(std::string_view expected) {
  if (peek() != JsonKind::Array) invalid_type(expected);
  ++pos_;
}

bool JsonReader::next_element(bool first) {
  skip_space();
  if (at_end()) fail_at(text_.size(), "EOF while parsing a list");
  if (text_[pos_] == ']') {
    ++pos_;
    return false;
  }
  if (!first) {
    if (text_[pos_] != ',') fail_here("expected `,` or `]`");
    ++pos_;
    skip_space();
    if (!at_end() && text_[pos_] == ']') fail_here("trailing comma");
  }
  return true;
}

void JsonReader::begin_object(std::string_view expected) {
  if (peek() != JsonKind::Object) invalid_type(expected);
  ++pos_;
}

std::optional<std::string_view> JsonReader::next_key(bool first) {
  skip_space();
  if (at_end()) fail_at(text_.size(), "EOF while parsing an object");
  if (text_[pos_] == '}') {
    ++pos_;
    return std::nullopt;
  }
  if (!first) {
    if (text_[pos_] != ',') fail_here("expected `,` or `}`");
    ++pos_;
    skip_space();
    if (at_end()) fail_at(text_.size(), "EOF while parsing a value");
    if (text_[pos_] == '}') fail_here("trailing comma");
  }
  if (text_[pos_] != '"') fail_here("key must be a string");
  const std::string_view key = scan_string(true);
  skip_space();
  if (at_end()) fail_at(text_.size(), "EOF while parsing an object");
  if (text_[pos_] != ':') fail_here("expected `:`");
  ++pos_;
  return key;
}

void JsonReader::end() {
  skip_space();
  if (!at_end()) fail_here("trailing characters");
}

void JsonReader::invalid_type(std::string_view expected) {
  std::string found;
  switch (peek()) {
    case JsonKind::Null:
      literal("null");
      found = "null";
      break;
    case JsonKind::Boolean: {
      const bool value = text_[pos_] == 't';
      literal(value ? "true" : "false");
      found = value ? "boolean `true`" : "boolean `false`";
      break;
    }
    case JsonKind::Number: {
      const std::size_t start = pos_;
      const bool integer = scan_number();
      found = std::string(integer ? "integer `" : "floating point `") +
              std::string(text_.substr(start, pos_ - start)) + "`";
      break;
    }
    case JsonKind::String:
      found = "string \"" + std::string(scan_string(true)) + "\"";
      break;
    case JsonKind::Array:  // placed at the opening bracket
      ++pos_;
      found = "sequence";
      break;
    case JsonKind::Object:
      ++pos_;
      found = "map";
      break;
  }
  fail("invalid type: " + found + ", expected " + std::string(expected));
}

}  // namespace tovix::engine
