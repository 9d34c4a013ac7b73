/*
 * Writes a fatal message to stderr and exits with code 101.
 */
#include "platform/erro_fatal.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace corvanta {

void erro_fatal(std::string_view mensagem, std::string_view causa) {
  std::string linha(mensagem);
  if (!causa.empty()) linha.append(": ").append(causa);
  linha.push_back('\n');
  (void)!::write(STDERR_FILENO, linha.data(), linha.size());
  std::_Exit(101);
}

}  // namespace corvanta
