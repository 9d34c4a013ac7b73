// Hostile archives and hostile game folders: links already in the
// destination, archives that expand without end or lie about their sizes,
// empty archives, and extractions killed mid-way.
#include <signal.h>
#include <sys/types.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/cliente.hpp"
#include "client/zip_fixtures.hpp"
#include "download/servidor_fake.hpp"
#include "platform/leitura_posicional.hpp"
#include "platform/zip.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using teste::EntradaZip;
using teste::ZipEditavel;

const std::string PREFIXO_ERRO = "Erro ao extrair ZIP (PowerShell): ";

bool eh_temp(const fs::path& p) {
  std::string n = p.filename().string();
  return n.rfind(".corvanta-", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".tmp";
}

// Every entry below `raiz` (links not followed), relative, folders with "/".
std::set<std::string> listar(const fs::path& raiz) {
  std::set<std::string> r;
  if (!fs::exists(fs::symlink_status(raiz))) return r;
  for (auto& e : fs::recursive_directory_iterator(raiz))
    r.insert(fs::relative(e.path(), raiz).string() + (e.is_directory() && !e.is_symlink() ? "/" : ""));
  return r;
}

// The archive's positional reads, seen through the extraction's pread:
// those that start at one watched place are counted, and those of at least
// `minimo` bytes fail with EIO when asked. Put in place for one scope.
class LeiturasNoLugar {
 public:
  LeiturasNoLugar(std::uint64_t lugar, bool falhar, std::size_t minimo = 0) {
    lugar_ = lugar;
    falhar_ = falhar;
    minimo_ = minimo;
    vezes_ = 0;
    pread_posicional = &ler;
  }
  ~LeiturasNoLugar() { pread_posicional = &::pread; }
  int vezes() const { return vezes_; }

 private:
  static ssize_t ler(int fd, void* dados, std::size_t n, off_t pos) {
    if (static_cast<std::uint64_t>(pos) == lugar_) {
      ++vezes_;
      if (falhar_ && n >= minimo_) {
        errno = EIO;
        return -1;
      }
    }
    return ::pread(fd, dados, n, pos);
  }
  static inline std::uint64_t lugar_ = 0;
  static inline bool falhar_ = false;
  static inline std::size_t minimo_ = 0;
  static inline std::atomic<int> vezes_{0};
};

class ExtracaoHostil : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = teste::pasta_teste("hostil");
    zip = dir / "cliente.zip";
    destino = dir / "Jogo";
    fora = dir / "fora";
    fs::create_directories(destino);
    fs::create_directories(fora);
    teste::gravar_arquivo(fora / ".bashrc", "original");
  }
  void TearDown() override { fs::remove_all(dir); }
  Resposta extrair() { return extrair_cliente(zip.string(), destino.string(), app); }

  fs::path dir, zip, destino, fora;
  teste::FakeAppHandle app;
};

TEST_F(ExtracaoHostil, LinksAlreadyInTheGameFolderAreNeverWrittenThrough) {
  struct Caso {
    std::string nome;
    std::vector<std::pair<std::string, fs::path>> links;  // below the destination -> target
    std::vector<EntradaZip> entradas;
  };
  std::vector<Caso> casos = {
      {"folder link", {{"Data", fora}}, {{"Wow.exe", "novo"}, {"Data/x.mpq", "dados"}}},
      // A Wine prefix as game folder: dosdevices/z: points at "/" (here: at `fora`'s parent).
      {"wine prefix drive link",
       {{"dosdevices/z:", dir}},
       {{"Wow.exe", "novo"}, {"dosdevices/z:/fora/.bashrc", "rm -rf ~"}}},
      {"link deeper, under a shared root that is dropped",
       {{"a/b", fora}},
       {{"R/a/ok.txt", "ok"}, {"R/a/b/c/novo.txt", "x"}}},
      {"explicit folder entry through a link", {{"Data", fora}}, {{"Wow.exe", "novo"}, {"Data/sub/", "", true}}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    fs::create_directories(destino);
    for (auto& [onde, alvo] : c.links) {
      fs::create_directories((destino / onde).parent_path());
      fs::create_directory_symlink(alvo, destino / onde);
    }
    auto antes_fora = listar(fora);
    auto antes_destino = listar(destino);
    teste::criar_zip(zip, c.entradas);
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    EXPECT_NE(r.erro().find("link"), std::string::npos) << r.erro();
    EXPECT_EQ(teste::ler_arquivo(fora / ".bashrc"), "original");
    EXPECT_EQ(listar(fora), antes_fora);
    // Folders are checked before any file is written.
    EXPECT_FALSE(fs::exists(destino / "Wow.exe"));
    for (auto& f : listar(destino)) EXPECT_TRUE(antes_destino.count(f) || f.back() == '/') << f;
    EXPECT_TRUE(fs::exists(zip));  // the archive is sound: kept
  }
}

TEST_F(ExtracaoHostil, ALinkAsTheGameFolderItselfIsTheChosenFolder) {
  // The player may pick a folder through a link; only links below it are refused.
  fs::create_directory_symlink(fora, dir / "atalho");
  teste::criar_zip(zip, {{"Wow.exe", "w"}, {"Data/x.mpq", "dados"}});
  auto r = extrair_cliente(zip.string(), (dir / "atalho").string(), app);
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(fora / "Data" / "x.mpq"), "dados");
}

TEST_F(ExtracaoHostil, EntriesSharingOneStreamAreRefusedBeforeAnyWrite) {
  // One deflated stream of 4 MiB of zeros, named by 200 entries of the
  // central directory: 800 MiB from a few kilobytes.
  teste::criar_zip(zip, {{"bomba/0.bin", std::string(4 << 20, '\0')}});
  auto z = ZipEditavel::ler(zip);
  ASSERT_EQ(z.registros.size(), 1u);
  auto modelo = z.registros[0];
  for (int i = 1; i < 200; ++i) {
    auto r = modelo;
    r.nome = "bomba/" + std::to_string(i) + ".bin";
    z.registros.push_back(r);
  }
  z.gravar(zip);
  ASSERT_LT(fs::file_size(zip), 64u * 1024);
  auto r = extrair();
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro().find("sobrepostas"), std::string::npos) << r.erro();
  EXPECT_TRUE(listar(destino).empty());
  EXPECT_FALSE(fs::exists(zip));  // corrupt: deleted

  // A stream that starts inside another entry's data overlaps too.
  teste::criar_zip(zip, {{"a.bin", std::string(100000, 'a'), false, false, true}, {"b.txt", "b"}});
  z = ZipEditavel::ler(zip);
  z.registros[1].definir_offset(z.registros[0].offset() + 40000);
  z.gravar(zip);
  r = extrair();
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro().find("sobrepostas"), std::string::npos) << r.erro();
  EXPECT_TRUE(listar(destino).empty());
}

TEST_F(ExtracaoHostil, LocalHeadersThatLeadTwoEntriesToOneStreamOverlap) {
  // The local header of "b.bin" sits inside the extra field of "a.bin"'s
  // local header, its name and extra lengths pointing at "a.bin"'s data:
  // counted with 30 header bytes each, the two ranges would not meet.
  const std::string zeros(1 << 20, '\0');
  teste::criar_zip(zip, {{"a.bin", zeros}, {"b.bin", zeros}});
  auto z = ZipEditavel::ler(zip);
  const std::string& l = z.local;
  const std::uint32_t hb = z.registros[1].offset();
  const std::uint32_t na = ZipEditavel::le(l, 26, 2), ma = ZipEditavel::le(l, 28, 2);
  const std::uint32_t ca = z.registros[0].campo(20);
  ASSERT_EQ(z.registros[1].campo(20), ca);
  std::string cab_a = l.substr(0, 30 + na), dados_a = l.substr(30 + na + ma, ca);
  std::string cab_b = l.substr(hb, 30) + z.registros[1].nome;
  cab_b.replace(28, 2, ZipEditavel::bytes_le(0, 2));
  const std::string campo = std::string(ca + 100, 'p') + cab_b;
  const std::string extra_a = ZipEditavel::bytes_le(0xCAFE, 2) +
                              ZipEditavel::bytes_le(static_cast<std::uint32_t>(campo.size()), 2) + campo;
  cab_a.replace(28, 2, ZipEditavel::bytes_le(static_cast<std::uint32_t>(extra_a.size()), 2));
  z.local = cab_a + extra_a + dados_a;
  z.registros[1].definir_offset(static_cast<std::uint32_t>(30 + na + 4 + ca + 100));
  ASSERT_GT(z.registros[1].offset(), 30 + ca);
  z.gravar(zip);

  auto r = extrair();
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro().find("entradas sobrepostas no arquivo ZIP: 'a.bin' e 'b.bin'"), std::string::npos) << r.erro();
  EXPECT_TRUE(listar(destino).empty());
  EXPECT_FALSE(fs::exists(zip));
}

TEST_F(ExtracaoHostil, DeclaredSizesAreEnforcedWhileWriting) {
  const std::string zeros(1 << 20, '\0');
  struct Caso {
    std::string nome;
    std::uint32_t declarado;
    std::string trecho;
  };
  for (auto& c : std::vector<Caso>{{"expands beyond", 10, "passam do tamanho declarado (10 bytes)"},
                                   {"ends short", 2u << 20, "declarados"}}) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    fs::create_directories(destino);
    teste::criar_zip(zip, {{"ok.txt", "bom"}, {"x.bin", zeros}});
    auto z = ZipEditavel::ler(zip);
    z.registros[1].definir_tamanho(c.declarado);
    z.gravar(zip);
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.erro().find("entrada corrompida 'x.bin'"), std::string::npos) << r.erro();
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    EXPECT_FALSE(fs::exists(destino / "x.bin"));
    for (auto& f : listar(destino)) EXPECT_FALSE(eh_temp(f)) << f;
    EXPECT_FALSE(fs::exists(zip));
  }
}

TEST_F(ExtracaoHostil, DeclaredTotalBeyondTheFreeSpaceIsRefusedBeforeWriting) {
  struct statvfs v {};
  ASSERT_EQ(::statvfs(destino.c_str(), &v), 0);
  std::uint64_t livre = static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
  // Entries that each declare almost 4 GiB, enough of them to pass the free
  // space, in bzip2 (a method whose expansion the extraction does not bound:
  // a stored or deflated entry declaring that much from one byte is corrupt).
  std::uint64_t n = livre / 0xFFFFFF00u + 2;
  ASSERT_LT(n, 60000u) << "too much free space for this test";
  std::vector<EntradaZip> entradas;
  for (std::uint64_t i = 0; i < n; ++i) entradas.push_back({"f" + std::to_string(i), "x", false, false, true});
  teste::criar_zip(zip, entradas);
  auto z = ZipEditavel::ler(zip);
  for (auto& r : z.registros) {
    r.definir_tamanho(0xFFFFFF00u);
    r.definir(10, ZIP_CM_BZIP2, 2);
  }
  z.gravar(zip);
  auto r = extrair();
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro().find("espaço livre insuficiente"), std::string::npos) << r.erro();
  EXPECT_TRUE(listar(destino).empty());
  EXPECT_TRUE(fs::exists(zip));  // not known to be corrupt: kept
}

TEST_F(ExtracaoHostil, EmptyAndHeaderOnlyArchivesAreCorrupt) {
  for (auto& [nome, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"0 bytes", ""}, {"end record only", std::string("PK\x05\x06", 4) + std::string(18, '\0')}}) {
    SCOPED_TRACE(nome);
    teste::gravar_arquivo(zip, bytes);
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    EXPECT_FALSE(fs::exists(zip));  // deleted: a new download starts afresh
    EXPECT_TRUE(app.eventos().empty());
  }
  // Where an empty archive is accepted (patches), an empty file still is none.
  teste::gravar_arquivo(zip, "");
  OpcoesExtracao op;
  op.aceitar_vazio = true;
  auto erro = extrair_zip(zip, destino, op);
  ASSERT_TRUE(erro.has_value());
  EXPECT_TRUE(erro->arquivo_corrompido);
}

TEST_F(ExtracaoHostil, StaleTemporaryFilesAreRemovedWhenTheFolderIsExtractedAgain) {
  fs::create_directories(destino / "Data");
  fs::create_directories(destino / "Outra");
  teste::gravar_arquivo(destino / "Data" / ".corvanta-0123456789abcdef-7.tmp", "resto");
  teste::gravar_arquivo(destino / ".corvanta-0123456789abcdef-8.tmp", "resto");
  teste::gravar_arquivo(destino / "Outra" / ".corvanta-0123456789abcdef-9.tmp", "resto");
  teste::gravar_arquivo(destino / "Data" / ".corvanta.tmp.txt", "do jogador");
  teste::criar_zip(zip, {{"Wow.exe", "w"}, {"Data/a.mpq", "a"}});
  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(listar(destino), (std::set<std::string>{"Wow.exe", "Data/", "Data/a.mpq", "Data/.corvanta.tmp.txt",
                                                    "Outra/", "Outra/.corvanta-0123456789abcdef-9.tmp"}));
}

// End records that all declare one directory of many records (each with a
// comment longer than what is left of the file, which libzip refuses, or
// each a valid one, as many as an archive may hold): the directory is read
// once, not once per end record, so neither memory nor time grows with
// their number.
TEST_F(ExtracaoHostil, EndRecordsThatRepeatOneDirectoryReadItOnce) {
  std::vector<EntradaZip> entradas;
  for (int i = 0; i < 400; ++i) entradas.push_back({"d/" + std::to_string(i) + ".txt", "x", false, false, true});
  teste::criar_zip(zip, entradas);
  const ZipEditavel z = ZipEditavel::ler(zip);
  const auto inicio = static_cast<std::uint32_t>(z.local.size());
  const std::string diretorio = z.diretorio(inicio);  // the records, then an end record without comment
  const std::string fim = diretorio.substr(diretorio.size() - 22);
  for (bool validos : {false, true}) {
    SCOPED_TRACE(validos ? "valid comments" : "comments longer than the rest of the file");
    const std::size_t extras = validos ? MAXIMO_FINS_CENTRAIS - 1 : 100;
    fs::remove_all(destino);
    std::string arquivo = z.local + diretorio.substr(0, diretorio.size() - 22);
    for (std::size_t k = 0; k <= extras; ++k) {
      // The bytes after this end record: the other end records.
      const auto resto = static_cast<std::uint32_t>((extras - k) * 22);
      const std::uint32_t comentario = validos ? resto : k == 0 ? 0 : 0xFFFF;
      arquivo += fim.substr(0, 20) + ZipEditavel::bytes_le(comentario, 2);
    }
    teste::gravar_arquivo(zip, arquivo);
    ASSERT_LT(arquivo.size(), 64u * 1024);  // libzip reads it whole from its end: no read of ours is libzip's

    LeiturasNoLugar leituras(inicio, false);
    auto r = extrair();
    ASSERT_TRUE(r.ok()) << r.erro();
    EXPECT_EQ(teste::ler_arquivo(destino / "399.txt"), "x");
    EXPECT_LE(leituras.vezes(), 1) << "reads of the directory";
  }
}

// A read that fails (EIO) is a fault of the disk, in our own reads of the
// archive's end and of the directory as in libzip's: the archive is kept,
// the text names the read error, and nothing is written.
TEST_F(ExtracaoHostil, AReadErrorKeepsTheArchive) {
  teste::criar_zip(zip, {{"Wow.exe", "w"}, {"Data/a.mpq", "a"}});
  const std::string pequeno = teste::ler_arquivo(zip);
  const auto inicio = static_cast<std::uint64_t>(ZipEditavel::ler(zip).local.size());
  // A directory of 96 KiB: libzip reads it apart from the archive's end.
  const std::string grande = teste::zip_de_muitas_entradas(2000);
  const std::string fim = grande.substr(grande.size() - 22);
  const std::uint64_t inicio_grande = ZipEditavel::le(fim, 16, 4);
  ASSERT_GT(grande.size() - inicio_grande, 65535u + 22 + 20);
  struct Caso {
    std::string nome;
    const std::string& arquivo;
    std::uint64_t lugar;
    std::size_t minimo;  // the smallest read there that fails
    std::string trecho;
  };
  const std::vector<Caso> casos = {
      {"our read of the central directory", pequeno, inicio, 0, "erro ao ler o arquivo ZIP"},
      {"our read of the archive's end, before libzip's", pequeno, 0, 0, "erro ao ler o arquivo ZIP"},
      {"our look at the directory's first bytes, before libzip's", grande, inicio_grande, 0,
       "erro ao ler o arquivo ZIP"},
      // Ours there reads 4 bytes; libzip reads a record or more.
      {"libzip's read of the central directory", grande, inicio_grande, 5, "arquivo ZIP ilegível"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::gravar_arquivo(zip, c.arquivo);
    LeiturasNoLugar leituras(c.lugar, true, c.minimo);
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_GT(leituras.vezes(), 0);
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    EXPECT_NE(r.erro().find(std::strerror(EIO)), std::string::npos) << r.erro();
    EXPECT_TRUE(fs::exists(zip));
    EXPECT_TRUE(listar(destino).empty());
  }
}

// End records that libzip takes and spends on: its open reads the
// directory of each one that starts with a central record, and so does
// ours. 200 of them, each declaring one directory of 65,535 records one
// byte longer than the last (so none repeats another), cost minutes; more
// than an archive holds are refused before libzip opens it, and the
// archive is deleted. So are ZIP64 end records declaring more entries than
// a classic one counts, with no central record where they point: libzip
// sets aside room for each before it looks there (one per 46 bytes of the
// archive: gigabytes for a client). An archive whose comment holds another
// archive, which stores a third one, is extracted: a few such end records.
TEST_F(ExtracaoHostil, EndRecordsBeyondWhatAnArchiveHoldsAreRefusedBeforeLibzipReadsThem) {
  std::string base = teste::zip_de_muitas_entradas(65535);
  const std::string fim = base.substr(base.size() - 22);
  base.resize(base.size() - 22);
  const std::uint32_t tamanho = ZipEditavel::le(fim, 12, 4);
  // [70,000 x 46 bytes of no records][ZIP64 end record][locator, end record] x n
  const std::uint64_t entradas64 = 70000, tamanho64 = entradas64 * 46;
  auto u64 = [](std::uint64_t v) {
    return ZipEditavel::bytes_le(static_cast<std::uint32_t>(v), 4) +
           ZipEditavel::bytes_le(static_cast<std::uint32_t>(v >> 32), 4);
  };
  const std::string fim64 = std::string("PK\x06\x06", 4) + u64(44) + ZipEditavel::bytes_le(45, 2) +
                            ZipEditavel::bytes_le(45, 2) + ZipEditavel::bytes_le(0, 4) + ZipEditavel::bytes_le(0, 4) +
                            u64(entradas64) + u64(entradas64) + u64(tamanho64) + u64(0);
  const std::string localizador = std::string("PK\x06\x07", 4) + ZipEditavel::bytes_le(0, 4) + u64(tamanho64) +
                                  ZipEditavel::bytes_le(1, 4);
  const std::string fim_classico = std::string("PK\x05\x06", 4) + std::string(4, '\0') +
                                   std::string(12, '\xFF') + ZipEditavel::bytes_le(0, 2);
  struct Caso {
    std::string nome;
    std::size_t fins;
    bool zip64;
  };
  for (const auto& c : std::vector<Caso>{{"200 end records declaring one directory", 200, false},
                                         {"9 end records declaring one directory", MAXIMO_FINS_CENTRAIS + 1, false},
                                         {"9 ZIP64 end records of 70,000 entries", MAXIMO_FINS_CENTRAIS + 1, true}}) {
    SCOPED_TRACE(c.nome);
    const std::size_t fins = c.fins;
    fs::remove_all(destino);
    std::string arquivo;
    if (c.zip64) {
      arquivo = std::string(tamanho64, '\0') + fim64;
      for (std::size_t k = 0; k < fins; ++k) arquivo += localizador + fim_classico;
    } else {
      arquivo = base;
      for (std::uint32_t k = 0; k < fins; ++k)
        arquivo += fim.substr(0, 12) + ZipEditavel::bytes_le(tamanho + k, 4) + fim.substr(16);
    }
    teste::gravar_arquivo(zip, arquivo);
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    EXPECT_NE(r.erro().find("registros de fim do diretório central demais"), std::string::npos) << r.erro();
    EXPECT_NE(r.erro().find("': " + std::to_string(fins) + " "), std::string::npos) << r.erro();
    EXPECT_TRUE(listar(destino).empty());
    EXPECT_FALSE(fs::exists(zip));
  }

  teste::criar_zip(dir / "anexo.zip", {{"anexo.txt", "anexo"}});
  const std::string anexo = teste::ler_arquivo(dir / "anexo.zip");
  teste::criar_zip(dir / "interno.zip", {{"leiame.txt", "interno"}, {"anexo.zip", anexo, false, false, true}});
  const std::string interno = teste::ler_arquivo(dir / "interno.zip");
  teste::criar_zip(zip, {{"Wow.exe", "w"}, {"Data/a.mpq", "a"}});
  std::string externo = teste::ler_arquivo(zip);
  externo.replace(externo.size() - 2, 2, ZipEditavel::bytes_le(static_cast<std::uint32_t>(interno.size()), 2));
  externo += interno;
  teste::gravar_arquivo(zip, externo);
  std::size_t registros = 0;
  for (std::size_t p = 0; (p = externo.find("PK\x05\x06", p)) != std::string::npos; ++p) ++registros;
  ASSERT_EQ(registros, 3u);
  fs::remove_all(destino);
  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(listar(destino), (std::set<std::string>{"Wow.exe", "Data/", "Data/a.mpq"}));
  EXPECT_EQ(teste::ler_arquivo(destino / "Data" / "a.mpq"), "a");
  EXPECT_FALSE(fs::exists(zip));
}

// What the central directory already says (a method read by no one here,
// an encrypted entry, a size from no compressed bytes, a name the file
// system cannot hold) refuses the archive before anything is written, and
// deletes it: a new download is the only way out.
TEST_F(ExtracaoHostil, WhatTheDirectorySaysRefusesTheArchiveBeforeAnyWrite) {
  const std::string zeros(1000, '\0');
  const std::string longo = std::string(300, 'n') + ".bin";
  struct Caso {
    std::string nome;
    std::string ultima;                                         // the name of the last entry
    std::function<void(ZipEditavel&, std::uint32_t)> editar;  // on the last entry's central record and local header
    std::string trecho;
  };
  std::vector<Caso> casos = {
      {"method 6 (implode)", "z.bin",
       [](ZipEditavel& z, std::uint32_t h) {
         z.registros.back().definir(10, 6, 2);
         z.local.replace(h + 8, 2, ZipEditavel::bytes_le(6, 2));
       },
       "Compression method not supported"},
      {"encrypted", "z.bin",
       [](ZipEditavel& z, std::uint32_t h) {
         z.registros.back().definir(8, z.registros.back().campo(8) | 1u, 2);
         z.local.replace(h + 6, 2, ZipEditavel::bytes_le(1, 2));
       },
       "No password provided"},
      {"a name of 304 bytes", "Data/" + longo, [](ZipEditavel&, std::uint32_t) {}, std::strerror(ENAMETOOLONG)},
      // A method libzip reads (stored and deflated entries already fail on
      // their sizes): no byte of bzip2 gives 1,000 (its empty stream alone
      // takes 14).
      {"bzip2, no compressed bytes for 1,000", "z.bin",
       [](ZipEditavel& z, std::uint32_t h) {
         z.registros.back().definir(10, ZIP_CM_BZIP2, 2);
         z.registros.back().definir(20, 0);
         z.local.replace(h + 8, 2, ZipEditavel::bytes_le(ZIP_CM_BZIP2, 2));
         z.local.replace(h + 18, 4, ZipEditavel::bytes_le(0, 4));
       },
       "entrada corrompida 'z.bin': 0 bytes de 1000 declarados"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    fs::create_directories(destino);
    teste::criar_zip(zip, {{"Wow.exe", "w"}, {"Data/a.mpq", "a"}, {c.ultima, zeros}});
    auto z = ZipEditavel::ler(zip);
    c.editar(z, z.registros.back().offset());
    z.gravar(zip);
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    EXPECT_TRUE(listar(destino).empty()) << r.erro();
    EXPECT_FALSE(fs::exists(zip));
  }
}

// A run killed at any moment leaves every file whole (old or new) under its
// final name, and the next run leaves no temporary file behind.
TEST_F(ExtracaoHostil, KilledRunsNeverLeaveTruncatedFiles) {
  std::vector<EntradaZip> entradas;
  std::map<std::string, std::string> novo, velho;
  std::mt19937 g(5);
  for (int i = 0; i < 240; ++i) {
    std::string texto;
    while (texto.size() < 48 * 1024) texto += "linha " + std::to_string(g()) + " do arquivo " + std::to_string(i) + "\n";
    std::string rel = "d" + std::to_string(i % 6) + "/f" + std::to_string(i) + ".txt";
    entradas.push_back({"R/" + rel, texto});
    novo[rel] = texto;
    if (i % 2 == 0) velho[rel] = "versão antiga " + std::to_string(i);
  }
  teste::criar_zip(zip, entradas);
  auto preparar = [&] {
    fs::remove_all(destino);
    for (auto& [rel, t] : velho) {
      fs::create_directories((destino / rel).parent_path());
      teste::gravar_arquivo(destino / rel, t);
    }
  };
  OpcoesExtracao op;
  op.remover_raiz_comum = true;
  op.sincronizar = false;  // a kill is not a power loss; the flush is not what is tested here
  preparar();
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(extrair_zip(zip, destino, op), std::nullopt);
  auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  preparar();

  std::uniform_int_distribution<long> quando(0, duracao.count() * 6 / 5);
  int mortos = 0;
  for (int rodada = 0; rodada < 25; ++rodada) {
    SCOPED_TRACE("round " + std::to_string(rodada));
    pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) _exit(extrair_zip(zip, destino, op) ? 1 : 0);
    std::this_thread::sleep_for(std::chrono::microseconds(quando(g)));
    if (::kill(filho, SIGKILL) == 0) ++mortos;
    int st = 0;
    ::waitpid(filho, &st, 0);
    for (auto& e : fs::recursive_directory_iterator(destino)) {
      if (!e.is_regular_file() || eh_temp(e.path())) continue;
      std::string rel = fs::relative(e.path(), destino).string();
      std::string t = teste::ler_arquivo(e.path());
      bool inteiro = (novo.count(rel) && t == novo[rel]) || (velho.count(rel) && t == velho[rel]);
      ASSERT_TRUE(inteiro) << rel << " holds " << t.size() << " bytes";
    }
  }
  EXPECT_GT(mortos, 0);
  ASSERT_EQ(extrair_zip(zip, destino, op), std::nullopt);
  std::size_t arquivos = 0;
  for (auto& e : fs::recursive_directory_iterator(destino)) {
    EXPECT_FALSE(eh_temp(e.path())) << e.path();
    if (!e.is_regular_file()) continue;
    ++arquivos;
    EXPECT_TRUE(teste::ler_arquivo(e.path()) == novo[fs::relative(e.path(), destino).string()]) << e.path();
  }
  EXPECT_EQ(arquivos, novo.size());
}

}  // namespace
}  // namespace corvanta
