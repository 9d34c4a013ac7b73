// How deep a JSON text nests and how many values it holds, checked before
// it is parsed: the JSON library copies and writes values recursively, so a
// text nested deeper than the limit is refused rather than overflowing a
// thread's stack later, and one holding more values than any real answer is
// refused rather than costing the process a gigabyte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

inline constexpr int PROFUNDIDADE_MAXIMA_JSON = 128;

// Whether arrays and objects of `texto` nest deeper than `limite` (strings
// and their escapes are skipped; the text need not be valid JSON).
bool json_fundo_demais(std::string_view texto, int limite = PROFUNDIDADE_MAXIMA_JSON);

// The most values an answer of a server may hold once parsed. Parsed
// values cost far more than their text (an empty object is 3 bytes of text
// and about a hundred in memory, more again as it is copied and written out
// for the page), so the byte ceiling of an answer alone does not bound its
// cost. The web API's answers hold a few thousand values at most.
inline constexpr std::size_t VALORES_MAXIMOS_JSON = 250000;

// At least the number of values `texto` parses into (one, plus one per
// comma, colon and opening bracket outside strings); cheap, and read before
// anything is built.
std::size_t valores_json(std::string_view texto);

// Why a server's answer is not parsed: "recursion limit exceeded" for one
// nested deeper than PROFUNDIDADE_MAXIMA_JSON, "too many values (more than
// N)" for one holding more than VALORES_MAXIMOS_JSON values; none when it may
// be parsed.
std::optional<std::string> json_caro_demais(std::string_view texto);

}  // namespace corvanta
