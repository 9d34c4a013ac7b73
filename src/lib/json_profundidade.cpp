/*
 * Each check scans the text once through fora_de_textos, which hands the callback only the
 * characters outside strings. json_fundo_demais counts bracket depth and stops at the first
 * opening past the limit. valores_json counts separators and opening brackets. json_caro_demais
 * runs the depth test first, then the count, and answers the first reason found.
 */
#include "lib/json_profundidade.hpp"

namespace corvanta {

namespace {

// Calls `f` with each character of `texto` outside strings (their escapes
// skipped) until it answers false.
template <class F>
void fora_de_textos(std::string_view texto, F f) {
  bool em_texto = false, escape = false;
  for (char c : texto) {
    if (em_texto) {
      if (escape) escape = false;
      else if (c == '\\') escape = true;
      else if (c == '"') em_texto = false;
    } else if (c == '"') {
      em_texto = true;
    } else if (!f(c)) {
      return;
    }
  }
}

}  // namespace

bool json_fundo_demais(std::string_view texto, int limite) {
  int nivel = 0;
  bool fundo = false;
  fora_de_textos(texto, [&](char c) {
    // Depth is tested only when a bracket opens: with limite 1, "[[]]" reaches nivel 2 and stops
    // the scan. Stray closers may push nivel below zero, which never sets fundo.
    if (c == '[' || c == '{') fundo = ++nivel > limite;
    else if (c == ']' || c == '}') --nivel;
    return !fundo;
  });
  return fundo;
}

std::size_t valores_json(std::string_view texto) {
  // Starts at 1 for the top value: "[1,2]" gives 1, plus one for '[' and one for ',', so 3: the
  // array and its two items.
  std::size_t n = 1;
  fora_de_textos(texto, [&](char c) {
    if (c == ',' || c == ':' || c == '[') ++n;
    return true;
  });
  return n;
}

std::optional<std::string> json_caro_demais(std::string_view texto) {
  if (json_fundo_demais(texto)) return std::string("recursion limit exceeded");
  if (valores_json(texto) > VALORES_MAXIMOS_JSON)
    return "too many values (more than " + std::to_string(VALORES_MAXIMOS_JSON) + ")";
  return std::nullopt;
}

}  // namespace corvanta
