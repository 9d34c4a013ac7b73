// Archives as other writers make them (Unicode path fields, empty entries
// with a compression method, 65,535 entries and more without ZIP64 records,
// two central directories, archives that hold archives), and which refusals
// delete the archive.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/cliente.hpp"
#include "client/zip_escritores.hpp"
#include "client/zip_fixtures.hpp"
#include "download/servidor_fake.hpp"
#include "platform/zip.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using teste::EntradaZip;
using Z = teste::ZipEditavel;

const std::string PREFIXO_ERRO = "Erro ao extrair ZIP (PowerShell): ";

std::string campo_extra(std::uint16_t id, const std::string& dados) {
  return Z::bytes_le(id, 2) + Z::bytes_le(static_cast<std::uint32_t>(dados.size()), 2) + dados;
}

std::uint32_t crc(const std::string& s) {
  return static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

std::string le64(std::uint64_t v) { return Z::bytes_le(static_cast<std::uint32_t>(v), 4) + Z::bytes_le(static_cast<std::uint32_t>(v >> 32), 4); }

// Sets the last 4 bytes of `s` so that its CRC-32 is `alvo`: the table
// indexes the 4 bytes must select are found from the end, then the bytes
// from the register after the rest.
void forjar_crc(std::string& s, std::uint32_t alvo) {
  std::uint32_t t[256];
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  std::uint32_t reg = ~alvo, indice[4] = {};
  for (int k = 3; k >= 0; --k) {
    for (std::uint32_t j = 0; j < 256; ++j)
      if ((t[j] >> 24) == (reg >> 24)) indice[k] = j;
    reg = ((reg ^ t[indice[k]]) << 8) | indice[k];
  }
  std::uint32_t r = ~crc(s.substr(0, s.size() - 4));
  for (int k = 0; k < 4; ++k) {
    s[s.size() - 4 + k] = static_cast<char>((r ^ indice[k]) & 0xFF);
    r = (r >> 8) ^ t[indice[k]];
  }
}

// What libzip itself reads for the entry `nome`.
std::string lido_pela_libzip(const fs::path& arquivo, const std::string& nome) {
  int e = 0;
  zip_t* za = zip_open(arquivo.c_str(), ZIP_RDONLY, &e);
  if (!za) return "(não abriu)";
  std::string r;
  if (zip_file_t* f = zip_fopen(za, nome.c_str(), 0)) {
    char b[4096];
    for (zip_int64_t n; (n = zip_fread(f, b, sizeof b)) > 0;) r.append(b, static_cast<std::size_t>(n));
    zip_fclose(f);
  }
  zip_discard(za);
  return r;
}

std::size_t contar_arquivos(const fs::path& raiz) {
  std::size_t n = 0;
  for (auto& e : fs::recursive_directory_iterator(raiz)) n += e.is_regular_file();
  return n;
}

class ExtracaoFormato : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = teste::pasta_teste("formato");
    zip = dir / "cliente.zip";
    destino = dir / "Jogo";
  }
  void TearDown() override { fs::remove_all(dir); }
  Resposta extrair() { return extrair_cliente(zip.string(), destino.string(), app); }

  fs::path dir, zip, destino;
  teste::FakeAppHandle app;
};

TEST_F(ExtracaoFormato, UnicodePathFieldsNameTheFilesAsLibzipDoes) {
  // Names stored in code page 437 (0x87 "ç", 0x82 "é"), as Info-ZIP writes
  // them on Windows, with the Unicode path field (0x7075) in the central
  // directory: version 1, the CRC-32 of the stored name, the UTF-8 name.
  teste::criar_zip(zip, {{"Mapa_.txt", "mapa"}, {"Cafe.txt", "cafe"}, {"ascii.txt", "a"}});
  auto z = Z::ler(zip);
  auto renomear = [&](std::size_t i, const std::string& bruto, const std::string& campo) {
    std::uint32_t h = z.registros[i].offset();
    z.local.replace(h + 30, bruto.size(), bruto);
    z.local.replace(h + 6, 2, Z::bytes_le(0, 2));  // no UTF-8 flag
    z.registros[i].definir(8, 0, 2);
    z.registros[i].nome = bruto;
    z.registros[i].extra += campo;
  };
  renomear(0, "Mapa\x87.txt", campo_extra(0x7075, "\x01" + Z::bytes_le(crc("Mapa\x87.txt"), 4) + "Mapaç.txt"));
  // A field whose CRC does not match the stored name is ignored: the name
  // is the stored one, read as code page 437.
  renomear(1, "Caf\x82.txt", campo_extra(0x7075, "\x01" + Z::bytes_le(crc("Caf\x82.txt") + 1, 4) + "Outro.txt"));
  z.gravar(zip);

  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(destino / "Mapaç.txt"), "mapa");
  EXPECT_EQ(teste::ler_arquivo(destino / "Café.txt"), "cafe");
  EXPECT_EQ(teste::ler_arquivo(destino / "ascii.txt"), "a");
  EXPECT_EQ(contar_arquivos(destino), 3u);
  EXPECT_FALSE(fs::exists(zip));
}

TEST_F(ExtracaoFormato, EntriesOfNoBytesAreEmptyFilesWhateverTheirMethod) {
  // Sets entry i's method, sizes and CRC in its central record and its local header.
  auto definir = [](Z& z, std::size_t i, std::uint32_t metodo, std::uint32_t comprimido, std::uint32_t tamanho,
                    std::uint32_t c) {
    auto& reg = z.registros[i];
    reg.definir(10, metodo, 2);
    reg.definir(16, c);
    reg.definir(20, comprimido);
    reg.definir(24, tamanho);
    std::uint32_t h = reg.offset();
    z.local.replace(h + 8, 2, Z::bytes_le(metodo, 2));
    z.local.replace(h + 14, 12, Z::bytes_le(c, 4) + Z::bytes_le(comprimido, 4) + Z::bytes_le(tamanho, 4));
  };
  teste::criar_zip(zip, {{"ok.txt", "ok"}, {"deflado.bin", "", false, false, true}, {"bzip2.bin", "", false, false, true}});
  auto z = Z::ler(zip);
  definir(z, 1, ZIP_CM_DEFLATE, 0, 0, 0);
  definir(z, 2, ZIP_CM_BZIP2, 0, 0, 0);
  z.gravar(zip);
  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(destino / "ok.txt"), "ok");
  EXPECT_TRUE(fs::is_regular_file(destino / "deflado.bin"));
  EXPECT_EQ(fs::file_size(destino / "deflado.bin"), 0u);
  EXPECT_EQ(fs::file_size(destino / "bzip2.bin"), 0u);

  // No bytes and a declared size, or a CRC that is not that of nothing, stay corrupt.
  struct Caso {
    std::string nome;
    std::uint32_t tamanho, c;
    std::string trecho;
  };
  for (auto& c : std::vector<Caso>{{"declared size", 5, 0, "entrada corrompida 'deflado.bin'"},
                                   {"CRC of something", 0, 0x1234, "CRC"}}) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    teste::criar_zip(zip, {{"deflado.bin", "", false, false, true}});
    z = Z::ler(zip);
    definir(z, 0, ZIP_CM_DEFLATE, 0, c.tamanho, c.c);
    z.gravar(zip);
    r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    EXPECT_FALSE(fs::exists(destino / "deflado.bin"));
    EXPECT_FALSE(fs::exists(zip));
  }
}

// An archive refused for its own bytes is deleted, so the next download
// starts afresh instead of finding it complete and failing the same way.
TEST_F(ExtracaoFormato, EveryRefusalThatComesFromTheArchiveBytesDeletesIt) {
  const std::string zeros(1 << 16, '\0');
  struct Caso {
    std::string nome;
    std::function<void(Z&)> editar;  // on the record of "x.bin"
    std::string trecho;
  };
  std::vector<Caso> casos = {
      {"ZIP64 marker without its extra field", [](Z& z) { z.registros[1].definir_tamanho(0xFFFFFFFFu); },
       "No such file"},
      {"flagged encrypted in the central directory only",
       [](Z& z) { z.registros[1].definir(8, z.registros[1].campo(8) | 1u, 2); }, "password"},
      {"ZIP64 field declaring 2^62 bytes",
       [](Z& z) {
         z.registros[1].definir_tamanho(0xFFFFFFFFu);
         z.registros[1].extra += campo_extra(0x0001, le64(1ull << 62));
       },
       "entrada corrompida 'x.bin'"},
      {"ZIP64 field declaring 2^62 compressed bytes",
       [](Z& z) {
         z.registros[1].definir(20, 0xFFFFFFFFu);
         z.registros[1].extra += campo_extra(0x0001, le64(1ull << 62));
       },
       "entrada corrompida 'x.bin'"},
      {"stored entry declaring more than its data",
       [](Z& z) { z.registros[2].definir_tamanho(0xFFFFFF00u); }, "entrada corrompida 'y.bin'"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    teste::criar_zip(zip, {{"ok.txt", "ok"}, {"x.bin", zeros}, {"y.bin", "armazenado", false, false, true}});
    auto z = Z::ler(zip);
    c.editar(z);
    z.gravar(zip);
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    EXPECT_FALSE(fs::exists(destino / "x.bin"));
    EXPECT_FALSE(fs::exists(zip));
  }
}

TEST_F(ExtracaoFormato, SixtyFiveThousandEntriesAndMoreWithoutZip64Records) {
  // 65,535 entries count 0xFFFF, which without a ZIP64 locator is no ZIP64
  // marker (libzip's own writer makes such archives); 65,537 entries count
  // 1, the directory's size still covering every record.
  for (std::size_t n : {65535u, 65537u}) {
    SCOPED_TRACE(n);
    fs::remove_all(destino);
    teste::gravar_arquivo(zip, teste::zip_de_muitas_entradas(n));
    std::vector<std::uint64_t> contagens;
    OpcoesExtracao op;
    op.progresso = [&](std::uint64_t feitos, std::uint64_t total) {
      if (feitos == total) contagens.push_back(total);
    };
    fs::create_directories(destino);
    ASSERT_EQ(extrair_zip(zip, destino, op), std::nullopt);
    EXPECT_EQ(contagens, std::vector<std::uint64_t>{n});
    EXPECT_EQ(teste::ler_arquivo(destino / "d" / "fim.txt"), "fim");
    // Through the client command, the shared root "d/" dropped.
    fs::remove_all(destino);
    auto r = extrair();
    ASSERT_TRUE(r.ok()) << r.erro();
    EXPECT_EQ(teste::ler_arquivo(destino / "fim.txt"), "fim");
  }
}

// Two central directories, each with its end record, that name the same
// entry: the data read are those of the directory libzip reads.
TEST_F(ExtracaoFormato, OfTwoCentralDirectoriesTheOneLibzipReadsIsRead) {
  struct Caso {
    std::string nome;
    std::string primeiro, segundo;
  };
  std::string forjado = "segundo conteúdo......";
  forjar_crc(forjado, crc("primeiro conteúdo....."));
  ASSERT_EQ(crc(forjado), crc("primeiro conteúdo....."));
  ASSERT_EQ(forjado.size(), std::string("primeiro conteúdo.....").size());
  for (auto& c : std::vector<Caso>{{"different CRCs", "primeiro", "segundo!"},
                                   {"one size and CRC, other bytes", "primeiro conteúdo.....", forjado}}) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    teste::criar_zip(zip, {{"a.txt", c.primeiro, false, false, true}});
    auto z1 = Z::ler(zip);
    teste::criar_zip(zip, {{"a.txt", c.segundo, false, false, true}});
    auto z2 = Z::ler(zip);
    // [local 1][local 2][directory 1 + end][directory 2 + end]
    const auto inicio1 = static_cast<std::uint32_t>(z1.local.size() + z2.local.size());
    z2.registros[0].definir_offset(static_cast<std::uint32_t>(z1.local.size()));
    const std::string d1 = z1.diretorio(inicio1);
    teste::gravar_arquivo(zip, z1.local + z2.local + d1 + z2.diretorio(inicio1 + static_cast<std::uint32_t>(d1.size())));
    const std::string esperado = lido_pela_libzip(zip, "a.txt");
    ASSERT_TRUE(esperado == c.primeiro || esperado == c.segundo) << esperado;

    auto r = extrair();
    ASSERT_TRUE(r.ok()) << r.erro();
    EXPECT_EQ(teste::ler_arquivo(destino / "a.txt"), esperado);
  }
}

// Records written byte by byte, for archives no writer here makes: stored
// entries of version 2.0, dated 1980-01-01 at `hora` (the DOS time field).
std::string cabecalho_local(const std::string& nome, const std::string& dados, std::uint32_t hora = 0) {
  const auto t = static_cast<std::uint32_t>(dados.size());
  return std::string("PK\x03\x04", 4) + Z::bytes_le(20, 2) + Z::bytes_le(0, 2) + Z::bytes_le(0, 2) +
         Z::bytes_le(hora, 2) + Z::bytes_le(0x21, 2) + Z::bytes_le(crc(dados), 4) + Z::bytes_le(t, 4) +
         Z::bytes_le(t, 4) + Z::bytes_le(static_cast<std::uint32_t>(nome.size()), 2) + Z::bytes_le(0, 2) + nome + dados;
}

// The central record of such an entry; with `zip64` its sizes and offset
// are 0xFFFFFFFF and sit in a ZIP64 extra field.
std::string registro_central(const std::string& nome, const std::string& dados, std::uint64_t offset,
                             std::uint32_t hora = 0, bool zip64 = false) {
  const auto t = static_cast<std::uint32_t>(dados.size());
  const std::string extra = zip64 ? campo_extra(0x0001, le64(t) + le64(t) + le64(offset)) : "";
  const std::uint32_t t32 = zip64 ? 0xFFFFFFFFu : t, o32 = zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(offset);
  return std::string("PK\x01\x02", 4) + Z::bytes_le(zip64 ? 45 : 20, 2) + Z::bytes_le(zip64 ? 45 : 20, 2) +
         Z::bytes_le(0, 2) + Z::bytes_le(0, 2) + Z::bytes_le(hora, 2) + Z::bytes_le(0x21, 2) +
         Z::bytes_le(crc(dados), 4) + Z::bytes_le(t32, 4) + Z::bytes_le(t32, 4) +
         Z::bytes_le(static_cast<std::uint32_t>(nome.size()), 2) + Z::bytes_le(static_cast<std::uint32_t>(extra.size()), 2) +
         Z::bytes_le(0, 2) + Z::bytes_le(0, 2) + Z::bytes_le(0, 2) + Z::bytes_le(0, 4) + Z::bytes_le(o32, 4) + nome + extra;
}

// A classic end record: `disco` in both disk fields, the two entry counts,
// the directory's size and start, the comment's length.
std::string fim_central(std::uint32_t no_disco, std::uint32_t entradas, std::uint32_t tamanho, std::uint32_t inicio,
                        std::uint32_t disco = 0, std::uint32_t comentario = 0) {
  return std::string("PK\x05\x06", 4) + Z::bytes_le(disco, 2) + Z::bytes_le(disco, 2) + Z::bytes_le(no_disco, 2) +
         Z::bytes_le(entradas, 2) + Z::bytes_le(tamanho, 4) + Z::bytes_le(inicio, 4) + Z::bytes_le(comentario, 2);
}

// A ZIP64 end record at `pos` for a directory of `entradas` records, then its locator.
std::string fim_zip64(std::uint64_t pos, std::uint64_t entradas, std::uint64_t tamanho, std::uint64_t inicio) {
  return std::string("PK\x06\x06", 4) + le64(44) + Z::bytes_le(45, 2) + Z::bytes_le(45, 2) + Z::bytes_le(0, 4) +
         Z::bytes_le(0, 4) + le64(entradas) + le64(entradas) + le64(tamanho) + le64(inicio) +
         std::string("PK\x06\x07", 4) + Z::bytes_le(0, 4) + le64(pos) + Z::bytes_le(1, 4);
}

// With a ZIP64 locator, libzip takes the disk numbers from it and the
// figures from the ZIP64 end record, whatever the classic end record's
// disk and count fields say. 3MF writers fill those with 0xFFFF (libzip's
// regression archive zip64-3mf.zip is one): such an archive is sound.
TEST_F(ExtracaoFormato, AZip64ArchiveWhoseClassicEndRecordHoldsFfffIsExtracted) {
  const std::string l1 = cabecalho_local("3D/model.xml", "<model/>");
  const std::string l2 = cabecalho_local("Metadata/thumbnail.png", "png");
  const std::string cd = registro_central("3D/model.xml", "<model/>", 0, 0, true) +
                         registro_central("Metadata/thumbnail.png", "png", l1.size(), 0, true);
  const std::uint64_t inicio = l1.size() + l2.size();
  teste::gravar_arquivo(zip, l1 + l2 + cd + fim_zip64(inicio + cd.size(), 2, cd.size(), inicio) +
                                 fim_central(0xFFFF, 0xFFFF, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF));
  ASSERT_EQ(lido_pela_libzip(zip, "3D/model.xml"), "<model/>");

  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(destino / "3D" / "model.xml"), "<model/>");
  EXPECT_EQ(teste::ler_arquivo(destino / "Metadata" / "thumbnail.png"), "png");
  EXPECT_FALSE(fs::exists(zip));
}

// A ZIP64 directory whose classic end record does not count as one disk
// (entries on this disk 0 of 1, or 0xFFFF in its disk fields), and a
// classic directory earlier in the file that names the same entry, with
// the same size and CRC, at another offset. Of the two, libzip reads the
// first one it finds unless the other one's local headers agree with it
// better (here: the classic record's time differs from its local header's).
// The data installed are always those libzip reads: the offset is compared too.
TEST_F(ExtracaoFormato, OfAClassicAndAZip64DirectoryTheOneLibzipReadsIsRead) {
  const std::string verdadeiro = "primeiro conteúdo.....";
  std::string forjado = "segundo conteúdo......";
  forjar_crc(forjado, crc(verdadeiro));
  struct Caso {
    std::string nome;
    bool ffff;              // the last end record: 0xFFFF in its disk fields and counts, else 0 of 1 entries
    bool horas_diferentes;  // the classic directory's record and its local header disagree on the time
    std::string lido;       // what libzip reads
  };
  // [local: verdadeiro][local: forjado][classic directory -> forjado][end][ZIP64 directory -> verdadeiro][ZIP64 end, locator][end]
  const std::string l1 = cabecalho_local("a.txt", verdadeiro), l2 = cabecalho_local("a.txt", forjado);
  for (const auto& [nome, ffff, horas, lido] : std::vector<Caso>{
           {"0 of 1 entries on this disk", false, true, verdadeiro},
           {"0xFFFF disk fields", true, true, verdadeiro},
           {"0 of 1 entries, headers agreeing", false, false, forjado},
           {"0xFFFF disk fields, headers agreeing", true, false, forjado}}) {
    SCOPED_TRACE(nome);
    fs::remove_all(destino);
    const std::string d1 = registro_central("a.txt", forjado, l1.size(), horas ? 0x1234 : 0);
    const std::uint64_t inicio1 = l1.size() + l2.size();
    const std::string e1 = fim_central(1, 1, static_cast<std::uint32_t>(d1.size()), static_cast<std::uint32_t>(inicio1));
    const std::string d2 = registro_central("a.txt", verdadeiro, 0, 0, true);
    const std::uint64_t inicio2 = inicio1 + d1.size() + e1.size();
    const std::string fim = ffff ? fim_central(0xFFFF, 0xFFFF, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF)
                                : fim_central(0, 1, static_cast<std::uint32_t>(d2.size()), static_cast<std::uint32_t>(inicio2));
    teste::gravar_arquivo(zip, l1 + l2 + d1 + e1 + d2 + fim_zip64(inicio2 + d2.size(), 1, d2.size(), inicio2) + fim);
    ASSERT_EQ(lido_pela_libzip(zip, "a.txt"), lido);

    auto r = extrair();
    ASSERT_TRUE(r.ok()) << r.erro();
    EXPECT_EQ(teste::ler_arquivo(destino / "a.txt"), lido);
  }
}

// Archives that hold archives, as Info-ZIP, Python's zipfile and bsdtar
// write them: each stored member leaves its own end record in the last
// bytes, whose directory counts from that member's first byte, so libzip
// looks there once and goes on. However many there are, the archive is
// extracted with the bytes libzip reads.
TEST_F(ExtracaoFormato, ArchivesThatHoldArchivesAsRealWritersMakeThem) {
  for (const auto& a : teste::arquivos_que_guardam_arquivos(dir / "escritores")) {
    SCOPED_TRACE(a.nome);
    ASSERT_GT(a.fins, MAXIMO_FINS_CENTRAIS);
    fs::remove_all(destino);
    teste::gravar_arquivo(zip, a.bytes);
    std::map<std::string, std::string> da_libzip;
    for (const auto& [nome, bytes] : a.arquivos) da_libzip[nome] = lido_pela_libzip(zip, nome);
    ASSERT_EQ(da_libzip, a.arquivos);

    auto r = extrair();
    EXPECT_TRUE(r.ok()) << r.erro();
    if (!r.ok()) continue;
    std::map<std::string, std::string> extraidos;
    for (auto& e : fs::recursive_directory_iterator(destino))
      if (e.is_regular_file()) extraidos[fs::relative(e.path(), destino).string()] = teste::ler_arquivo(e.path());
    EXPECT_EQ(extraidos, a.arquivos);
    EXPECT_FALSE(fs::exists(zip));
  }
}

}  // namespace
}  // namespace corvanta
