// The modes' tray and window handlers, through a fake shell.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bandeja.hpp"
#include "app/setup_updater.hpp"
#include "shell/shell_app.hpp"
#include "update/modo_updater.hpp"

namespace corvanta {
namespace {

// Records every window operation; each can be made to fail.
class JanelaFalsa : public JanelaShell {
 public:
  // The log is shared with the shell, so window and shell operations appear in a single order.
  JanelaFalsa(std::string rotulo, std::vector<std::string>& log) : rotulo_(std::move(rotulo)), log_(log) {}
  const std::string& rotulo() const override { return rotulo_; }
  std::optional<std::string> desminimizar() override { return op("desminimizar"); }
  std::optional<std::string> mostrar() override { return op("mostrar"); }
  std::optional<std::string> esconder() override { return op("esconder"); }
  std::optional<std::string> focar() override { return op("focar"); }
  std::optional<std::string> destruir() override { return op("destruir"); }
  // Names the operations that return an error. Reading a name not set here yields false.
  std::map<std::string, bool> falhar;

 private:
  // Logs before checking falhar, so a failed operation still appears in the log.
  std::optional<std::string> op(const std::string& nome) {
    log_.push_back(rotulo_ + ":" + nome);
    if (falhar[nome]) return "falhou " + nome;
    return std::nullopt;
  }
  std::string rotulo_;
  std::vector<std::string>& log_;
};

class ShellFalso : public ShellApp {
 public:
  std::vector<std::string> log;
  std::map<std::string, std::unique_ptr<JanelaFalsa>> janelas;
  std::optional<IconeRgba> icone;
  std::optional<DefinicaoBandeja> bandeja;
  std::optional<std::string> erro_bandeja;
  std::vector<int> saidas;

  // Starts with a 1x1 default icon; a test resets it to simulate a missing icon.
  ShellFalso() {
    IconeRgba ic;
    ic.largura = ic.altura = 1;
    ic.pixels = {1, 2, 3, 255};
    icone = ic;
  }
  // The map owns the window; the reference stays valid while the shell lives.
  JanelaFalsa& adicionar(const std::string& r) {
    janelas[r] = std::make_unique<JanelaFalsa>(r, log);
    return *janelas[r];
  }
  // An unknown label returns nullptr, which is how tests model a missing window.
  JanelaShell* janela(std::string_view r) override {
    auto it = janelas.find(std::string(r));
    return it == janelas.end() ? nullptr : it->second.get();
  }
  // Logs even on failure; the definition is stored only when creation succeeds.
  std::optional<std::string> criar_bandeja(DefinicaoBandeja d) override {
    log.push_back("criar_bandeja");
    if (erro_bandeja) return erro_bandeja;
    bandeja = std::move(d);
    return std::nullopt;
  }
  const std::optional<IconeRgba>& icone_padrao() const override { return icone; }
  // Exit requests are logged as "sair:<code>" and also kept in saidas.
  void pedir_saida(int c) override {
    log.push_back("sair:" + std::to_string(c));
    saidas.push_back(c);
  }
  bool host = true;  // a notification-area host shows the icon
  bool bandeja_visivel() const override { return host; }
};

using Tipo = EventoIconeBandeja::Tipo;

// A null optional means success. The updater window must be destroyed before the tray is created.
TEST(BandejaSetup, DestroysUpdaterAndCreatesTheTrayIcon) {
  ShellFalso app;
  app.adicionar("main");
  app.adicionar("updater");
  EXPECT_FALSE(configurar_modo_normal(app));
  EXPECT_EQ(app.log, (std::vector<std::string>{"updater:destruir", "criar_bandeja"}));
  ASSERT_TRUE(app.bandeja);
  const auto& b = *app.bandeja;
  EXPECT_EQ(b.dica, "Corvanta Launcher");
  ASSERT_EQ(b.menu.size(), 2u);
  EXPECT_EQ(b.menu[0].id, "abrir");
  EXPECT_EQ(b.menu[0].rotulo, "Abrir launcher");
  EXPECT_EQ(b.menu[1].id, "sair");
  EXPECT_EQ(b.menu[1].rotulo, "Sair");
  EXPECT_TRUE(b.menu[0].habilitado && b.menu[1].habilitado);
  EXPECT_FALSE(b.menu_no_clique_esquerdo);
  // The tray icon's pixels must be the shell's default icon.
  EXPECT_EQ(b.icone.pixels, app.icone->pixels);

  // The icon's handlers are the ones below.
  app.log.clear();
  // "sair" requests exit code 0, and a left release shows the main window with three operations.
  b.ao_menu(app, {"sair"});
  b.ao_icone(app, {Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Solto});
  EXPECT_EQ(app.log, (std::vector<std::string>{"sair:0", "main:desminimizar", "main:mostrar", "main:focar"}));
}

// Neither a missing updater window nor a failed destroy stops normal mode.
TEST(BandejaSetup, NoUpdaterWindowOrFailedDestroyGoesOn) {
  ShellFalso a;
  a.adicionar("main");
  EXPECT_FALSE(configurar_modo_normal(a));
  EXPECT_TRUE(a.bandeja);

  ShellFalso b;
  b.adicionar("updater").falhar["destruir"] = true;
  EXPECT_FALSE(configurar_modo_normal(b));
  EXPECT_TRUE(b.bandeja);
}

// A missing icon fails before the tray is created; a tray error is returned as it came.
TEST(BandejaSetup, MissingIconAndTrayFailureStopTheStart) {
  ShellFalso a;
  a.icone.reset();
  auto e = configurar_modo_normal(a);
  ASSERT_TRUE(e);
  EXPECT_EQ(*e, "ícone padrão do app não encontrado");
  EXPECT_FALSE(a.bandeja);

  ShellFalso b;
  b.erro_bandeja = "sem área de notificação";
  auto e2 = configurar_modo_normal(b);
  ASSERT_TRUE(e2);
  EXPECT_EQ(*e2, "sem área de notificação");
}

// Ids match exactly: letter case, a trailing space, empty or unknown ids do nothing.
TEST(BandejaMenu, SairAbrirAndUnknownIds) {
  struct Caso {
    const char* id;
    std::vector<std::string> log;
  } casos[] = {
      {"sair", {"sair:0"}},
      {"abrir", {"main:desminimizar", "main:mostrar", "main:focar"}},
      {"Sair", {}},
      {"sair ", {}},
      {"ABRIR", {}},
      {"", {}},
      {"quit", {}},
  };
  for (const auto& c : casos) {
    ShellFalso app;
    app.adicionar("main");
    tratar_menu_bandeja(app, {c.id});
    EXPECT_EQ(app.log, c.log) << c.id;
  }
}

// Of all event types and buttons, only a Clique with the left button released shows the window.
TEST(BandejaClique, OnlyALeftReleaseShowsTheMainWindow) {
  struct Caso {
    EventoIconeBandeja ev;
    bool mostra;
  } casos[] = {
      {{Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Solto}, true},
      {{Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Pressionado}, false},
      {{Tipo::Clique, BotaoMouse::Direito, EstadoBotao::Solto}, false},
      {{Tipo::Clique, BotaoMouse::Direito, EstadoBotao::Pressionado}, false},
      {{Tipo::Clique, BotaoMouse::Meio, EstadoBotao::Solto}, false},
      {{Tipo::CliqueDuplo, BotaoMouse::Esquerdo, EstadoBotao::Solto}, false},
      {{Tipo::Entrou, BotaoMouse::Esquerdo, EstadoBotao::Solto}, false},
      {{Tipo::Moveu, BotaoMouse::Esquerdo, EstadoBotao::Solto}, false},
      {{Tipo::Saiu, BotaoMouse::Esquerdo, EstadoBotao::Solto}, false},
  };
  for (const auto& c : casos) {
    ShellFalso app;
    app.adicionar("main");
    tratar_clique_bandeja(app, c.ev);
    EXPECT_EQ(!app.log.empty(), c.mostra) << static_cast<int>(c.ev.tipo) << "/" << static_cast<int>(c.ev.botao);
  }
}

// Of the five events, two are left Clique releases, giving 6 operations; the CliqueDuplo event
// itself shows nothing.
TEST(BandejaClique, DoubleClickShowsAtEachRelease) {
  ShellFalso app;
  app.adicionar("main");
  for (auto ev : {EventoIconeBandeja{Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Pressionado},
                  EventoIconeBandeja{Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Solto},
                  EventoIconeBandeja{Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Pressionado},
                  EventoIconeBandeja{Tipo::CliqueDuplo, BotaoMouse::Esquerdo, EstadoBotao::Pressionado},
                  EventoIconeBandeja{Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Solto}})
    tratar_clique_bandeja(app, ev);
  EXPECT_EQ(app.log.size(), 6u);  // two shows of three operations
}

// All three steps are tried even after earlier ones fail; without a "main" window nothing is done.
TEST(BandejaMostrar, AllThreeStepsWhateverFailsAndNothingWithoutMain) {
  ShellFalso app;
  auto& m = app.adicionar("main");
  m.falhar["desminimizar"] = true;
  m.falhar["mostrar"] = true;
  mostrar_janela_principal(app);
  EXPECT_EQ(app.log, (std::vector<std::string>{"main:desminimizar", "main:mostrar", "main:focar"}));

  ShellFalso vazio;
  vazio.adicionar("updater");
  mostrar_janela_principal(vazio);
  EXPECT_TRUE(vazio.log.empty());
}

// With a tray host, the close is prevented for any window label and only that window is hidden,
// without exiting.
TEST(BandejaEventoJanela, WithATrayHostACloseRequestIsPreventedAndHidesThatWindow) {
  for (const char* r : {"main", "updater", "outra"}) {
    ShellFalso app;
    JanelaFalsa& j = app.adicionar(r);
    EventoJanela ev;
    ev.tipo = EventoJanela::Tipo::PedidoFechar;
    tratar_evento_janela(app, j, ev);
    EXPECT_TRUE(ev.fechamento_impedido);
    EXPECT_EQ(app.log, (std::vector<std::string>{std::string(r) + ":esconder"}));
    EXPECT_TRUE(app.saidas.empty());
  }
}

// Nothing could bring a hidden window back: the close ends the launcher as
// "Sair" does (an orderly exit with code 0), and the window is not hidden
// first.
TEST(BandejaEventoJanela, WithoutATrayHostACloseRequestEndsTheLauncherAsSairDoes) {
  // host = false models a system with no notification area.
  ShellFalso app;
  app.host = false;
  JanelaFalsa& j = app.adicionar("main");
  EventoJanela ev;
  ev.tipo = EventoJanela::Tipo::PedidoFechar;
  tratar_evento_janela(app, j, ev);
  EXPECT_TRUE(ev.fechamento_impedido);
  EXPECT_EQ(app.log, (std::vector<std::string>{"sair:0"}));
}

// A failed hide still leaves the close prevented. A default event, not a close request, is ignored
// with or without a host.
TEST(BandejaEventoJanela, FailedHideKeepsTheCloseRefusedAndOtherEventsAreIgnored) {
  ShellFalso app;
  JanelaFalsa& j = app.adicionar("main");
  j.falhar["esconder"] = true;
  EventoJanela ev;
  ev.tipo = EventoJanela::Tipo::PedidoFechar;
  tratar_evento_janela(app, j, ev);
  EXPECT_TRUE(ev.fechamento_impedido);

  for (bool host : {true, false}) {
    app.log.clear();
    app.host = host;
    EventoJanela outro;
    tratar_evento_janela(app, j, outro);
    EXPECT_FALSE(outro.fechamento_impedido);
    EXPECT_TRUE(app.log.empty());
  }
}

// Updater mode destroys main, then shows and focuses the updater, and creates no tray.
TEST(BandejaSetupUpdater, DestroysMainShowsAndFocusesUpdater) {
  ShellFalso app;
  app.adicionar("main");
  app.adicionar("updater");
  EXPECT_FALSE(configurar_janela_updater(app));
  EXPECT_EQ(app.log, (std::vector<std::string>{"main:destruir", "updater:mostrar", "updater:focar"}));
  EXPECT_FALSE(app.bandeja);

  // Every failure is ignored: a missing updater window, a failed destroy,
  // show or focus.
  ShellFalso sem;
  sem.adicionar("main");
  EXPECT_FALSE(configurar_janela_updater(sem));
  // Without an updater window only the destroy of main is attempted.
  EXPECT_EQ(sem.log, (std::vector<std::string>{"main:destruir"}));

  ShellFalso falhas;
  falhas.adicionar("main").falhar["destruir"] = true;
  falhas.adicionar("updater").falhar["mostrar"] = true;
  EXPECT_FALSE(configurar_janela_updater(falhas));
  EXPECT_EQ(falhas.log, (std::vector<std::string>{"main:destruir", "updater:mostrar", "updater:focar"}));
}

// The path given to configurar_modo_updater is kept for caminho_args_updater, even when window
// steps fail.
TEST(BandejaSetupUpdater, KeepsTheArgumentsPathForTheCommands) {
  ShellFalso app;
  app.adicionar("main").falhar["destruir"] = true;
  app.adicionar("updater").falhar["focar"] = true;
  EXPECT_EQ(configurar_modo_updater(app, "/tmp/x/args.json"), std::nullopt);
  EXPECT_EQ(app.log, (std::vector<std::string>{"main:destruir", "updater:mostrar", "updater:focar"}));
  EXPECT_EQ(caminho_args_updater(), "/tmp/x/args.json");
}

}  // namespace
}  // namespace corvanta
