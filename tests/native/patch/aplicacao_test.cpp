// Downloading and applying a patch: names, payloads, the main road over a
// fixture game folder, and every way a run can fail.
#include "patch/aplicacao.hpp"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/zip_escritores.hpp"
#include "client/zip_fixtures.hpp"
#include "download/servidor_fake.hpp"
#include "game/config_jogo.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using teste::EntradaZip;
using teste::FakeAppHandle;
using teste::PastaTemporaria;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorFake;

// Every refusal for a bad archive, whether for its bytes, its names or a failed write, must end in
// exactly this text.
const std::string FALHA_EXTRACAO = "Falha ao extrair o zip do patch";

// Lists every path under raiz relative to it, with a trailing "/" on real folders only, so a link
// to a folder shows as a plain name; a missing root gives an empty set rather than throwing.
std::set<std::string> listar(const fs::path& raiz) {
  std::set<std::string> r;
  if (!fs::exists(raiz)) return r;
  for (auto& e : fs::recursive_directory_iterator(raiz))
    r.insert(fs::relative(e.path(), raiz).string() + (e.is_directory() && !e.is_symlink() ? "/" : ""));
  return r;
}

// Each character outside the kept set becomes one "_", however many bytes it spans, so "1😀2" gives
// "1_2" and two stray bytes give "__"; an empty version becomes "desconhecida".
TEST(RotuloVersao, FileNameLabels) {
  struct Caso {
    std::string versao, rotulo;
  };
  std::vector<Caso> casos = {
      {"1.2.3", "1.2.3"},
      {"1.2 beta", "1.2_beta"},
      {"versão/2", "vers_o_2"},
      {"", "desconhecida"},
      {"v-1.0-RC", "v-1.0-RC"},
      {"a\\b+c:d", "a_b_c_d"},
      {"1😀2", "1_2"},                 // four bytes, one character
      {"..", ".."},                    // only ever a part of the file name
      {std::string("\xff\xfe" "1", 3), "__1"},  // a stray byte counts as one
      {" ", "_"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(rotulo_versao(c.versao), c.rotulo) << c.versao;
    // The label is always placed between "corvanta-game-patch-v" and ".zip" inside the given
    // folder.
    EXPECT_EQ(caminho_arquivo_patch("/tmp/x", c.versao), fs::path("/tmp/x/corvanta-game-patch-v" + c.rotulo + ".zip"));
  }
  // Unlike the version label, an empty file name stays empty.
  EXPECT_EQ(sanear_nome_arquivo(""), "");
}

// The marker reuses the download payload's keys with zeros and adds "fase", which is how later
// code tells it apart from download events.
TEST(PayloadsPatch, MarkerAndPerEntryPercentages) {
  EXPECT_EQ(payload_inicio_extracao_patch().dump(),
            R"({"baixado":0,"estado":"extraindo","fase":"extraindo","porcentagem":0,"total":0,"velocidade":0})");
  EXPECT_EQ(payload_progresso_extracao_patch(1, 3).dump(),
            R"({"arquivo_atual":1,"fase":"extraindo","porcentagem":33,"total_arquivos":3})");
  struct Caso {
    std::uint32_t atual, total, porcentagem;
  };
  // The percentage is atual*100/total truncated: 2/3 gives 66, 1/200 gives 0, a zero total gives 0
  // instead of dividing by zero, and UINT32_MAX/UINT32_MAX still gives 100, so the product must
  // not overflow 32 bits.
  for (auto c : std::vector<Caso>{{2, 3, 66}, {3, 3, 100}, {5, 0, 0}, {4294967295u, 4294967295u, 100}, {1, 200, 0}})
    EXPECT_EQ(payload_progresso_extracao_patch(c.atual, c.total)["porcentagem"], c.porcentagem)
        << c.atual << "/" << c.total;
}

// Each test gets a scratch root holding an empty game folder "Jogo", a data folder with a saved
// configuration at patch version "1.0", a temporary folder for the archive, and a fake server
// whose answers the test can swap.
class Aplicacao : public ::testing::Test {
 protected:
  Aplicacao()
      : servidor([this](const PedidoHttp& p) {
          // The route is copied under the lock and called outside it, so a test may replace it
          // while the server thread serves, and a slow route never holds m.
          std::function<RespostaHttp(const PedidoHttp&)> f;
          {
            std::lock_guard<std::mutex> l(m);
            f = roteiro;
          }
          return f(p);
        }) {
    jogo = raiz / "Jogo";
    fs::create_directories(jogo);
    config_inicial = config_padrao();
    config_inicial.pasta_jogo = jogo.string();
    config_inicial.versao_patch = "1.0";
    // This saved configuration is the baseline that failure cases expect to find unchanged.
    salvar_config(app, config_inicial);
  }

  // The object is moved into the route, so each request is answered from the route's own copy,
  // which servir_objeto uses to honour ranges.
  void servir(std::string objeto) {
    std::lock_guard<std::mutex> l(m);
    roteiro = [objeto = std::move(objeto)](const PedidoHttp& p) { return teste::servir_objeto(objeto, p); };
  }
  void servir_zip(const std::vector<EntradaZip>& entradas) {
    fs::path z = raiz / "fonte.zip";
    teste::criar_zip(z, entradas);
    servir(teste::ler_arquivo(z));
  }
  // An empty url means the fake server's "/patch.zip".
  Resposta aplicar(const std::string& versao, const std::string& url = "") {
    return baixar_e_aplicar_patch(url.empty() ? servidor.url("/patch.zip") : url, versao, jogo.string(), app,
                                  temp.caminho(), relogio);
  }
  // A load failure is recorded as a test failure and then yields a default configuration, so
  // comparisons after it still run.
  GameConfig config() {
    auto c = carregar_config(app);
    EXPECT_TRUE(c.ok());
    return c.ok() ? c.valor() : GameConfig{};
  }
  std::vector<Json> payloads() {
    std::vector<Json> r;
    // Every event sent during a run must carry this one name.
    for (auto& e : app.eventos()) {
      EXPECT_EQ(e.nome, "progresso-patch-jogo");
      r.push_back(e.payload);
    }
    return r;
  }
  // The payloads after the extraction marker (none when there is no marker).
  std::vector<Json> por_entrada() {
    auto ps = payloads();
    // The marker is found by whole-payload equality; the entries after the first match are
    // returned.
    for (std::size_t i = 0; i < ps.size(); ++i)
      if (ps[i] == payload_inicio_extracao_patch()) return {ps.begin() + static_cast<long>(i) + 1, ps.end()};
    return {};
  }
  // Everything in the scratch root but the game folder's contents.
  std::set<std::string> fora_do_jogo() {
    std::set<std::string> r;
    for (auto& n : listar(raiz.caminho()))
      if (n.rfind("Jogo/", 0) != 0) r.insert(n);
    return r;
  }
  bool tem_marcador() {
    for (auto& p : payloads())
      if (p == payload_inicio_extracao_patch()) return true;
    return false;
  }

  PastaTemporaria raiz, dados, temp;
  fs::path jogo;
  // Declared after dados so its folder exists when app is built.
  FakeAppHandle app{dados.caminho()};
  teste::RelogioTeste relogio;
  GameConfig config_inicial;
  std::mutex m;
  // Until a test sets a route, every request gets a 404.
  std::function<RespostaHttp(const PedidoHttp&)> roteiro = [](const PedidoHttp&) {
    RespostaHttp r;
    r.status = 404;
    return r;
  };
  // Declared last, so it is built after m and roteiro, which its handler reads, and destroyed
  // before them.
  ServidorFake servidor;
};

TEST_F(Aplicacao, UnpacksOverTheGameFolderAsTheNamesStandAndRecordsTheVersion) {
  fs::create_directories(jogo / "Patch" / "Data");
  teste::gravar_arquivo(jogo / "Patch" / "Wow.exe", "velho e mais comprido");
  teste::gravar_arquivo(jogo / "Patch" / "Data" / "mantido.MPQ", "mantido");
  // Every entry shares the folder "Patch/": it stays (no level is dropped).
  servir_zip({{"Patch/", "", true},
              {"Patch/Wow.exe", "novo"},
              {"Patch/Data/wow-update-corvanta.MPQ", std::string(70000, 'm')},
              {" ", "em branco"},
              {"Patch\\Interface\\AddOns\\Mapa\\Mapa.toc", "## Title: Mapa"},
              {"Patch/Cache/", "", true}});
  // The file label would be "v1.2_beta", yet the configuration must hold the raw text.
  Resposta r = aplicar("v1.2 beta");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), "null");

  // The backslash name is split into folders and the blank name " " leaves no visible entry among
  // the listed paths.
  EXPECT_EQ(listar(jogo), (std::set<std::string>{"Patch/", "Patch/Wow.exe", "Patch/Data/", "Patch/Data/mantido.MPQ",
                                                 "Patch/Data/wow-update-corvanta.MPQ", "Patch/Interface/",
                                                 "Patch/Interface/AddOns/", "Patch/Interface/AddOns/Mapa/",
                                                 "Patch/Interface/AddOns/Mapa/Mapa.toc", "Patch/Cache/"}));
  EXPECT_EQ(teste::ler_arquivo(jogo / "Patch" / "Wow.exe"), "novo");
  EXPECT_EQ(teste::ler_arquivo(jogo / "Patch" / "Data" / "wow-update-corvanta.MPQ"), std::string(70000, 'm'));
  EXPECT_EQ(teste::ler_arquivo(jogo / "Patch" / "Data" / "mantido.MPQ"), "mantido");

  // The version exactly as received; the rest of the configuration kept.
  GameConfig esperado = config_inicial;
  esperado.versao_patch = "v1.2 beta";
  EXPECT_EQ(config(), esperado);
  // The archive is gone from the temporary folder.
  EXPECT_TRUE(listar(temp.caminho()).empty());

  // Download payloads first, ending with "concluido", then the marker, then
  // one payload per entry (the blank name counts) with no closing event.
  auto ps = payloads();
  // Six entries need at least one download payload, the marker and six per-entry payloads.
  ASSERT_GE(ps.size(), 8u);
  // The last seven payloads are the marker and the six entry payloads.
  std::size_t marcador = ps.size() - 7;
  EXPECT_EQ(ps[marcador], payload_inicio_extracao_patch());
  EXPECT_EQ(ps[marcador - 1]["estado"], "concluido");
  // Download payloads never carry "fase"; only the marker and entry payloads do.
  for (std::size_t i = 0; i < marcador; ++i) EXPECT_EQ(ps[i].count("fase"), 0u) << ps[i];
  // k*100/6 truncated for k = 1..6.
  const std::uint32_t porcentagens[] = {16, 33, 50, 66, 83, 100};
  for (std::uint32_t k = 1; k <= 6; ++k)
    EXPECT_EQ(ps[marcador + k], payload_progresso_extracao_patch(k, 6)) << k;
  for (std::uint32_t k = 1; k <= 6; ++k) EXPECT_EQ(ps[marcador + k]["porcentagem"], porcentagens[k - 1]);
  // The job is no longer registered.
  EXPECT_EQ(controlar_download("patch", "cancelar").erro(), "Nenhum download ativo com id 'patch'");
}

TEST_F(Aplicacao, ManyEntriesOnSeveralWorkersGiveOneEventEachCountingUp) {
  std::vector<EntradaZip> entradas;
  // Files are spread over 12 folders (i % 12) with distinct sizes 100+i and letters, so a mix-up
  // between entries shows in the content.
  for (int i = 0; i < 600; ++i)
    entradas.push_back({"Pasta" + std::to_string(i % 12) + "/f" + std::to_string(i) + ".txt",
                        std::string(static_cast<std::size_t>(100 + i), static_cast<char>('a' + i % 26))});
  servir_zip(entradas);
  Resposta r = aplicar("3.0");
  ASSERT_TRUE(r.ok()) << r.erro();
  auto ps = por_entrada();
  ASSERT_EQ(ps.size(), 600u);
  // Even with several workers, payloads arrive with arquivo_atual strictly 1, 2, … 600.
  for (std::uint32_t k = 1; k <= 600; ++k) ASSERT_EQ(ps[k - 1], payload_progresso_extracao_patch(k, 600)) << k;
  // For i = 599: folder 599 % 12 = 11, size 100+599 = 699, letter 'a' + 599 % 26 = 'b'.
  EXPECT_EQ(teste::ler_arquivo(jogo / "Pasta11" / "f599.txt"), std::string(699, static_cast<char>('a' + 599 % 26)));
  // 600 files plus the 12 folders.
  EXPECT_EQ(listar(jogo).size(), 612u);
}

TEST_F(Aplicacao, OldFixedArchiveGoesOtherVersionsStay) {
  // The old name without a version is removed by a run, while an archive named for another version
  // is left alone.
  teste::gravar_arquivo(temp / "corvanta-game-patch.zip", "antigo");
  teste::gravar_arquivo(temp / "corvanta-game-patch-v0.9.zip", "outra versão");
  servir_zip({{"Leiame.txt", "1.1"}});
  Resposta r = aplicar("1.1");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(listar(temp.caminho()), (std::set<std::string>{"corvanta-game-patch-v0.9.zip"}));
  EXPECT_EQ(config().versao_patch, "1.1");
}

// A patch may carry nothing: a well-formed empty archive is applied like
// any other (no per-entry event), so Play is not blocked while it is the
// published one. Bytes that merely end in an end record are no archive.
TEST_F(Aplicacao, AnEmptyArchiveIsAppliedButGarbageWithAnEndRecordIsNot) {
  // A 22-byte ZIP end record with zero entries and no comment: the smallest well-formed archive.
  const std::string vazio = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  auto com_comentario = vazio;
  // Offset 20 holds the comment length's low byte; three comment bytes follow.
  com_comentario[20] = 3;
  com_comentario += "abc";
  for (auto& [nome, objeto] : std::vector<std::pair<std::string, std::string>>{
           {"end record only", vazio}, {"end record and its comment", com_comentario}}) {
    SCOPED_TRACE(nome);
    // Events and configuration are reset so each case is judged alone.
    app.limpar_eventos();
    salvar_config(app, config_inicial);
    servir(objeto);
    Resposta r = aplicar("1.1 vazio");
    ASSERT_TRUE(r.ok()) << r.erro();
    EXPECT_TRUE(tem_marcador());
    EXPECT_TRUE(por_entrada().empty());
    EXPECT_EQ(config().versao_patch, "1.1 vazio");
    EXPECT_TRUE(listar(temp.caminho()).empty()) << "the applied archive goes";
    EXPECT_TRUE(listar(jogo).empty());
  }

  // Builds an end record claiming the given entry count (offsets 8 and 10), directory size (offset
  // 12) and directory start (offset 16), each little-endian.
  auto fim = [](std::uint16_t entradas, std::uint32_t tamanho, std::uint32_t inicio) {
    std::string e = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    e[8] = e[10] = static_cast<char>(entradas);
    for (int k = 0; k < 4; ++k) {
      e[12 + k] = static_cast<char>(tamanho >> (8 * k));
      e[16 + k] = static_cast<char>(inicio >> (8 * k));
    }
    return e;
  };
  // Each case ends in or contains an end record yet its bytes do not add up to a well-formed
  // archive.
  std::vector<std::pair<std::string, std::string>> lixo = {
      {"bytes before an end record that starts its directory at 0", "PK\x03\x04 lixo" + fim(0, 0, 0)},
      {"an end record that claims a directory", "PK\x01\x02" + std::string(42, 'x') + fim(0, 46, 0)},
      {"a cut end record", vazio.substr(0, 12)},
      {"bytes after the end record", vazio + "lixo"},
  };
  for (auto& [nome, objeto] : lixo) {
    SCOPED_TRACE(nome);
    app.limpar_eventos();
    salvar_config(app, config_inicial);
    servir(objeto);
    Resposta r = aplicar("1.2");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), FALHA_EXTRACAO);
    EXPECT_TRUE(por_entrada().empty());
    // A refused archive must leave the recorded version at the baseline "1.0".
    EXPECT_EQ(config().versao_patch, "1.0") << "the applied version stays";
    EXPECT_TRUE(listar(jogo).empty());
    EXPECT_TRUE(listar(temp.caminho()).empty()) << "a corrupt archive is not kept to fail again";
  }
}

TEST_F(Aplicacao, ACompleteArchiveLeftByAnEarlierRunIsNotDownloadedAgain) {
  fs::path z = raiz / "fonte.zip";
  teste::criar_zip(z, {{"Data/a.txt", "a"}, {"Data/b.txt", "b"}});
  std::string objeto = teste::ler_arquivo(z);
  servir(objeto);
  // The archive already sits complete under the name this version maps to.
  teste::gravar_arquivo(caminho_arquivo_patch(temp.caminho(), "2.0"), objeto);
  Resposta r = aplicar("2.0");
  ASSERT_TRUE(r.ok()) << r.erro();
  auto pedidos = servidor.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  // The only request asks for bytes from the archive's full size onward, so nothing of it is
  // fetched again.
  EXPECT_EQ(pedidos[0].range(), "bytes=" + std::to_string(objeto.size()) + "-");
  EXPECT_EQ(teste::ler_arquivo(jogo / "Data" / "b.txt"), "b");
  EXPECT_EQ(por_entrada().size(), 2u);
  // Once applied, the reused archive is removed like a fresh one.
  EXPECT_FALSE(fs::exists(caminho_arquivo_patch(temp.caminho(), "2.0")));
}

TEST_F(Aplicacao, SettingsSavedDuringTheDownloadAreKept) {
  fs::path z = raiz / "fonte.zip";
  teste::criar_zip(z, {{"Data/a.bin", teste::objeto_zip(600 * 1024), false, false, true}});
  std::string objeto = teste::ler_arquivo(z);
  GameConfig do_jogador = config_inicial;
  do_jogador.realmlist = "set realmlist outro.servidor";
  do_jogador.idioma = "en";
  {
    std::lock_guard<std::mutex> l(m);
    // After the first 64 KiB are sent the player's settings are saved mid-run; the expected result
    // keeps them and changes only versao_patch, so the run must reload the configuration after the
    // download rather than write back the copy it started with.
    roteiro = [&, objeto](const PedidoHttp& p) {
      auto r = teste::servir_objeto(objeto, p);
      r.pedaco = 64 * 1024;
      r.apos_pedaco = [&](std::size_t enviados) {
        if (enviados == 64 * 1024) salvar_config(app, do_jogador);
      };
      return r;
    };
  }
  Resposta r = aplicar("1.3");
  ASSERT_TRUE(r.ok()) << r.erro();
  GameConfig esperado = do_jogador;
  esperado.versao_patch = "1.3";
  EXPECT_EQ(config(), esperado);
}

TEST_F(Aplicacao, AnUnreadableConfigurationAfterTheExtractionIsItsOwnError) {
  fs::path z = raiz / "fonte.zip";
  teste::criar_zip(z, {{"a.txt", std::string(300 * 1024, 'a'), false, false, true}});
  std::string objeto = teste::ler_arquivo(z);
  const fs::path arquivo_config = dados / "game-config.json";
  {
    std::lock_guard<std::mutex> l(m);
    // Halfway through the download the configuration file is overwritten with invalid JSON.
    roteiro = [&, objeto](const PedidoHttp& p) {
      auto r = teste::servir_objeto(objeto, p);
      r.pedaco = 64 * 1024;
      r.apos_pedaco = [&](std::size_t enviados) {
        if (enviados == 64 * 1024) teste::gravar_arquivo(arquivo_config, "{quebrado");
      };
      return r;
    };
  }
  Resposta r = aplicar("1.3");
  ASSERT_FALSE(r.ok());
  auto esperado = carregar_config(app);
  ASSERT_FALSE(esperado.ok());
  // The run's error must equal what loading that broken file reports.
  EXPECT_EQ(r.erro(), esperado.erro());
  // The broken file is left exactly as it was, and the files already extracted stay in the game
  // folder.
  EXPECT_EQ(teste::ler_arquivo(arquivo_config), "{quebrado");
  EXPECT_EQ(teste::ler_arquivo(jogo / "a.txt"), std::string(300 * 1024, 'a'));
  EXPECT_TRUE(listar(temp.caminho()).empty());
}

TEST_F(Aplicacao, DownloadFailuresEndTheRunBeforeAnyExtraction) {
  // Not a ZIP archive: an HTML page whose byte 500 falls inside "é".
  std::string html = "<!DOCTYPE html><html><body>" + std::string(499 - 27, 'x') + "é" + std::string(9000, 'y');
  ASSERT_EQ(html.substr(499, 2), "é");
  {
    std::lock_guard<std::mutex> l(m);
    roteiro = [html](const PedidoHttp&) {
      RespostaHttp r;
      r.corpo = html;
      r.cabecalhos.push_back({"Content-Type", "text/html"});
      return r;
    };
  }
  Resposta r = aplicar("1.1");
  ASSERT_FALSE(r.ok());
  // The sample stops at 499 bytes, before the split character, instead of the 500 that would cut
  // "é" in half.
  EXPECT_EQ(r.erro(), "Patch inválido (não é ZIP). Amostra: " + html.substr(0, 499));

  // A server that keeps failing: the engine's own text, unchanged.
  {
    std::lock_guard<std::mutex> l(m);
    roteiro = [](const PedidoHttp&) {
      RespostaHttp r;
      r.status = 500;
      return r;
    };
  }
  r = aplicar("1.1");
  ASSERT_FALSE(r.ok());
  // After 8 failed attempts the download engine's message is passed through as the prefix.
  EXPECT_EQ(r.erro().rfind("Download falhou após 8 tentativas: ", 0), 0u) << r.erro();

  // Neither failure reaches the extraction marker, the configuration or the game folder.
  EXPECT_FALSE(tem_marcador());
  EXPECT_EQ(config(), config_inicial);
  EXPECT_TRUE(listar(jogo).empty());
}

TEST_F(Aplicacao, AddressesThatAreNeverFetched) {
  struct Caso {
    std::string url, erro;
  };
  // An empty URL and any scheme other than https are refused before a request is made.
  std::vector<Caso> casos = {
      {"", "Endereço de download do patch vazio: nenhum patch para baixar."},
      {"http://example.com/patch.zip",
       "Erro ao iniciar download: endereço não permitido (use https): http://example.com/patch.zip"},
      {"ftp://127.0.0.1/patch.zip", "Erro ao iniciar download: endereço não permitido (use https): ftp://127.0.0.1/patch.zip"},
      {"file:///etc/passwd", "Erro ao iniciar download: endereço não permitido (use https): file:///etc/passwd"},
  };
  for (const auto& c : casos) {
    auto r = baixar_e_aplicar_patch(c.url, "1.1", jogo.string(), app, temp.caminho(), relogio);
    ASSERT_FALSE(r.ok()) << c.url;
    EXPECT_EQ(r.erro(), c.erro);
  }
  // The test clock recorded no wait, so none of these cases reached the retry loop.
  EXPECT_TRUE(relogio.sonos().empty());  // no retry was waited for
  EXPECT_TRUE(app.eventos().empty());
  EXPECT_TRUE(servidor.pedidos().empty());
  EXPECT_EQ(config(), config_inicial);
}

TEST_F(Aplicacao, ArchivePathAndGameFolderAreCheckedAfterTheMarker) {
  servir_zip({{"a.txt", "a"}});
  // A temporary folder whose name is not valid UTF-8.
  const fs::path temp_ruim = raiz / std::string("tmp\xff", 4);
  Resposta r = baixar_e_aplicar_patch(servidor.url("/patch.zip"), "1.1", jogo.string(), app, temp_ruim, relogio);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Caminho do ZIP contém caracteres inválidos");
  EXPECT_TRUE(tem_marcador());
  // This check comes after the download and the marker, and the archive stays where it was
  // written.
  EXPECT_TRUE(fs::exists(caminho_arquivo_patch(temp_ruim, "1.1")));

  // A game folder that cannot be created.
  teste::gravar_arquivo(raiz / "arquivo", "x");
  r = baixar_e_aplicar_patch(servidor.url("/patch.zip"), "1.1", (raiz / "arquivo" / "Jogo").string(), app,
                             temp.caminho(), relogio);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao criar pasta de destino: ", 0), 0u) << r.erro();
  // The downloaded archive is kept for a later run when the failure is the destination's, not the
  // archive's.
  EXPECT_TRUE(fs::exists(caminho_arquivo_patch(temp.caminho(), "1.1")));
  EXPECT_TRUE(listar(jogo).empty());
  EXPECT_EQ(config(), config_inicial);
}

TEST_F(Aplicacao, CancelKeepsThePartialArchiveAndASecondRunIsRefusedMeanwhile) {
  const std::string objeto = teste::objeto_zip(2 * 1024 * 1024);
  std::promise<void> travou;
  std::atomic<bool> avisou{false};
  {
    std::lock_guard<std::mutex> l(m);
    // The route sends 64 KiB pieces, stops after 256 KiB and keeps calling durante_trava while
    // stalled.
    roteiro = [&, objeto](const PedidoHttp& p) {
      auto r = teste::servir_objeto(objeto, p);
      r.pedaco = 64 * 1024;
      r.travar_apos = 256 * 1024;
      r.durante_trava = [&] {
        // exchange lets only the first call set the promise; setting it a second time would throw.
        if (!avisou.exchange(true)) travou.set_value();
      };
      return r;
    };
  }
  auto primeira = std::async(std::launch::async, [&] { return aplicar("1.5"); });
  // The first run is now stalled mid-download and still registered.
  ASSERT_EQ(travou.get_future().wait_for(10s), std::future_status::ready);

  // While the first run holds the patch, a second one is refused at once
  // and touches nothing (not even the fixed old name).
  teste::gravar_arquivo(temp / "corvanta-game-patch.zip", "antigo");
  // A different path and version prove the refusal does not depend on the patch being the same.
  Resposta segunda = baixar_e_aplicar_patch(servidor.url("/outro.zip"), "1.6", jogo.string(), app, temp.caminho(),
                                            relogio);
  ASSERT_FALSE(segunda.ok());
  EXPECT_EQ(segunda.erro(), "Já existe uma atualização de patch em andamento. Aguarde ela terminar.");
  EXPECT_TRUE(fs::exists(temp / "corvanta-game-patch.zip"));

  // The server has sent what it will send; wait until it is on disk.
  const fs::path parcial = caminho_arquivo_patch(temp.caminho(), "1.5");
  // Polls up to 1000 × 10 ms = 10 s for all 256 KiB to be on disk before cancelling.
  for (int i = 0; i < 1000; ++i) {
    std::error_code ec;
    if (fs::file_size(parcial, ec) == 256u * 1024 && !ec) break;
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(controlar_download("patch", "cancelar").ok());
  Resposta r = primeira.get();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Download do patch cancelado pelo usuário.");
  EXPECT_NE(r.erro().find("cancelado"), std::string::npos);
  // The partial file keeps every byte received, so a later run can resume from it.
  EXPECT_EQ(fs::file_size(caminho_arquivo_patch(temp.caminho(), "1.5")), 256u * 1024);
  EXPECT_FALSE(tem_marcador());
  EXPECT_EQ(config(), config_inicial);
  // Every request went to "/patch.zip", so the refused run never contacted the server.
  for (auto& p : servidor.pedidos()) EXPECT_EQ(p.caminho, "/patch.zip");

  // Once the run has answered, the next one may start.
  servir_zip({{"x.txt", "x"}});
  // The partial 1.5 archive is removed so the next run downloads the new archive whole instead of
  // resuming onto old bytes.
  fs::remove(caminho_arquivo_patch(temp.caminho(), "1.5"));
  EXPECT_TRUE(aplicar("1.5").ok());
}

// Archives that hold archives, as Info-ZIP, Python's zipfile and bsdtar
// write them (each stored member leaves an end record of its own in the
// last bytes), are applied with every file as it was packed.
TEST_F(Aplicacao, ArchivesThatHoldArchivesAreAppliedWhole) {
  // Each writer's archive gets its own version, "2.1", "2.2" and so on, so each run uses a
  // distinct archive name.
  int k = 0;
  for (const auto& a : teste::arquivos_que_guardam_arquivos(raiz / "escritores")) {
    SCOPED_TRACE(a.nome);
    // The game folder is emptied so only this archive's files are compared.
    fs::remove_all(jogo);
    fs::create_directories(jogo);
    servir(a.bytes);
    const std::string versao = "2." + std::to_string(++k);
    Resposta r = aplicar(versao);
    ASSERT_TRUE(r.ok()) << r.erro();
    std::map<std::string, std::string> aplicados;
    // Only regular files are compared, against the files each writer packed.
    for (auto& e : fs::recursive_directory_iterator(jogo))
      if (e.is_regular_file()) aplicados[fs::relative(e.path(), jogo).string()] = teste::ler_arquivo(e.path());
    EXPECT_EQ(aplicados, a.arquivos);
    EXPECT_EQ(config().versao_patch, versao);
  }
}

TEST_F(Aplicacao, BadArchivesFailTheRunAndNeverRecordTheVersion) {
  fs::path modelo = raiz / "modelo.zip";
  teste::criar_zip(modelo, {{"Data/a.txt", std::string(4000, 'A'), false, false, true},
                            {"Data/b.txt", std::string(4000, 'B'), false, false, true}});
  const std::string bom = teste::ler_arquivo(modelo);
  std::string crc = bom;
  // The entries' contents appear unchanged in the bytes, so a run of 100 "B"s is found; changing
  // one byte inside it keeps every size intact, so the damage shows only in B's checksum.
  crc[crc.find(std::string(100, 'B')) + 50] = 'C';

  struct Caso {
    const char* nome;
    std::string objeto;
    bool arquivo_removido;  // refused for its own bytes: it goes, so the next run downloads it anew
    // Runs before the archive is served; a no-op unless a case needs the game folder set up.
    std::function<void()> preparar = [] {};
  };
  // Rewrites modelo.zip with the given entries and returns its bytes.
  auto zip_de = [&](std::vector<EntradaZip> es) {
    teste::criar_zip(modelo, es);
    return teste::ler_arquivo(modelo);
  };
  std::vector<Caso> casos = {
      {"CRC mismatch", crc, true},
      {"truncated archive", bom.substr(0, bom.size() / 2), true},
      {"parent folder", zip_de({{"ok.txt", "x"}, {"../fora.txt", "x"}}), true},
      {"parent inside", zip_de({{"Data/../../fora.txt", "x"}}), true},
      {"backslash parent", zip_de({{"..\\fora.txt", "x"}}), true},
      {"absolute", zip_de({{"/tmp/corvanta-patch-fora.txt", "x"}}), true},
      {"drive letter", zip_de({{"C:/fora.txt", "x"}}), true},
      {"symbolic link", zip_de({{"ok.txt", "x"}, {"Data/link", "../../fora.txt", false, true}}), true},
      {"write failure", zip_de({{"Data/x.txt", "x"}}), false,
       [&] { teste::gravar_arquivo(jogo / "Data", "um arquivo onde a pasta iria"); }},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(jogo);
    fs::create_directories(jogo);
    c.preparar();
    auto antes_jogo = listar(jogo);
    auto antes_fora = fora_do_jogo();
    servir(c.objeto);
    Resposta r = aplicar("9.9");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), FALHA_EXTRACAO);
    EXPECT_EQ(config(), config_inicial);
    // Nothing may appear or vanish anywhere in the scratch root outside the game folder.
    EXPECT_EQ(fora_do_jogo(), antes_fora) << "something was written outside the game folder";
    // The absolute-path case must not reach its absolute target either.
    EXPECT_FALSE(fs::exists("/tmp/corvanta-patch-fora.txt"));
    // The CRC case is checked outside the game folder but not for an unchanged game folder.
    if (std::string(c.nome) != "CRC mismatch") {
      EXPECT_EQ(listar(jogo), antes_jogo);
    }
    // Archives refused for their own bytes are deleted; the write-failure archive is kept.
    EXPECT_EQ(fs::exists(caminho_arquivo_patch(temp.caminho(), "9.9")), !c.arquivo_removido);
    // Cleared so the next case, using the same version, downloads afresh.
    fs::remove(caminho_arquivo_patch(temp.caminho(), "9.9"));
  }
}

}  // namespace
}  // namespace corvanta
