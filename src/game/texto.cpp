/*
 * Checks, repairs, lower-cases, splits and trims UTF-8 text. All of it rests on one private
 * decoder that reads a single sequence and returns either its length, or 0 together with the
 * length of its well-formed prefix. Validation stops at the first bad sequence. The lossy copy
 * uses that prefix length to decide how many bytes one U+FFFD replaces. The word and trim helpers
 * treat ill-formed bytes as non-space.
 */
#include "game/texto.hpp"

#include <glib.h>

namespace corvanta::jogo {

namespace {

// Decodes one well-formed sequence at `i`. Returns its length (1..4) and
// sets `cp`; on an ill-formed sequence returns 0 and sets `valido` to the
// length of its maximal well-formed prefix (at least 1).
size_t decodificar(std::string_view s, size_t i, char32_t& cp, size_t& valido) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c0 = b(i);
  valido = 1;
  if (c0 < 0x80) { cp = c0; return 1; }
  size_t n;
  // lo and hi bound only the second byte: E0 needs A0..BF to refuse overlong forms, ED stops at 9F
  // to refuse surrogates, and F0 from 90 and F4 up to 8F keep code points at or below 0x10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c0 >= 0xC2 && c0 <= 0xDF) { n = 2; cp = c0 & 0x1F; }
  else if (c0 >= 0xE0 && c0 <= 0xEF) {
    n = 3; cp = c0 & 0x0F;
    if (c0 == 0xE0) lo = 0xA0;
    if (c0 == 0xED) hi = 0x9F;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    n = 4; cp = c0 & 0x07;
    if (c0 == 0xF0) lo = 0x90;
    if (c0 == 0xF4) hi = 0x8F;
  } else {
    // Lead bytes 80..C1 and F5..FF start no sequence; valido stays 1, so exactly one byte is
    // stepped over.
    return 0;
  }
  for (size_t k = 1; k < n; ++k) {
    // A sequence cut off by the end of the text fails with valido counting the bytes that passed,
    // e.g. E2 82 at the end gives 2.
    if (i + k >= s.size()) return 0;
    unsigned char ck = b(i + k);
    unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    if (ck < l || ck > h) return 0;
    cp = (cp << 6) | (ck & 0x3F);
    valido = k + 1;
  }
  return n;
}

}  // namespace

bool utf8_valido(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t v;
    size_t n = decodificar(s, i, cp, v);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8_com_substituicao(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t v;
    size_t n = decodificar(s, i, cp, v);
    if (n == 0) {
      // One U+FFFD covers the well-formed prefix: E2 82 41 passes E2 and 82, fails at 41 with
      // valido 2, and comes out as U+FFFD followed by A.
      r += "\xEF\xBF\xBD";
      i += v;
    } else {
      r.append(s.substr(i, n));
      i += n;
    }
  }
  return r;
}

std::string minusculas(std::string_view s) {
  // GLib stops at a NUL byte, so each run between NULs is lowered alone.
  std::string r;
  r.reserve(s.size());
  for (;;) {
    size_t nul = s.find('\0');
    std::string_view parte = s.substr(0, nul);
    if (!parte.empty()) {
      gchar* m = g_utf8_strdown(parte.data(), static_cast<gssize>(parte.size()));
      if (m) r += m;
      else r.append(parte);
      g_free(m);
    }
    if (nul == std::string_view::npos) break;
    // NUL bytes are copied through in place, so "A\0B" becomes "a\0b".
    r += '\0';
    s.remove_prefix(nul + 1);
  }
  return r;
}

std::string minusculas_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool eh_espaco(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

std::string ultima_palavra(std::string_view s) {
  size_t inicio = 0, fim = 0;  // of the last word seen
  bool em_palavra = false;
  size_t comeco_atual = 0;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    size_t v;
    size_t n = decodificar(s, i, cp, v);
    // An ill-formed byte counts as part of a word and is stepped over by its prefix length.
    bool espaco = n != 0 && eh_espaco(cp);
    if (n == 0) n = v;
    if (espaco) {
      if (em_palavra) { inicio = comeco_atual; fim = i; em_palavra = false; }
    } else if (!em_palavra) {
      em_palavra = true;
      comeco_atual = i;
    }
    i += n;
  }
  // "a bc " closes "a" at 0..1 and then "bc" at 2..4, giving "bc"; text with no word leaves both
  // bounds at 0 and yields the empty text.
  if (em_palavra) { inicio = comeco_atual; fim = s.size(); }
  return std::string(s.substr(inicio, fim - inicio));
}

std::string_view aparar(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    size_t v;
    size_t n = decodificar(s, i, cp, v);
    // The front scan stops at the first ill-formed byte, which therefore stays.
    if (n == 0 || !eh_espaco(cp)) break;
    i += n;
  }
  s.remove_prefix(i);
  // From the end: step back over whole sequences that are white space.
  size_t fim = s.size();
  while (fim > 0) {
    size_t ini = fim - 1;
    while (ini > 0 && fim - ini < 4 && (static_cast<unsigned char>(s[ini]) & 0xC0) == 0x80) --ini;
    char32_t cp;
    size_t v;
    size_t n = decodificar(s, ini, cp, v);
    // The sequence found must end exactly at fim; otherwise the tail is ill-formed and is kept.
    if (n != fim - ini || !eh_espaco(cp)) break;
    fim = ini;
  }
  return s.substr(0, fim);
}

}  // namespace corvanta::jogo
