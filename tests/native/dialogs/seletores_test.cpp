/*
 * Tests the dialog picker commands. Each command from its factory goes through a one-entry
 * dispatch table into a recording channel, against a FakeAppHandle whose dialog answers are
 * scripted in advance. The tests check two things: the requests the dialog service receives (type,
 * title, filters, starting folder) and the answer sent back. That answer is the chosen path as a
 * JSON string, null on cancel, or an error when the dialog was not shown. Two free functions are
 * also tested directly: pasta_inicial_dos_dialogos over several configuration states, and
 * escolher_pelo_dialogo against a service that answers from another thread.
 */
#include "dialogs/seletores.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "game/config_jogo.hpp"
#include "lib/dispatcher.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {

using teste::CanalGravado;
using teste::FakeAppHandle;
using teste::PastaTemporaria;

// Dispatches `cmd` with an empty JSON object as its arguments and blocks on the channel for the
// answer. A failed dispatch or a missing answer fails the test through EXPECT but still returns an
// error response, so the caller's own checks run and report too.
Resposta chamar(const Comando& cmd, FakeAppHandle& app) {
  std::vector<Comando> tabela{cmd};
  auto canal = std::make_shared<CanalGravado>();
  EXPECT_TRUE(despachar_comando(tabela, {cmd.nome, Json::object(), canal}, app));
  auto r = canal->esperar();
  EXPECT_TRUE(r.has_value());
  return r.value_or(Resposta::erro("sem resposta"));
}

// One case per picker factory: the dialog type, the title (absent for the image picker) and the
// filters, as name and extension list, that its request must carry.
TEST(Seletores, PedidosComTituloEFiltros) {
  struct Caso {
    Comando cmd;
    TipoDialogo tipo;
    std::optional<std::string> titulo;
    std::vector<std::pair<std::string, std::vector<std::string>>> filtros;
  };
  const std::vector<Caso> casos = {
      {comando_selecionar_pasta_jogo(), TipoDialogo::EscolherPasta,
       "Selecione a pasta do jogo (instalação existente ou destino do download)", {}},
      {comando_selecionar_arquivo_zip(), TipoDialogo::SalvarArquivo, "Selecione onde salvar o cliente",
       {{"Arquivo ZIP", {"zip"}}}},
      {comando_selecionar_zip_patch(), TipoDialogo::AbrirArquivo, "Selecione o arquivo ZIP do patch",
       {{"Arquivo ZIP", {"zip"}}}},
      {comando_selecionar_imagem(), TipoDialogo::AbrirArquivo, std::nullopt,
       {{"Imagens", {"png", "jpg", "jpeg", "gif", "webp", "svg"}}}},
  };
  // A fresh FakeAppHandle per case keeps earlier requests out of pedidos(), so exactly one request
  // is expected below.
  for (const auto& c : casos) {
    EXPECT_EQ(c.cmd.tipo, TipoComando::Lento) << c.cmd.nome;
    FakeAppHandle app;
    app.roteirizar({"/x/escolhido"});
    auto r = chamar(c.cmd, app);
    ASSERT_TRUE(r.ok()) << c.cmd.nome;
    // The scripted path comes back serialised as a JSON string, quotes included.
    EXPECT_EQ(r.json(), "\"/x/escolhido\"");
    auto pedidos = app.pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, c.tipo) << c.cmd.nome;
    EXPECT_EQ(pedidos[0].titulo, c.titulo) << c.cmd.nome;
    // The request's filter objects are flattened to name and extension pairs so they compare
    // directly with the case table.
    std::vector<std::pair<std::string, std::vector<std::string>>> filtros;
    for (const auto& f : pedidos[0].filtros) filtros.emplace_back(f.nome, f.extensoes);
    EXPECT_EQ(filtros, c.filtros) << c.cmd.nome;
  }
  // The command names are part of the dispatch contract, so the names of these three factories are
  // pinned here.
  EXPECT_EQ(comando_selecionar_arquivo_zip().nome, "selecionar_arquivo_zip");
  EXPECT_EQ(comando_selecionar_zip_patch().nome, "selecionar_zip_patch");
  EXPECT_EQ(comando_selecionar_imagem().nome, "selecionar_imagem");
}

// Every picker opens in the configured game folder when it exists, else in
// the home folder: never in "Recent", where a folder cannot be chosen.
TEST(Seletores, PastaInicialJogoConfiguradoSenaoHome) {
  PastaTemporaria t;
  std::filesystem::create_directories(t / "dados");
  std::filesystem::create_directories(t / "jogo");
  std::filesystem::create_directories(t / "casa");
  { std::ofstream(t / "arquivo") << "x"; }
  const std::string home = (t / "casa").string();
  struct Caso {
    const char* nome;
    std::optional<std::string> pasta_jogo;  // nullopt: no configuration file
    const char* home;
    std::optional<std::string> esperado;
  } casos[] = {
      {"game folder configured", (t / "jogo").string(), home.c_str(), (t / "jogo").string()},
      {"no configuration", std::nullopt, home.c_str(), home},
      {"game folder gone", (t / "sumiu").string(), home.c_str(), home},
      {"game folder is a file", (t / "arquivo").string(), home.c_str(), home},
      {"no game folder, no home", std::nullopt, nullptr, std::nullopt},
      {"empty home", std::nullopt, "", std::nullopt},
  };
  // The configuration file is removed before every case, so a folder saved by one case cannot leak
  // into the cases that expect none.
  for (const auto& c : casos) {
    std::filesystem::remove(t / "dados" / "game-config.json");
    FakeAppHandle app(t / "dados");
    if (c.pasta_jogo) {
      GameConfig cfg = config_padrao();
      cfg.pasta_jogo = c.pasta_jogo;
      // The test expects a falsy result from salvar_config on success; anything else stops the
      // case.
      ASSERT_FALSE(salvar_config(app, cfg)) << c.nome;
    }
    // `home` is a raw C string here, so both a null and an empty home are covered; with no usable
    // game folder either, no starting folder is given.
    EXPECT_EQ(pasta_inicial_dos_dialogos(app, c.home), c.esperado) << c.nome;
  }
  // A configuration that cannot be read: the home folder.
  { std::ofstream(t / "dados" / "game-config.json") << "{nao e json"; }
  FakeAppHandle app(t / "dados");
  // An unparsable configuration behaves like a missing one.
  EXPECT_EQ(pasta_inicial_dos_dialogos(app, home.c_str()), home);
}

// One shared app keeps its saved game folder across all four calls, so the four requests
// accumulate and each must carry that folder.
TEST(Seletores, TodosOsSeletoresPedemAPastaDoJogo) {
  PastaTemporaria t;
  std::filesystem::create_directories(t / "jogo");
  FakeAppHandle app(t.caminho());
  GameConfig cfg = config_padrao();
  cfg.pasta_jogo = (t / "jogo").string();
  ASSERT_FALSE(salvar_config(app, cfg));
  // The comma expression scripts one cancel and then calls the factory's command; the answer
  // itself is ignored here.
  for (auto fabrica : {comando_selecionar_pasta_jogo, comando_selecionar_arquivo_zip, comando_selecionar_zip_patch,
                       comando_selecionar_imagem})
    app.roteirizar({std::nullopt}), chamar(fabrica(), app);
  auto pedidos = app.pedidos();
  ASSERT_EQ(pedidos.size(), 4u);
  for (const auto& p : pedidos) EXPECT_EQ(p.pasta_inicial, (t / "jogo").string());
}

// Three outcomes per picker: a dismissed dialog, a dialog reported as not shown, and a request
// with nothing scripted.
TEST(Seletores, CanceladoNuloENaoMostradoErro) {
  for (auto fabrica : {comando_selecionar_pasta_jogo, comando_selecionar_arquivo_zip, comando_selecionar_zip_patch,
                       comando_selecionar_imagem}) {
    Comando cmd = fabrica();
    FakeAppHandle app;
    app.roteirizar({std::nullopt});
    // A cancel is still a successful response, whose JSON is null.
    EXPECT_EQ(chamar(cmd, app).json(), "null") << cmd.nome;
    // With the second script field set, the same cancel becomes an error response instead.
    app.roteirizar({std::nullopt, /*nao_mostrar=*/true});
    auto r = chamar(cmd, app);
    ASSERT_FALSE(r.ok()) << cmd.nome;
    EXPECT_EQ(r.erro(), "Diálogo cancelado");
    // An empty script: the service drops the request without showing it.
    EXPECT_EQ(chamar(cmd, app).erro(), "Diálogo cancelado");
  }
}

// A path with a four-byte UTF-8 character must round-trip through JSON unchanged. A lone 0xFF
// byte, invalid in UTF-8, must come back as the replacement character's three bytes, with the
// bytes around it kept.
TEST(Seletores, CaminhosForaDoPlanoBasicoEInvalidos) {
  FakeAppHandle app;
  app.roteirizar({"/jogos/\xF0\x9F\x8E\xAE WoW"});
  EXPECT_EQ(Json::parse(chamar(comando_selecionar_pasta_jogo(), app).json()), "/jogos/\xF0\x9F\x8E\xAE WoW");
  app.roteirizar({"/jogos/a\xFF" "b"});
  EXPECT_EQ(Json::parse(chamar(comando_selecionar_pasta_jogo(), app).json()), "/jogos/a\xEF\xBF\xBD" "b");
}

// A service that answers later, from a thread of its own, as the shell does.
class ServicoAssincrono : public ServicoDialogos {
 public:
  // `chamar` decides whether each completion is invoked with a path or only destroyed without
  // being called.
  explicit ServicoAssincrono(bool chamar) : chamar_(chamar) {}
  // Joins every worker so no thread still runs, or touches `this`, after the service is gone.
  ~ServicoAssincrono() override {
    for (auto& t : threads_) t.join();
  }
  void mostrar(const PedidoDialogo&, Conclusao concluir) override {
    // The completion is moved into the thread, so it is both called and destroyed off the caller's
    // thread.
    threads_.emplace_back([c = std::move(concluir), this]() mutable {
      // The delay makes the answer arrive after mostrar has already returned, so the caller must
      // wait for it.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (chamar_) c("/depois");
      c = nullptr;  // the completion is destroyed on this thread
    });
  }

 private:
  bool chamar_;
  std::vector<std::thread> threads_;
};

// Both branches go through escolher_pelo_dialogo: a completion called later from the worker
// thread, and one destroyed uncalled, which the test expects to surface as a cancel.
TEST(Seletores, RespostaDeOutraThread) {
  for (bool chama : {true, false}) {
    ServicoAssincrono s(chama);
    // Overrides dialogos() so the command reaches the asynchronous service instead of the fake's
    // scripted one; `s` is declared before `app`, so it outlives it.
    struct App : FakeAppHandle {
      ServicoDialogos* s;
      ServicoDialogos& dialogos() override { return *s; }
    } app;
    app.s = &s;
    Resposta r = escolher_pelo_dialogo(app, PedidoDialogo{});
    if (chama) EXPECT_EQ(r.json(), "\"/depois\"");
    else EXPECT_EQ(r.erro(), "Diálogo cancelado");
  }
}

}  // namespace
}  // namespace corvanta
