// Archives written by the ZIP writers the staff's tools use (Info-ZIP's zip,
// Python's zipfile, bsdtar), run here over the files of a scratch folder.
// Each stores a .zip member as it is (Info-ZIP by default, the others as
// asked), which is how archives inside archives reach the extraction: their
// end records stay readable in the outer archive's last bytes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "download/servidor_fake.hpp"

namespace corvanta::teste {

enum class Escritor { InfoZip, Python, Bsdtar };

namespace detalhe {
inline std::string citado(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}
}  // namespace detalhe

// Writes `destino` from the files `nomes` of `pasta` (relative names, in
// this order), .zip members stored and the others deflated where the writer
// does so by default; `comentario` becomes the archive's comment (Python's
// zipfile writes any bytes there). Throws when the writer fails.
inline void escrever_zip(Escritor e, const std::filesystem::path& pasta, const std::vector<std::string>& nomes,
                         const std::filesystem::path& destino, const std::optional<std::string>& comentario = {}) {
  std::filesystem::remove(destino);
  std::string lista;
  for (const auto& n : nomes) lista += " " + detalhe::citado(n);
  std::string comando = "cd " + detalhe::citado(pasta.string()) + " && ";
  switch (e) {
    case Escritor::InfoZip:
      if (comentario) throw std::logic_error("comment: Python only");
      comando += "zip -q -X " + detalhe::citado(destino.string()) + lista;
      break;
    case Escritor::Bsdtar:
      if (comentario) throw std::logic_error("comment: Python only");
      comando += "bsdtar --format zip --options zip:compression=store -cf " + detalhe::citado(destino.string()) + lista;
      break;
    case Escritor::Python: {
      const std::filesystem::path arquivo_comentario = destino.string() + ".comentario";
      if (comentario) gravar_arquivo(arquivo_comentario, *comentario);
      comando += "python3 -c " +
                 detalhe::citado(
                     "import sys, zipfile\n"
                     "destino, comentario, nomes = sys.argv[1], sys.argv[2], sys.argv[3:]\n"
                     "with zipfile.ZipFile(destino, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                     "    for n in nomes:\n"
                     "        z.write(n, n, zipfile.ZIP_STORED if n.endswith('.zip') else zipfile.ZIP_DEFLATED)\n"
                     "    if comentario:\n"
                     "        z.comment = open(comentario, 'rb').read()\n") +
                 " " + detalhe::citado(destino.string()) + " " +
                 detalhe::citado(comentario ? arquivo_comentario.string() : "") + lista;
      break;
    }
  }
  if (std::system(comando.c_str()) != 0) throw std::runtime_error("the writer failed: " + comando);
}

// One archive that holds archives, as a real writer made it.
struct ArquivoComArquivos {
  std::string nome;
  std::string bytes;                            // the archive
  std::map<std::string, std::string> arquivos;  // what it unpacks to: name -> bytes
  std::size_t fins = 0;                         // end records in its bytes
};

// Patch-like archives (a game file, a data file, then the archives, so the
// archives' end records lie in the last 64 KiB): 9 and 50 small archives
// stored by Info-ZIP, 9 by Python's zipfile and by bsdtar, a zip of 3 zips
// that hold 3 zips each, 9 empty archives, an archive in the comment beside
// 7 stored ones, and 8 empty end records in the comment. Each holds more
// end records than MAXIMO_FINS_CENTRAIS. Built in `pasta`.
inline std::vector<ArquivoComArquivos> arquivos_que_guardam_arquivos(const std::filesystem::path& pasta) {
  namespace fs = std::filesystem;
  const fs::path origem = pasta / "origem", pequenos = pasta / "pequenos", saida = pasta / "saida.zip";
  std::vector<ArquivoComArquivos> r;
  fs::create_directories(origem);
  fs::create_directories(pequenos);
  // A small archive of one text file, by `e`, as `origem`/`nome`.
  auto pequeno = [&](Escritor e, const std::string& nome) {
    fs::remove_all(pequenos);
    fs::create_directories(pequenos);
    gravar_arquivo(pequenos / "leiame.txt", "dentro de " + nome + "\n");
    escrever_zip(e, pequenos, {"leiame.txt"}, origem / nome);
  };
  auto caso = [&](const std::string& nome, Escritor e, const std::function<void(std::vector<std::string>&)>& encher,
                  const std::optional<std::string>& comentario = {}) {
    fs::remove_all(origem);
    fs::create_directories(origem / "Data");
    std::vector<std::string> nomes = {"Wow.exe", "Data/a.mpq"};
    gravar_arquivo(origem / "Wow.exe", "executavel " + std::string(3000, 'w'));
    gravar_arquivo(origem / "Data" / "a.mpq", "dados " + std::string(3000, 'a'));
    encher(nomes);
    escrever_zip(e, origem, nomes, saida, comentario);
    ArquivoComArquivos a;
    a.nome = nome;
    a.bytes = ler_arquivo(saida);
    for (const auto& n : nomes) a.arquivos[n] = ler_arquivo(origem / n);
    for (std::size_t p = 0; (p = a.bytes.find("PK\x05\x06", p)) != std::string::npos; ++p) ++a.fins;
    r.push_back(std::move(a));
  };
  auto pequenos_por = [&](Escritor e, int n) {
    return [&, e, n](std::vector<std::string>& nomes) {
      for (int k = 0; k < n; ++k) {
        nomes.push_back("p" + std::to_string(k) + ".zip");
        pequeno(e, nomes.back());
      }
    };
  };

  caso("Info-ZIP, 9 small archives", Escritor::InfoZip, pequenos_por(Escritor::InfoZip, 9));
  caso("Info-ZIP, 50 small archives", Escritor::InfoZip, pequenos_por(Escritor::InfoZip, 50));
  caso("Python's zipfile, 9 stored archives", Escritor::Python, pequenos_por(Escritor::Python, 9));
  caso("bsdtar, 9 stored archives", Escritor::Bsdtar, pequenos_por(Escritor::Bsdtar, 9));
  caso("Info-ZIP, a zip of 3 zips that hold 3 zips each", Escritor::InfoZip, [&](std::vector<std::string>& nomes) {
    for (int m = 0; m < 3; ++m) {
      const fs::path meio = pasta / "meio";
      fs::remove_all(meio);
      fs::create_directories(meio);
      std::vector<std::string> folhas;
      for (int k = 0; k < 3; ++k) {
        folhas.push_back("f" + std::to_string(k) + ".zip");
        pequeno(Escritor::InfoZip, folhas.back());
        fs::rename(origem / folhas.back(), meio / folhas.back());
      }
      nomes.push_back("m" + std::to_string(m) + ".zip");
      escrever_zip(Escritor::InfoZip, meio, folhas, origem / nomes.back());
    }
  });
  caso("Python's zipfile, 9 empty archives", Escritor::Python, [&](std::vector<std::string>& nomes) {
    for (int k = 0; k < 9; ++k) {
      nomes.push_back("vazio" + std::to_string(k) + ".zip");
      escrever_zip(Escritor::Python, pequenos, {}, origem / nomes.back());
    }
  });
  pequeno(Escritor::Python, "comentario.zip");
  const std::string no_comentario = ler_arquivo(origem / "comentario.zip");
  caso("Python's zipfile, an archive in the comment and 7 stored ones", Escritor::Python,
       pequenos_por(Escritor::Python, 7), no_comentario);
  std::string fins_vazios;
  for (int k = 0; k < 8; ++k) fins_vazios += std::string("PK\x05\x06", 4) + std::string(18, '\0');
  caso("Python's zipfile, 8 empty end records in the comment", Escritor::Python, [](std::vector<std::string>&) {},
       fins_vazios);
  return r;
}

}  // namespace corvanta::teste
