#include "lib/json_profundidade.hpp"

namespace corvanta {

bool json_fundo_demais(std::string_view texto, int limite) {
  int nivel = 0;
  bool em_texto = false, escape = false;
  for (char c : texto) {
    if (em_texto) {
      if (escape) escape = false;
      else if (c == '\\') escape = true;
      else if (c == '"') em_texto = false;
    } else if (c == '"') {
      em_texto = true;
    } else if (c == '[' || c == '{') {
      if (++nivel > limite) return true;
    } else if (c == ']' || c == '}') {
      --nivel;
    }
  }
  return false;
}

}  // namespace corvanta
