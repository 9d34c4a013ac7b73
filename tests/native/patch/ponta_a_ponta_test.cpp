// The patch road through the real dispatcher and command table: check,
// download with a dropped connection and a resume, unpack over a fixture
// game folder, record the version, check again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_table.hpp"
#include "client/zip_fixtures.hpp"
#include "download/servidor_fake.hpp"
#include "lib/dispatcher.hpp"
#include "patch/comandos_patch.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using teste::CanalGravado;
using teste::FakeAppHandle;
using teste::PastaTemporaria;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorFake;

// Collects what went wrong inside the child process of the death test,
// where gtest's own assertions cannot report.
struct Problemas {
  // Messages for each failed check, written to stderr at exit so they show in the death test's
  // output.
  std::ostringstream s;
  int n = 0;
  template <class A, class B>
  void igual(const A& a, const B& b, const std::string& o_que) {
    // Only the == operator is used, so A and B need only be comparable with each other and
    // printable by gtest.
    if (!(a == b)) {
      ++n;
      s << o_que << ": got " << ::testing::PrintToString(a) << ", expected " << ::testing::PrintToString(b) << "\n";
    }
  }
  void verdade(bool v, const std::string& o_que) { igual(v, true, o_que); }
  [[noreturn]] void sair() {
    std::fputs(s.str().c_str(), stderr);
    // _Exit skips destructors and atexit handlers in the child; the exit code 0 or 1 is all
    // EXPECT_EXIT checks.
    std::_Exit(n == 0 ? 0 : 1);
  }
};

// Returns nullopt when the dispatcher does not accept the command; otherwise waits up to 60
// seconds for the reply.
std::optional<Resposta> chamar(const std::string& nome, const Json& args, FakeAppHandle& app) {
  auto canal = std::make_shared<CanalGravado>();
  if (!despachar_comando(tabela_modo_normal(), ChamadaComando{nome, args, canal}, app)) return std::nullopt;
  return canal->esperar(std::chrono::seconds(60));
}

void ponta_a_ponta() {
  Problemas p;
  PastaTemporaria raiz;
  const fs::path jogo = raiz / "Jogo";
  fs::create_directories(jogo / "Data");
  teste::gravar_arquivo(jogo / "Wow.exe", "MZ versão antiga, bem mais comprida");
  teste::gravar_arquivo(jogo / "Data" / "common.MPQ", "base");

  // The patch: one file overwritten, one added, a new folder tree.
  const std::string mpq = teste::objeto_zip(700 * 1024, 11);
  teste::criar_zip(raiz / "fonte.zip", {{"Wow.exe", "MZ versão 1.1"},
                                        {"Data/wow-update-corvanta-1.1.MPQ", mpq, false, false, true},
                                        {"Interface/", "", true},
                                        {"Interface/AddOns/Corvanta/Corvanta.toc", "## Title: Corvanta"}});
  const std::string objeto = teste::ler_arquivo(raiz / "fonte.zip");
  fs::remove(raiz / "fonte.zip");

  std::atomic<int> downloads{0};
  std::string base;
  // Manifest requests (with their "_t" query) return first, so only archive requests reach the
  // download counter.
  ServidorFake s([&](const PedidoHttp& pedido) {
    if (pedido.caminho.rfind("/api/patches/latest?_t=", 0) == 0) {
      RespostaHttp r;
      r.corpo = Json{{"versao", "1.1"}, {"url", base + "/patch.zip"}, {"notas", "Raides novas"}}.dump();
      return r;
    }
    auto r = teste::servir_objeto(objeto, pedido);
    r.pedaco = 64 * 1024;
    // The first archive connection closes after 300 KiB, forcing a retry that must resume with a
    // range.
    if (downloads++ == 0) r.fechar_apos = 300 * 1024;  // the first connection drops
    return r;
  });
  // The handler captured base by reference, so it only needs to be set before the first request
  // arrives.
  base = s.url("");
  ::setenv("CORVANTA_API_URL", base.c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (raiz / "cache").c_str(), 1);
  // The folder under the cache root where the archive is expected, checked empty after the run.
  const fs::path temp = raiz / "cache" / "com.corvanta.launcher" / "tmp";

  FakeAppHandle app{raiz / "dados"};
  fs::create_directories(raiz / "dados");
  // The saved configuration puts the installed version at 1.0, which the check compares with the
  // manifest's 1.1.
  teste::gravar_arquivo(raiz / "dados" / "game-config.json",
                        Json{{"pasta_jogo", jogo.string()}, {"versao_patch", "1.0"}, {"idioma", "en"},
                             {"realmlist", "set realmlist r"}}
                            .dump());

  // 1. The check offers 1.1.
  auto r = chamar("verificar_patch_jogo", Json::object(), app);
  // The reply is compared as text, so its key order is part of what is checked.
  p.verdade(r && r->ok(), "first check answered");
  if (r && r->ok())
    p.igual(r->json(),
            std::string(R"({"versao_remota":"1.1","versao_local":"1.0","patch_disponivel":true,"pode_reaplicar":false,)") +
                R"("url_download":")" + base + R"(/patch.zip","notas":"Raides novas"})",
            "first check");

  // 2. Apply it.
  r = chamar("baixar_e_aplicar_patch",
             Json{{"urlDownload", base + "/patch.zip"}, {"versaoPatch", "1.1"}, {"pastaJogo", jogo.string()}}, app);
  p.verdade(r.has_value(), "apply answered");
  // An error reply is compared as its text, so a failure shows its message instead of just "not
  // null".
  if (r) p.igual(r->ok() ? r->json() : r->erro(), std::string("null"), "apply reply");

  // Download events (with the retry and the resume), the marker, one event per entry.
  std::vector<std::string> estados;
  std::vector<Json> depois;
  bool marcador = false;
  for (auto& e : app.eventos()) {
    p.igual(e.nome, std::string("progresso-patch-jogo"), "event name");
    if (marcador) {
      depois.push_back(e.payload);
    } else if (e.payload.contains("fase")) {
      marcador = true;
      p.igual(e.payload.dump(),
              std::string(R"({"baixado":0,"estado":"extraindo","fase":"extraindo","porcentagem":0,"total":0,"velocidade":0})"),
              "marker");
    } else {
      estados.push_back(e.payload["estado"]);
    }
  }
  p.verdade(marcador, "marker sent");
  p.verdade(!estados.empty() && estados.front() == "baixando", "download starts with baixando");
  p.verdade(!estados.empty() && estados.back() == "concluido", "download ends with concluido");
  std::set<std::string> vistos(estados.begin(), estados.end());
  // The dropped connection must produce both a retry and a resume state.
  p.verdade(vistos.count("retentando") && vistos.count("retomando"), "a retry and a resume");
  p.igual(depois.size(), std::size_t{4}, "per-entry events");
  // Four entries give 1·100/4 … 4·100/4.
  const unsigned porcentagens[] = {25, 50, 75, 100};
  for (std::size_t k = 0; k < depois.size() && k < 4; ++k)
    p.igual(depois[k].dump(),
            "{\"arquivo_atual\":" + std::to_string(k + 1) + ",\"fase\":\"extraindo\",\"porcentagem\":" +
                std::to_string(porcentagens[k]) + ",\"total_arquivos\":4}",
            "entry event " + std::to_string(k + 1));
  auto pedidos = s.pedidos();
  bool com_range = false;
  for (auto& pd : pedidos)
    if (pd.caminho == "/patch.zip" && pd.range() == "bytes=" + std::to_string(300 * 1024) + "-") com_range = true;
  p.verdade(com_range, "the second attempt resumed from the dropped byte");

  // The game folder, the archive, the configuration.
  p.igual(teste::ler_arquivo(jogo / "Wow.exe"), std::string("MZ versão 1.1"), "Wow.exe overwritten");
  // A file the patch does not contain is left alone.
  p.igual(teste::ler_arquivo(jogo / "Data" / "common.MPQ"), std::string("base"), "common.MPQ kept");
  p.igual(teste::sha256(teste::ler_arquivo(jogo / "Data" / "wow-update-corvanta-1.1.MPQ")), teste::sha256(mpq),
          "patch MPQ");
  p.igual(teste::ler_arquivo(jogo / "Interface" / "AddOns" / "Corvanta" / "Corvanta.toc"),
          std::string("## Title: Corvanta"), "new folder tree");
  p.verdade(fs::is_empty(temp), "archive gone from the temporary folder");
  Json cfg = Json::parse(teste::ler_arquivo(raiz / "dados" / "game-config.json"));
  p.igual(cfg["versao_patch"], Json("1.1"), "versao_patch saved");
  // Only versao_patch changes; the other keys are kept.
  p.igual(cfg["idioma"], Json("en"), "other settings kept");

  // 3. The same patch can now only be applied again.
  r = chamar("verificar_patch_jogo", Json::object(), app);
  p.verdade(r && r->ok(), "second check answered");
  if (r && r->ok()) {
    Json j = Json::parse(r->json());
    p.igual(j["versao_local"], Json("1.1"), "second check local version");
    p.igual(j["patch_disponivel"], Json(false), "second check patch_disponivel");
    p.igual(j["pode_reaplicar"], Json(true), "second check pode_reaplicar");
  }
  // Exits the child here, with 0 only if every check above passed.
  p.sair();
}

// URL_API is read once per process: the road runs in a fresh one.
TEST(PatchPontaAPonta, CheckApplyAndCheckAgainThroughTheDispatcher) {
  // The previous style is saved and put back so later death tests are unaffected; "threadsafe"
  // runs the child by re-executing the test binary, so it starts with fresh process state.
  const std::string estilo = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ponta_a_ponta(), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, estilo);
}

TEST(PatchPontaAPonta, ArgumentsAreReadBeforeAnythingRuns) {
  PastaTemporaria dados;
  FakeAppHandle app{dados.caminho()};
  auto canal = std::make_shared<CanalGravado>();
  // versaoPatch is a number where a string is expected, so the call must fail on its arguments
  // alone.
  ASSERT_TRUE(despachar_comando(tabela_modo_normal(),
                                ChamadaComando{"baixar_e_aplicar_patch",
                                               Json{{"urlDownload", "https://cdn.invalid/p.zip"}, {"versaoPatch", 2}},
                                               canal},
                                app));
  auto r = canal->esperar();
  ASSERT_TRUE(r && !r->ok());
  EXPECT_EQ(r->erro().rfind("invalid args `versaoPatch` for command `baixar_e_aplicar_patch`: ", 0), 0u) << r->erro();
  EXPECT_TRUE(app.eventos().empty());
  // No event was sent and the data folder stayed empty, so nothing ran before the arguments were
  // checked.
  EXPECT_TRUE(fs::is_empty(dados.caminho()));
}

}  // namespace
}  // namespace corvanta
