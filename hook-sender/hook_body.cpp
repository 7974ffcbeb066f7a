#include "hook-sender/hook_body.h"

namespace tovix::hook_sender {

namespace {

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipWhiteSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  return i;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The index just past the closing quote of the string that opens at `quote`,
// or npos when it does not end.
std::size_t endOfString(std::string_view text, std::size_t quote) {
  for (std::size_t i = quote + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The content of a JSON string literal (without its quotes) with escapes
// decoded; nothing for a malformed escape.
std::optional<std::string> decoded(std::string_view literal) {
  std::string out;
  out.reserve(literal.size());
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\') {
      out.push_back(literal[i]);
      continue;
    }
    if (++i == literal.size()) return std::nullopt;
    switch (literal[i]) {
      case '"': case '\\': case '/': out.push_back(literal[i]); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'u': {
        if (literal.size() - i <= 4) return std::nullopt;
        int code = 0;
        for (int k = 1; k <= 4; ++k) {
          const int digit = hexDigit(literal[i + k]);
          if (digit < 0) return std::nullopt;
          code = code * 16 + digit;
        }
        i += 4;
        out.push_back(code < 0x80 ? static_cast<char>(code) : '\xFF');
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace

HookBody HookBody::scan(std::string_view json) {
  HookBody body;
  const std::size_t open = skipWhiteSpace(json, 0);
  if (open == json.size() || json[open] != '{') return body;

  // Each top-level member "key": value; `key` holds the last top-level key
  // until its value has started.
  std::optional<std::string> key;
  bool sawSource = false;
  std::optional<std::string> hookEventName;
  int depth = 1;
  std::size_t i = open + 1;
  while (depth > 0) {
    i = skipWhiteSpace(json, i);
    if (i == json.size()) return body;
    const char c = json[i];
    if (c == '"') {
      const std::size_t end = endOfString(json, i);
      if (end == std::string_view::npos) return body;
      if (depth == 1) {
        const std::string_view literal = json.substr(i + 1, end - i - 2);
        const std::size_t next = skipWhiteSpace(json, end);
        if (!key && next < json.size() && json[next] == ':') {
          if (!(key = decoded(literal))) return body;
          sawSource = sawSource || *key == "source";
        } else if (key) {
          if (*key == "hook_event_name" && !(hookEventName = decoded(literal))) return body;
          key.reset();
        }
      }
      i = end;
      continue;
    }
    if (depth == 1 && key && c != ':') {
      // A value that is not a string.
      if (*key == "hook_event_name") hookEventName.reset();
      key.reset();
    }
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    ++i;
  }
  if (skipWhiteSpace(json, i) != json.size()) return body;

  body.isObject = true;
  body.openingBrace = open;
  body.emptyObject = json[skipWhiteSpace(json, open + 1)] == '}';
  body.hasSource = sawSource;
  body.hookEventName = std::move(hookEventName);
  return body;
}

std::string withSource(std::string_view json, const HookBody& scan, std::string_view source) {
  if (!scan.isObject || scan.hasSource) return std::string(json);
  const std::size_t at = scan.openingBrace + 1;
  std::string out;
  out.reserve(json.size() + source.size() + 12);
  out.append(json.substr(0, at));
  out.append("\"source\":\"").append(source).append(scan.emptyObject ? "\"" : "\",");
  out.append(json.substr(at));
  return out;
}

}  // namespace tovix::hook_sender
