// Scratch folders and small file helpers for the game tests.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/pasta_temporaria.hpp"
#include "support/sem_privilegios.hpp"

namespace corvanta::teste {

// Creates any missing parent folders first, then overwrites the file.
inline void escrever(const std::filesystem::path& p, const std::string& conteudo) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << conteudo;
}

// Reads the whole file as raw bytes, with no newline translation.
inline std::string ler(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace corvanta::teste
