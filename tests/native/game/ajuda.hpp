// Scratch folders and small file helpers for the game tests.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace corvanta::teste {

// A fresh folder under the system's temporary folder, removed at the end.
class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "corvanta-jogo-XXXXXX").string();
    char* p = ::mkdtemp(modelo.data());
    if (!p) throw std::runtime_error("mkdtemp");
    caminho_ = p;
  }
  ~PastaTemporaria() {
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;

  const std::filesystem::path& caminho() const { return caminho_; }
  std::string str() const { return caminho_.string(); }
  std::filesystem::path operator/(const std::string& rel) const { return caminho_ / rel; }

 private:
  std::filesystem::path caminho_;
};

inline void escrever(const std::filesystem::path& p, const std::string& conteudo) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << conteudo;
}

inline std::string ler(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline bool sou_root() { return ::geteuid() == 0; }

}  // namespace corvanta::teste
