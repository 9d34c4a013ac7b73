// How deep a JSON text nests, checked before it is parsed: the JSON library
// copies and writes values recursively, so a text nested deeper than the
// limit is refused rather than overflowing a thread's stack later.
#pragma once

#include <string_view>

namespace corvanta {

inline constexpr int PROFUNDIDADE_MAXIMA_JSON = 128;

// Whether arrays and objects of `texto` nest deeper than `limite` (strings
// and their escapes are skipped; the text need not be valid JSON).
bool json_fundo_demais(std::string_view texto, int limite = PROFUNDIDADE_MAXIMA_JSON);

}  // namespace corvanta
