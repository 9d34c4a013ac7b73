// Small UTF-8 helpers for the game side: validation, lossy conversion of
// names read from disk, Unicode lower-casing and white-space splitting.
#pragma once

#include <string>
#include <string_view>

namespace corvanta::jogo {

// True when `s` is well-formed UTF-8 (NUL bytes allowed).
bool utf8_valido(std::string_view s);

// `s` with every ill-formed sequence replaced by U+FFFD (one per maximal
// ill-formed subpart), so the result is always valid UTF-8.
std::string utf8_com_substituicao(std::string_view s);

// Lower-case by the Unicode rules; `s` must be valid UTF-8.
std::string minusculas(std::string_view s);

// ASCII-only lower-case; any bytes.
std::string minusculas_ascii(std::string_view s);

// Unicode White_Space property.
bool eh_espaco(char32_t c);

// The last run of non-white-space characters of `s` (valid UTF-8), or the
// empty text when `s` holds none.
std::string ultima_palavra(std::string_view s);

// `s` without Unicode white space at both ends. Bytes that are not valid
// UTF-8 are never trimmed.
std::string_view aparar(std::string_view s);

}  // namespace corvanta::jogo
