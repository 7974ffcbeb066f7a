#include "platform/json_parser.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/json_reader.h"
#include "platform/text.h"

namespace tovix::platform {

namespace {

using Json = nlohmann::json;

// How a byte inside a string is handled: copied as it is, or looked at.
enum ByteClass : std::uint8_t { kPlain, kQuote, kBackslash, kControl, kNonAscii };

constexpr std::array<std::uint8_t, 256> kStringBytes = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 0x20; ++b) table[b] = kControl;
  for (int b = 0x80; b < 0x100; ++b) table[b] = kNonAscii;
  table['"'] = kQuote;
  table['\\'] = kBackslash;
  return table;
}();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(std::string& out, std::uint32_t scalar) {
  if (scalar < 0x80) {
    out.push_back(static_cast<char>(scalar));
  } else if (scalar < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (scalar >> 6)));
    out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
  } else if (scalar < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (scalar >> 12)));
    out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (scalar >> 18)));
    out.push_back(static_cast<char>(0x80 | ((scalar >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
  }
}

// A number too small for a double reads as zero, one too large is refused,
// as strtod and nlohmann have it. `text` is a number that matched the JSON
// grammar but that std::from_chars found out of range.
std::optional<double> outOfRangeNumber(const char* begin, const char* end) {
  long double wide = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, wide);
  if (ec == std::errc{} && std::isfinite(wide)) {
    if (std::fabs(wide) > std::numeric_limits<double>::max()) return std::nullopt;
    return static_cast<double>(wide);
  }
  // Beyond even long double: the sign of the exponent tells which way.
  std::string_view text(begin, static_cast<std::size_t>(end - begin));
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') return text.front() == '-' ? -0.0 : 0.0;
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  std::optional<Json> run(JsonSyntaxError* error) {
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
    Json root;
    if (parseDocument(root)) return root;
    if (error != nullptr) *error = JsonSyntaxError{static_cast<std::size_t>(p_ - begin_), reason_};
    return std::nullopt;
  }

 private:
  bool fail(const char* reason) {
    reason_ = reason;
    return false;
  }

  void skipWhitespace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool expect(char c, const char* reason) {
    skipWhitespace();
    if (p_ == end_ || *p_ != c) return fail(reason);
    ++p_;
    return true;
  }

  // Containers are kept on an explicit stack rather than by recursion, so
  // deep text cannot exhaust the call stack while it is read.
  bool parseDocument(Json& root) {
    std::vector<Json*> open;
    std::string key;
    for (;;) {
      // A value goes into the root, the open array or the open object.
      skipWhitespace();
      if (p_ == end_) return fail("expected a value");
      Json* slot = &root;
      if (!open.empty()) {
        Json& top = *open.back();
        if (top.is_array()) {
          auto& array = top.get_ref<Json::array_t&>();
          slot = &array.emplace_back();
        } else {
          slot = &top.get_ref<Json::object_t&>()[std::move(key)];
        }
      }
      const char c = *p_;
      if (c == '{' || c == '[') {
        if (open.size() >= kMaxJsonDepth) return fail("nested too deeply");
        ++p_;
        const bool isObject = c == '{';
        *slot = isObject ? Json::object() : Json::array();
        skipWhitespace();
        if (p_ != end_ && *p_ == (isObject ? '}' : ']')) {
          ++p_;
        } else {
          open.push_back(slot);
          if (isObject && !parseKey(key)) return false;
          continue;
        }
      } else if (!parseScalar(*slot)) {
        return false;
      }
      // After a value: close what ends here, or go on to the next member.
      for (;;) {
        skipWhitespace();
        if (open.empty()) return p_ == end_ || fail("unexpected text after the value");
        if (p_ == end_) return fail("unexpected end of text");
        const bool inArray = open.back()->is_array();
        if (*p_ == ',') {
          ++p_;
          if (!inArray && !parseKey(key)) return false;
          break;
        }
        if (*p_ != (inArray ? ']' : '}')) return fail(inArray ? "expected ',' or ']'" : "expected ',' or '}'");
        ++p_;
        open.pop_back();
      }
    }
  }

  bool parseKey(std::string& key) {
    skipWhitespace();
    if (p_ == end_ || *p_ != '"') return fail("expected a member name");
    if (!parseString(key)) return false;
    return expect(':', "expected ':'");
  }

  bool parseScalar(Json& out) {
    switch (*p_) {
      case '"': {
        std::string text;
        if (!parseString(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': return parseWord("true", true, out);
      case 'f': return parseWord("false", false, out);
      case 'n': return parseWord("null", nullptr, out);
      default: return parseNumber(out);
    }
  }

  template <class T>
  bool parseWord(std::string_view word, T value, Json& out) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return fail("expected a value");
    p_ += word.size();
    out = value;
    return true;
  }

  // Moves `p_` over plain string bytes eight at a time, stopping at the first
  // byte that needs a look (the lowest flagged byte of each test is exact).
  void skipPlainWords() {
    if constexpr (std::endian::native == std::endian::little) {
      constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
      constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
      const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
      while (end_ - p_ >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p_, sizeof word);
        const std::uint64_t flagged = zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\')) |
                                      ((word - kOnes * 0x20) & ~word & kHighs) | (word & kHighs);
        if (flagged != 0) {
          p_ += std::countr_zero(flagged) / 8;
          return;
        }
        p_ += 8;
      }
    }
  }

  // `p_` is at the opening quote. Runs of plain bytes are copied at once.
  bool parseString(std::string& out) {
    out.clear();
    ++p_;
    for (;;) {
      const char* run = p_;
      while (p_ != end_) {
        skipPlainWords();
        if (p_ == end_) break;
        const std::uint8_t kind = kStringBytes[static_cast<unsigned char>(*p_)];
        if (kind == kPlain) {
          ++p_;
        } else if (kind == kNonAscii) {
          const std::size_t length = utf8SequenceLength(std::string_view(p_, static_cast<std::size_t>(end_ - p_)));
          if (length == 0) return fail("invalid UTF-8 in a string");
          p_ += length;
        } else {
          break;
        }
      }
      out.append(run, p_);
      if (p_ == end_) return fail("unterminated string");
      switch (kStringBytes[static_cast<unsigned char>(*p_)]) {
        case kQuote: ++p_; return true;
        case kBackslash:
          if (!parseEscape(out)) return false;
          break;
        default: return fail("control character in a string");
      }
    }
  }

  bool parseEscape(std::string& out) {
    ++p_;
    if (p_ == end_) return fail("unterminated string");
    const char c = *p_++;
    switch (c) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
      case 'u': break;
      default: return fail("invalid escape in a string");
    }
    std::uint32_t unit = 0;
    if (!parseHex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("unpaired low surrogate");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      std::uint32_t low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return fail("unpaired high surrogate");
      p_ += 2;
      if (!parseHex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return fail("unpaired high surrogate");
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, unit);
    return true;
  }

  bool parseHex4(std::uint32_t& value) {
    if (end_ - p_ < 4) return fail("expected four hexadecimal digits");
    for (int i = 0; i < 4; ++i) {
      const int digit = hexValue(*p_);
      if (digit < 0) return fail("expected four hexadecimal digits");
      value = (value << 4) | static_cast<std::uint32_t>(digit);
      ++p_;
    }
    return true;
  }

  bool parseNumber(Json& out) {
    const char* start = p_;
    const auto digits = [&] {
      const char* first = p_;
      while (p_ != end_ && isDigit(*p_)) ++p_;
      return p_ != first;
    };
    if (*p_ == '-') ++p_;
    if (p_ == end_ || !isDigit(*p_)) return fail("expected a value");
    if (*p_ == '0') {
      ++p_;
    } else {
      digits();
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (!digits()) return fail("expected a digit after '.'");
      integral = false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits()) return fail("expected a digit in the exponent");
      integral = false;
    }
    if (integral) {
      if (*start == '-') {
        std::int64_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc{}) {
          out = value;
          return true;
        }
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc{}) {
          out = value;
          return true;
        }
      }
    }
    double value = 0;
    const auto result = std::from_chars(start, p_, value);
    if (result.ec == std::errc::result_out_of_range) {
      const auto clamped = outOfRangeNumber(start, p_);
      if (!clamped) return fail("number out of range");
      value = *clamped;
    } else if (result.ec != std::errc{} || result.ptr != p_) {
      return fail("invalid number");
    }
    out = value;
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  const char* reason_ = "";
};

}  // namespace

std::optional<Json> parseJsonStrict(std::string_view text, JsonSyntaxError* error) {
  return Parser(text).run(error);
}

nlohmann::json parseJsonDocument(std::string_view text) {
  JsonSyntaxError syntaxError;
  std::optional<nlohmann::json> parsed = parseJsonStrict(text, &syntaxError);
  if (!parsed)
    throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                        "The given data was not valid JSON: " + syntaxError.reason + " at byte " +
                            std::to_string(syntaxError.offset) + ".");
  return std::move(*parsed);
}

}  // namespace tovix::platform
