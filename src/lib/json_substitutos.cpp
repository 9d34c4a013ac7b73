#include "lib/json_substitutos.hpp"

#include <optional>

namespace corvanta {

namespace {

// The code unit of the "\uXXXX" escape at `i` (the backslash), if there is one.
std::optional<unsigned> escape_u(const std::string& t, std::size_t i) {
  // Needs six bytes from the backslash; a truncated escape at the text's end gives none and is
  // skipped like a two-character escape.
  if (i + 6 > t.size() || t[i] != '\\' || t[i + 1] != 'u') return std::nullopt;
  unsigned v = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    const char c = t[k];
    unsigned d;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return std::nullopt;
    v = v * 16 + d;
  }
  return v;
}

bool alto(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool baixo(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool trocar_substitutos_soltos(std::string& t) {
  bool trocou = false;
  bool em_texto = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (!em_texto) {
      em_texto = c == '"';
      continue;
    }
    if (c == '"') {
      em_texto = false;
      continue;
    }
    if (c != '\\') continue;
    const auto u = escape_u(t, i);
    if (!u) {
      ++i;  // an escaped character ("\\", "\"", "\n", ...) is passed over whole
      continue;
    }
    if (alto(*u)) {
      if (const auto par = escape_u(t, i + 6); par && baixo(*par)) {
        // With the loop's own increment this moves 12 bytes, past both escapes.
        i += 11;  // a whole pair
        continue;
      }
    }
    if (alto(*u) || baixo(*u)) {
      t.replace(i + 2, 4, "FFFD");
      trocou = true;
    }
    // With the loop's increment, 6 bytes: past the whole escape, rewritten or not.
    i += 5;
  }
  return trocou;
}

}  // namespace corvanta
