// A fresh scratch folder under the system's temporary folder, removed at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace corvanta::teste {

class PastaTemporaria {
 public:
  PastaTemporaria() {
    // mkdtemp replaces the six trailing X characters in place, so the template lives in a writable
    // std::string and the created path is read back from the returned pointer.
    std::string modelo = (std::filesystem::temp_directory_path() / "corvanta-teste-XXXXXX").string();
    char* p = ::mkdtemp(modelo.data());
    if (!p) throw std::runtime_error("mkdtemp");
    caminho_ = p;
  }
  ~PastaTemporaria() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
  }
  // Copies are deleted because each copy's destructor would remove the same folder.
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;

  const std::filesystem::path& caminho() const { return caminho_; }
  std::string str() const { return caminho_.string(); }
  std::filesystem::path operator/(const std::string& rel) const { return caminho_ / rel; }

 private:
  std::filesystem::path caminho_;
};

}  // namespace corvanta::teste
