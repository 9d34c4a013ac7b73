// Lone UTF-16 surrogate escapes in JSON text. A browser's JSON.parse reads
// "\ud800" (a high or low surrogate escape without its partner) as a string
// holding that lone code unit; the native JSON reader refuses the whole text.
// Answers of the web API carry texts that players typed, so one such escape
// must not fail an answer that the page would have read.
#pragma once

#include <string>

namespace corvanta {

// Rewrites, inside the JSON strings of `texto`, every "\uXXXX" escape of a
// surrogate (D800 to DFFF) that is not one half of a high-then-low pair as
// "\uFFFD" (the replacement character, as the page shows a lone surrogate).
// Escaped backslashes ("\\ud800" is a backslash and the letters "ud800") and
// valid pairs are left alone; nothing outside strings is touched, and the
// text keeps its length, so positions in a reader's error stay right.
// Answers whether anything was rewritten.
bool trocar_substitutos_soltos(std::string& texto);

}  // namespace corvanta
