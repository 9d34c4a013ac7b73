/*
 * Tests the client's archive extraction and client download commands with real ZIP files built on
 * disk and a fake HTTP server. The Extracao fixture gives each test its own folder with the
 * archive path and the game folder. It calls extrair_cliente with a fake app handle that records
 * the emitted events, and TearDown removes the whole folder. The extraction cases cover dropping a
 * shared root, overwriting files and links, hostile names, corrupt archives and which failures
 * delete the archive, ZIP64, progress order and throttling, and the command dispatcher. The
 * BaixarCliente fixture drives baixar_cliente against ServidorFake with a test clock, covering
 * errors, an already complete file, refused bodies, and cancel followed by resume.
 */
#include "client/cliente.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/zip_fixtures.hpp"
#include "download/servidor_fake.hpp"
#include "lib/dispatcher.hpp"
#include "lib/enderecos.hpp"
#include "platform/zip.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using teste::EntradaZip;
using teste::FakeAppHandle;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorFake;

// Extraction failures checked below must begin with this text; rfind at position 0 passes only a
// prefix match.
const std::string PREFIXO_ERRO = "Erro ao extrair ZIP (PowerShell): ";

// Returns every path under raiz relative to it, with a trailing slash on real directories so
// expected sets can tell folders from files; a symlinked directory gets no slash. A missing root
// gives an empty set instead of throwing, which lets failure cases assert that nothing was
// written.
std::set<std::string> listar(const fs::path& raiz) {
  std::set<std::string> r;
  if (!fs::exists(raiz)) return r;
  for (auto& e : fs::recursive_directory_iterator(raiz))
    r.insert(fs::relative(e.path(), raiz).string() + (e.is_directory() && !e.is_symlink() ? "/" : ""));
  return r;
}

class Extracao : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = teste::pasta_teste("extracao");
    zip = dir / "cliente.zip";
    destino = dir / "Jogo";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Uses the fixture's current paths, so a test that changes destino before calling it extracts
  // into the new folder.
  Resposta extrair() { return extrair_cliente(zip.string(), destino.string(), app); }

  fs::path dir, zip, destino;
  FakeAppHandle app;
};

TEST_F(Extracao, CommonRootIsDroppedAndTheArchiveDeleted) {
  teste::criar_zip(zip, {{"WoW/", "", true}, {"WoW/Wow.exe", "MZexe"}, {"WoW/Data/a.mpq", std::string(5000, 'a')}});
  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), "null");
  // The single top folder WoW/ is stripped, so its children land directly in the game folder.
  EXPECT_EQ(listar(destino), (std::set<std::string>{"Wow.exe", "Data/", "Data/a.mpq"}));
  EXPECT_EQ(teste::ler_arquivo(destino / "Wow.exe"), "MZexe");
  EXPECT_EQ(teste::ler_arquivo(destino / "Data" / "a.mpq"), std::string(5000, 'a'));
  // A successful extraction deletes the archive.
  EXPECT_FALSE(fs::exists(zip));
  // Faster than 500 ms: only the closing event, with its fixed values.
  auto ev = app.eventos();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].nome, "progresso-extracao");
  // The payload reports 100 of 100 rather than the archive's three entries.
  EXPECT_EQ(ev[0].payload.dump(), R"({"extraidos":100,"porcentagem":100,"total":100})");
}

TEST_F(Extracao, RootIsKeptUnlessEveryEntrySharesOne) {
  struct Caso {
    std::string nome;
    std::vector<EntradaZip> entradas;
    std::set<std::string> esperado;
  };
  // Backslashes count as separators when finding the root. In the last case the blank name "R/ "
  // is not written but still shares the root, so R/ is dropped and only x remains.
  std::vector<Caso> casos = {
      {"top-level entry", {{"Wow.exe", "x"}, {"Data/a.mpq", "y"}}, {"Wow.exe", "Data/", "Data/a.mpq"}},
      {"two top folders", {{"A/x.txt", "x"}, {"B/y.txt", "y"}}, {"A/", "A/x.txt", "B/", "B/y.txt"}},
      {"backslash separators", {{"WoW\\Wow.exe", "x"}, {"WoW\\Data\\a.mpq", "y"}}, {"Wow.exe", "Data/", "Data/a.mpq"}},
      {"nested folders under the root", {{"R/a/b/c.txt", "c"}, {"R/d/", "", true}}, {"a/", "a/b/", "a/b/c.txt", "d/"}},
      {"blank name only counts", {{"R/", "", true}, {"R/ ", "z"}, {"R/x", "x"}}, {"x"}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Cleared before each case so files from one case cannot satisfy the next.
    fs::remove_all(destino);
    teste::criar_zip(zip, c.entradas);
    auto r = extrair();
    ASSERT_TRUE(r.ok()) << r.erro();
    EXPECT_EQ(listar(destino), c.esperado);
  }
  // raiz_comum gives no root for an empty list or when a name starts with a slash; a folder entry
  // equal to the root still counts, and the root is returned with its slash.
  EXPECT_EQ(raiz_comum({}), std::nullopt);
  EXPECT_EQ(raiz_comum({"R/a", "/R/b"}), std::nullopt);
  EXPECT_EQ(raiz_comum({"R/", "R/a"}), std::optional<std::string>("R/"));
}

TEST_F(Extracao, OverwritesFilesAndReplacesLinksInsteadOfFollowingThem) {
  fs::create_directories(destino / "Data");
  // The old file is longer than the new content, so any leftover tail would show if the file were
  // not truncated.
  teste::gravar_arquivo(destino / "Wow.exe", "velho e mais comprido");
  teste::gravar_arquivo(dir / "fora.txt", "intocado");
  // config.txt is a link to a file outside the game folder; extraction must replace the link
  // itself, so fora.txt keeps its content.
  fs::create_symlink(dir / "fora.txt", destino / "Data" / "config.txt");
  teste::criar_zip(zip, {{"Wow.exe", "novo"}, {"Data/config.txt", "do arquivo"}});
  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(destino / "Wow.exe"), "novo");
  EXPECT_FALSE(fs::is_symlink(destino / "Data" / "config.txt"));
  EXPECT_EQ(teste::ler_arquivo(destino / "Data" / "config.txt"), "do arquivo");
  EXPECT_EQ(teste::ler_arquivo(dir / "fora.txt"), "intocado");
  // No temporary files are left behind.
  EXPECT_EQ(listar(destino), (std::set<std::string>{"Wow.exe", "Data/", "Data/config.txt"}));
}

TEST_F(Extracao, ANameThatAppearsTwiceEndsWithTheLaterEntry) {
  std::vector<EntradaZip> entradas;
  for (int i = 0; i < 40; ++i) entradas.push_back({"f" + std::to_string(i) + ".txt", "x"});
  entradas.push_back({"dup.txt", "primeiro"});
  // "dvp.txt" is as long as "dup.txt", so changing one byte makes the names equal without moving
  // any offset.
  entradas.push_back({"dvp.txt", "segundo"});
  teste::criar_zip(zip, entradas);
  // Rename the second entry in its local and central headers.
  std::string b = teste::ler_arquivo(zip);
  // Each occurrence, in the local header and the central record, gets its second character changed
  // from v to u.
  for (auto p = b.find("dvp.txt"); p != std::string::npos; p = b.find("dvp.txt", p)) b[p + 1] = 'u';
  teste::gravar_arquivo(zip, b);
  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(destino / "dup.txt"), "segundo");
  // 40 fillers plus one dup.txt: the duplicated name yields a single file.
  EXPECT_EQ(listar(destino).size(), 41u);
}

TEST_F(Extracao, HostileNamesAndLinksWriteNothingAnywhere) {
  struct Caso {
    std::string nome;
    EntradaZip entrada;
  };
  std::vector<Caso> casos = {
      {"parent folder", {"../evil.txt", "x"}},
      {"parent inside", {"ok/../../evil.txt", "x"}},
      {"absolute", {"/evil-corvanta-test.txt", "x"}},
      {"drive letter", {"C:/evil.txt", "x"}},
      {"drive letter, no slash", {"c:evil.txt", "x"}},
      {"backslash parent", {"..\\evil.txt", "x"}},
      {"backslash parent inside", {"ok\\..\\..\\evil.txt", "x"}},
      {"symbolic link", {"Data/link", "/etc/passwd", false, true}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    fs::create_directories(destino);
    // Harmless entries come before the hostile one, and the empty listing below shows the archive
    // is refused before any entry is written.
    teste::criar_zip(zip, {{"a.txt", "bom"}, {"Data/b.txt", "bom"}, c.entrada});
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    // The error text names the offending entry.
    EXPECT_NE(r.erro().find(c.entrada.nome), std::string::npos) << r.erro();
    EXPECT_TRUE(listar(destino).empty());
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    EXPECT_FALSE(fs::exists("/evil-corvanta-test.txt"));
    EXPECT_FALSE(fs::exists(zip));  // refused for its own bytes: deleted
    // A refused archive emits no progress event.
    EXPECT_TRUE(app.eventos().empty());
  }
  // Absolute once the shared root is dropped.
  {
    SCOPED_TRACE("root then absolute");
    fs::remove_all(destino);
    fs::create_directories(destino);
    // The second name is R/ followed by an absolute path; once the shared R/ is removed it becomes
    // absolute and must still be refused.
    teste::criar_zip(zip, {{"R/a.txt", "bom"}, {"R/" + (dir / "evil.txt").string(), "x"}});
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    EXPECT_NE(r.erro().find("evil.txt"), std::string::npos) << r.erro();
    EXPECT_TRUE(listar(destino).empty());
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    EXPECT_FALSE(fs::exists(zip));  // refused for its own bytes: deleted
  }
}

TEST_F(Extracao, CorruptOrUnreadableArchivesFailAndAreDeleted) {
  // A recognisable payload lets the cases find an entry's bytes in the archive by plain search.
  const std::string marca = "CONTEUDO-ARMAZENADO-" + std::string(2000, 'q');
  struct Caso {
    std::string nome;
    std::function<void()> preparar;
    std::string trecho;  // part of the error text
  };
  std::vector<Caso> casos = {
      {"bad CRC",
       [&] {
         // x.bin is stored (fifth field true), so a changed byte still leaves a readable entry
         // whose CRC no longer matches.
         teste::criar_zip(zip, {{"ok.txt", "bom"}, {"x.bin", marca, false, false, true}});
         std::string b = teste::ler_arquivo(zip);
         // XOR with 0x20 flips one bit, 100 bytes into the stored payload.
         b[b.find(marca) + 100] ^= 0x20;
         teste::gravar_arquivo(zip, b);
       },
       "CRC"},
      {"damaged deflated data",
       [&] {
         teste::criar_zip(zip, {{"ok.txt", "bom"}, {"x.bin", marca + std::string(50000, 'z')}});
         std::string b = teste::ler_arquivo(zip);
         auto dados = b.find("x.bin") + 5;  // the entry's deflated bytes follow its local header
         // Flips 32 bytes, starting 8 after the end of the name, inside the deflated data.
         for (std::size_t i = dados + 8; i < dados + 40; ++i) b[i] = static_cast<char>(b[i] ^ 0x5A);
         teste::gravar_arquivo(zip, b);
       },
       "entrada corrompida 'x.bin'"},
      {"deflated stream cut short by its compressed size",
       [&] {
         teste::criar_zip(zip, {{"ok.txt", "bom"}, {"x.bin", teste::objeto_zip(300000)}});
         auto z = teste::ZipEditavel::ler(zip);
         // Offset 20 of the central record holds the compressed size; halving it makes the reader
         // run out of input before the deflate stream ends.
         z.registros[1].definir(20, z.registros[1].campo(20) / 2);
         z.gravar(zip);
       },
       "entrada corrompida 'x.bin': Premature end of file"},
      {"not a zip archive", [&] { teste::gravar_arquivo(zip, "<html>not found</html>"); }, "Not a zip archive"},
      {"truncated download",
       [&] {
         teste::criar_zip(zip, {{"x.bin", teste::objeto_zip(100000), false, false, true}});
         std::string b = teste::ler_arquivo(zip);
         // Keeping only the first half drops the central directory at the end, so the file is no
         // longer recognised as a ZIP.
         teste::gravar_arquivo(zip, b.substr(0, b.size() / 2));
       },
       "Not a zip archive"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(destino);
    c.preparar();
    auto r = extrair();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    // Each of these faults lies in the archive's own bytes, so the archive is deleted.
    EXPECT_FALSE(fs::exists(zip));
    EXPECT_FALSE(fs::exists(destino / "x.bin"));
  }
}

TEST_F(Extracao, FailuresOfTheGameFolderKeepTheArchive) {
  // A missing archive.
  auto r = extrair();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();

  // A file where the archive needs a folder.
  fs::create_directories(destino);
  // A file named Data blocks the Data folder; this failure comes from the game folder, not from
  // the archive, so the archive is kept.
  teste::gravar_arquivo(destino / "Data", "sou um arquivo");
  teste::criar_zip(zip, {{"Wow.exe", "w"}, {"Data/a.mpq", "a"}});
  r = extrair();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind(PREFIXO_ERRO, 0), 0u) << r.erro();
  EXPECT_TRUE(fs::exists(zip));

  // The destination itself cannot be created.
  teste::gravar_arquivo(dir / "arquivo", "x");
  // The destination's parent is a regular file, so creating the folder fails, and that message has
  // no PowerShell prefix.
  r = extrair_cliente(zip.string(), (dir / "arquivo" / "Jogo").string(), app);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Erro ao criar pasta de destino: Not a directory");
  EXPECT_TRUE(fs::exists(zip));
}

TEST_F(Extracao, Zip64AndApostrophesInThePath) {
  // The apostrophes in the destination path must survive extraction.
  destino = dir / "O'Brien's Jogo";
  // 3 * 1024 * 1024 + 1 = 3,145,729 bytes, one byte over 3 MiB.
  const std::string grande = teste::objeto_zip(3 * 1024 * 1024 + 1);
  teste::criar_zip(zip, {{"R/grande.bin", grande, false, false, true, true}, {"R/b.txt", "bb", false, false, false, true}});
  const std::string bytes = teste::ler_arquivo(zip);
  ASSERT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
  // Byte 4 is the low byte of "version needed" in the first local header, so this checks that the
  // fixture really wrote ZIP64 records.
  ASSERT_EQ(static_cast<unsigned char>(bytes[4]), 45u);  // "version needed": 4.5, ZIP64
  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino / "grande.bin")), teste::sha256(grande));
  EXPECT_EQ(teste::ler_arquivo(destino / "b.txt"), "bb");
}

TEST_F(Extracao, EveryKindOfEntryComesOutWhole) {
  // Pseudo-random bytes do not compress: their deflated stream is read in
  // several pieces; repeated text comes out of few input bytes.
  std::string aleatorio(1536 * 1024, '\0');
  std::uint32_t x = 12345;
  for (auto& c : aleatorio) {
    // A linear congruential generator with a fixed seed gives the same bytes on every run; each
    // byte is the top byte of the state.
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  std::string texto;
  while (texto.size() < (3u << 20)) texto += "a linha " + std::to_string(texto.size() % 977) + " do texto\n";
  std::vector<EntradaZip> entradas = {
      {"deflado.bin", aleatorio},
      {"texto.txt", texto},
      {"armazenado.bin", aleatorio.substr(0, 700 * 1024), false, false, true},
      {"vazio.txt", ""},
      {"vazio-armazenado.txt", "", false, false, true},
  };
  // Other methods are read by libzip (when it was built with them).
  if (zip_compression_method_supported(ZIP_CM_BZIP2, 1))
    entradas.push_back({"bzip2.txt", texto.substr(0, 200000), false, false, false, false, ZIP_CM_BZIP2});
  entradas.push_back({"extra-local.txt", "o extra local é maior que o central"});
  teste::criar_zip(zip, entradas);
  // The last entry's local header gets a longer extra field than its
  // central record tells: its data start where the local header says.
  auto z = teste::ZipEditavel::ler(zip);
  // Offset of the last entry's local header within the local-header block.
  std::size_t h = z.registros.back().offset();
  // n and m are the name length and the extra length, read from local-header offsets 26 and 28.
  std::uint32_t n = teste::ZipEditavel::le(z.local, h + 26, 2), m = teste::ZipEditavel::le(z.local, h + 28, 2);
  // Inserts a 100-byte extra field after the name and the existing extra: a 4-byte header with id
  // 0xCAFE and length 96, then 96 bytes of data.
  z.local.insert(h + 30 + n + m, teste::ZipEditavel::bytes_le(0xCAFE, 2) + teste::ZipEditavel::bytes_le(96, 2) +
                                     std::string(96, 'e'));
  // The local extra length grows by 100 to match, while the central record still gives the old
  // length.
  z.local.replace(h + 28, 2, teste::ZipEditavel::bytes_le(m + 100, 2));
  z.gravar(zip);

  auto r = extrair();
  ASSERT_TRUE(r.ok()) << r.erro();
  std::set<std::string> esperados;
  for (const auto& e : entradas) {
    SCOPED_TRACE(e.nome);
    esperados.insert(e.nome);
    EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino / e.nome)), teste::sha256(e.dados));
  }
  // All names are top-level, so the listing holds exactly the entries and no folders.
  EXPECT_EQ(listar(destino), esperados);
}

TEST_F(Extracao, EveryCountIsReportedOnceAndInOrderBySideBySideWorkers) {
  std::vector<EntradaZip> entradas;
  for (int i = 0; i < 2000; ++i) entradas.push_back({"p" + std::to_string(i % 20) + "/f" + std::to_string(i), "x"});
  teste::criar_zip(zip, entradas);
  fs::create_directories(destino);
  OpcoesExtracao op;
  op.threads = 8;
  op.sincronizar = false;
  std::vector<std::uint64_t> contagens;
  // A slow listener now and then: the other workers go on meanwhile.
  op.progresso = [&](std::uint64_t feitos, std::uint64_t total) {
    EXPECT_EQ(total, 2000u);
    contagens.push_back(feitos);
    // Every 97th report sleeps 2 ms, so the other workers run ahead while it is held up.
    if (feitos % 97 == 0) std::this_thread::sleep_for(2ms);
  };
  ASSERT_EQ(extrair_zip(zip, destino, op), std::nullopt);
  ASSERT_EQ(contagens.size(), 2000u);
  for (std::size_t i = 0; i < contagens.size(); ++i) ASSERT_EQ(contagens[i], i + 1);
}

TEST_F(Extracao, ManySmallEntriesWithThrottledProgress) {
  std::vector<EntradaZip> entradas = {{"Cliente/", "", true}};
  for (int i = 0; i < 3000; ++i)
    entradas.push_back({"Cliente/d" + std::to_string(i % 37) + "/f" + std::to_string(i) + ".txt",
                        "conteudo " + std::to_string(i * 7919)});
  teste::criar_zip(zip, entradas);
  // Each look at the clock moves it 300 ms: one event per two entries.
  auto t = std::chrono::steady_clock::time_point{};
  std::mutex m;
  auto r = extrair_cliente(zip.string(), destino.string(), app, [&] {
    std::lock_guard<std::mutex> l(m);
    return t += 300ms;
  });
  ASSERT_TRUE(r.ok()) << r.erro();
  for (int i = 0; i < 3000; i += 499)
    EXPECT_EQ(teste::ler_arquivo(destino / ("d" + std::to_string(i % 37)) / ("f" + std::to_string(i) + ".txt")),
              "conteudo " + std::to_string(i * 7919));
  // 3000 files plus the 37 d folders; the shared root Cliente/ is not created.
  EXPECT_EQ(listar(destino).size(), 3000u + 37u);
  auto ev = app.eventos();
  // 3000 files plus the Cliente/ folder make 3001 entries. One event every second entry gives 3001
  // / 2 = 1500 events, and the closing event makes 1501.
  ASSERT_EQ(ev.size(), 3001u / 2 + 1);
  std::uint64_t antes = 0;
  for (std::size_t i = 0; i + 1 < ev.size(); ++i) {
    auto& p = ev[i].payload;
    EXPECT_EQ(p["total"], 3001);
    EXPECT_GE(p["extraidos"].get<std::uint64_t>(), antes);
    antes = p["extraidos"];
    // The percentage uses integer division: for example, 1500 done gives 1500 * 100 / 3001 = 49.
    EXPECT_EQ(p["porcentagem"], antes * 100 / 3001);
  }
  EXPECT_EQ(ev.back().payload.dump(), R"({"extraidos":100,"porcentagem":100,"total":100})");
}

TEST_F(Extracao, DispatcherReadsBothArguments) {
  auto tabela = comandos_download();
  auto canal = std::make_shared<teste::CanalGravado>();
  // The first call gives only caminhoZip. The dispatcher still accepts the command, and the answer
  // that arrives on the channel is an error naming the missing key.
  ASSERT_TRUE(despachar_comando(tabela, {"extrair_cliente", Json{{"caminhoZip", zip.string()}}, canal}, app));
  auto r = canal->esperar();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->erro(),
            "invalid args `pastaDestino` for command `extrair_cliente`: command extrair_cliente missing required key "
            "pastaDestino");

  teste::criar_zip(zip, {{"a.txt", "a"}});
  canal = std::make_shared<teste::CanalGravado>();
  ASSERT_TRUE(despachar_comando(
      tabela, {"extrair_cliente", Json{{"caminhoZip", zip.string()}, {"pastaDestino", destino.string()}}, canal}, app));
  r = canal->esperar();
  ASSERT_TRUE(r && r->ok()) << (r ? r->erro() : "sem resposta");
  EXPECT_EQ(teste::ler_arquivo(destino / "a.txt"), "a");
}

// ---- client download ---------------------------------------------------------

class BaixarCliente : public ::testing::Test {
 protected:
  void SetUp() override { dir = teste::pasta_teste("baixar"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  FakeAppHandle app;
  teste::RelogioTeste relogio;
};

TEST_F(BaixarCliente, AnswersByTheEngineResult) {
  const std::string obj = teste::objeto_zip(400000);
  ServidorFake s([&](const PedidoHttp& p) { return teste::servir_objeto(obj, p); });
  // The missing folders nova/pasta in the destination must be created by the download.
  fs::path dest = dir / "nova" / "pasta" / "cliente.zip";
  auto r = baixar_cliente(dest.string(), app, s.url(), relogio);
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), "null");
  EXPECT_EQ(teste::ler_arquivo(dest), obj);
  // Every event sent during the download is named progresso-download.
  for (auto& e : app.eventos()) EXPECT_EQ(e.nome, "progresso-download");

  // Already complete: 416, one "concluido", null at once.
  FakeAppHandle outro;
  r = baixar_cliente(dest.string(), outro, s.url(), relogio);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(outro.eventos().size(), 1u);
  EXPECT_EQ(outro.eventos()[0].payload["estado"], "concluido");

  ServidorFake falha([&](const PedidoHttp&) {
    RespostaHttp x;
    x.status = 404;
    return x;
  });
  r = baixar_cliente((dir / "outro.zip").string(), app, falha.url(), relogio);
  ASSERT_FALSE(r.ok());
  // The message counts one attempt for the 404.
  EXPECT_EQ(r.erro(), "Download falhou após 1 tentativa: Servidor retornou status 404");

  EXPECT_EQ(url_cliente(), url_storage() + "/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip");
}

TEST_F(BaixarCliente, RefusedBodyIsQuotedInWholeCharactersUpTo2000Bytes) {
  const std::string prefixo = "Download falhou: resposta não é um ZIP válido. Amostra: ";
  // The 6-byte tag plus 1,993 letters make 1,999 bytes.
  std::string corpo1999 = "<html>" + std::string(1993, 'a');
  struct Caso {
    std::string nome;
    std::string corpo;
    std::string amostra;
  };
  // The two-byte é would take bytes 2,000 and 2,001, so the sample stops at 1,999 bytes instead of
  // splitting the character.
  std::vector<Caso> casos = {
      {"character across byte 2,000", corpo1999 + "\xC3\xA9" + "resto", corpo1999},
      {"exactly 2,000 bytes", corpo1999 + "z", corpo1999 + "z"},
      {"short page", "<!DOCTYPE html><p>acesso negado</p>", "<!DOCTYPE html><p>acesso negado</p>"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ServidorFake s([&](const PedidoHttp&) {
      RespostaHttp x;
      x.corpo = c.corpo;
      return x;
    });
    fs::path dest = dir / "cliente.zip";
    auto r = baixar_cliente(dest.string(), app, s.url(), relogio);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), prefixo + c.amostra);
    // A refused body leaves no file at the destination.
    EXPECT_FALSE(fs::exists(dest));
  }
}

TEST_F(BaixarCliente, CancelAnswersTheCancelTextAndALaterCallResumes) {
  const std::string obj = teste::objeto_zip(3 * 1024 * 1024);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    // Serving 16 KiB pieces 2 ms apart keeps the 3 MiB transfer running long enough for cancel to
    // reach it.
    r.pedaco = 16 * 1024;
    r.atraso_pedaco = 2ms;
    return r;
  });
  fs::path dest = dir / "cliente.zip";
  auto fut = std::async(std::launch::async, [&] { return baixar_cliente(dest.string(), app, s.url(), relogio); });
  while (app.eventos().empty()) std::this_thread::sleep_for(1ms);
  // Cancel answers null at once, while the running baixar_cliente returns the cancel text as its
  // error.
  ASSERT_EQ(controlar_download("cliente", "cancelar").json(), "null");
  auto r = fut.get();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Download cancelado pelo usuário.");
  auto parcial = fs::file_size(dest);
  // The partial file is kept on disk, which lets the next call resume.
  EXPECT_GT(parcial, 0u);
  EXPECT_LT(parcial, obj.size());

  r = baixar_cliente(dest.string(), app, s.url(), relogio);
  ASSERT_TRUE(r.ok()) << r.erro();
  // The resumed request asks for the range that starts at the kept size.
  EXPECT_EQ(s.pedidos().back().range(), "bytes=" + std::to_string(parcial) + "-");
  EXPECT_EQ(teste::sha256(teste::ler_arquivo(dest)), teste::sha256(obj));
}

}  // namespace
}  // namespace corvanta
