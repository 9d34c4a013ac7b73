// The game commands through the dispatcher: names and kinds, the order in
// which arguments are read, and the answers' JSON form.
#include "game/comandos_jogo.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/ajuda.hpp"
#include "game/config_jogo.hpp"
#include "lib/dispatcher.hpp"
#include "lib/enderecos.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {

using teste::CanalGravado;
using teste::FakeAppHandle;
using teste::PastaTemporaria;
namespace fs = std::filesystem;

// The table is the game commands plus the realm-host command. chamar sends one call through
// despachar_comando on a recording channel and checks that it was handled and answered exactly
// once. When no answer comes, it returns an error so the test can go on.
struct Chamador {
  std::vector<Comando> tabela = [] {
    auto t = comandos_jogo();
    t.push_back(comando_obter_host_realm());
    return t;
  }();
  FakeAppHandle app;
  explicit Chamador(fs::path dados = {}) : app(std::move(dados)) {}

  Resposta chamar(const std::string& nome, const Json& args) {
    auto canal = std::make_shared<CanalGravado>();
    bool tratado = despachar_comando(tabela, {nome, args, canal}, app);
    EXPECT_TRUE(tratado) << nome;
    auto r = canal->esperar();
    EXPECT_TRUE(r.has_value()) << nome;
    EXPECT_EQ(canal->respostas(), 1) << nome;
    return r.value_or(Resposta::erro("sem resposta"));
  }
};

// The table order is checked exactly, and every command, including the realm-host one, must be of
// the fast kind.
TEST(ComandosJogo, NomesETiposNaOrdemDaTabela) {
  auto t = comandos_jogo();
  std::vector<std::string> nomes;
  for (const auto& c : t) nomes.push_back(c.nome);
  EXPECT_EQ(nomes, (std::vector<std::string>{"carregar_config_jogo", "salvar_config_jogo", "redefinir_config",
                                             "listar_exes", "verificar_jogo_instalado", "verificar_integridade",
                                             "limpar_cache", "definir_idioma_jogo", "iniciar_jogo",
                                             "verificar_processo_ativo"}));
  for (const auto& c : t) EXPECT_EQ(c.tipo, TipoComando::Rapido) << c.nome;
  EXPECT_EQ(comando_obter_host_realm().nome, "obter_host_realm");
  EXPECT_EQ(comando_obter_host_realm().tipo, TipoComando::Rapido);
}

TEST(ComandosJogo, ConfiguracaoIdaEVolta) {
  PastaTemporaria d;
  Chamador c(d.caminho());
  // Loading with no saved file gives the defaults, does not create the file, and ignores the
  // argument value.
  auto r = c.chamar("carregar_config_jogo", Json("ignorado"));
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"pasta_jogo":null,"exe_selecionado":null,"realmlist":"set realmlist )" + host_realm() +
                          R"(","idioma":"pt","versao_patch":""})");
  EXPECT_FALSE(fs::exists(d / "game-config.json"));

  // Saving an empty object writes nulls and empty strings, not the defaults, so keys left out do
  // not fall back to default values.
  r = c.chamar("salvar_config_jogo", {{"config", Json::object()}});
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), "null");
  EXPECT_EQ(teste::ler(d / "game-config.json"),
            "{\n  \"pasta_jogo\": null,\n  \"exe_selecionado\": null,\n  \"realmlist\": \"\",\n"
            "  \"idioma\": \"\",\n  \"versao_patch\": \"\"\n}");

  r = c.chamar("salvar_config_jogo",
               {{"config", {{"pasta_jogo", "C:\\WoW"}, {"exe_selecionado", "Wow.exe"}, {"idioma", "en"}}}});
  ASSERT_TRUE(r.ok());
  r = c.chamar("carregar_config_jogo", Json::object());
  EXPECT_EQ(r.json(), R"({"pasta_jogo":"C:\\WoW","exe_selecionado":"Wow.exe","realmlist":"","idioma":"en","versao_patch":""})");

  r = c.chamar("redefinir_config", Json::object());
  ASSERT_TRUE(r.ok());
  // After a reset, the answer to reset matches what a fresh load returns.
  EXPECT_EQ(r.json(), c.chamar("carregar_config_jogo", Json::object()).json());
}

// The page asks for the realm host instead of carrying its own copy: the
// answer is the configured host (override included), the same one the
// default realm-list line is made of.
TEST(ComandosJogo, HostDoRealmConfigurado) {
  ::setenv("CORVANTA_REALM_HOST", "realm.teste.local", 1);
  // host_realm is settled once per process, so if an earlier test read it the variable set above
  // has no effect and the test is skipped.
  if (host_realm() != "realm.teste.local") GTEST_SKIP() << "the realm host was read earlier in this process";
  Chamador c;
  auto r = c.chamar("obter_host_realm", Json("ignorado"));
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"("realm.teste.local")");
  EXPECT_EQ(config_padrao().realmlist, "set realmlist realm.teste.local");
}

TEST(ComandosJogo, ArgumentoConfigInvalidoNaoEscreve) {
  PastaTemporaria d;
  Chamador c(d.caminho());
  struct Caso { Json args; std::string erro; };
  // Every error keeps the form "invalid args `key` for command `name`: detail", and none of these
  // cases writes the file.
  const Caso casos[] = {
      {Json::object(), "invalid args `config` for command `salvar_config_jogo`: command salvar_config_jogo missing required key config"},
      {{{"config", "x"}}, "invalid args `config` for command `salvar_config_jogo`: invalid type: string \"x\", expected struct GameConfig"},
      {{{"config", {{"realmlist", nullptr}}}}, "invalid args `config` for command `salvar_config_jogo`: invalid type: null, expected a string"},
  };
  for (const auto& k : casos) {
    auto r = c.chamar("salvar_config_jogo", k.args);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), k.erro);
  }
  EXPECT_FALSE(fs::exists(d / "game-config.json"));
}

TEST(ComandosJogo, RedefinirQuandoNaoDaParaSalvar) {
  PastaTemporaria d;
  // A folder where the file should be makes the save fail. rfind(prefix, 0) == 0 checks that the
  // message starts with the prefix.
  fs::create_directory(d / "game-config.json");
  Chamador c(d.caminho());
  auto r = c.chamar("redefinir_config", Json::object());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao salvar config: ", 0), 0u) << r.erro();
}

TEST(ComandosJogo, OrdemDeLeituraDosArgumentos) {
  PastaTemporaria d;
  teste::escrever(d / "Wow.exe", "#!/bin/sh\nexit 0\n");
  ::chmod((d / "Wow.exe").c_str(), 0755);
  teste::escrever(d / "WTF/config.wtf", "SET locale \"enUS\"\n");
  Chamador c;

  // iniciar_jogo without idioma fails for it after reading the first three,
  // and nothing is written into the game folder.
  auto r = c.chamar("iniciar_jogo", {{"pastaJogo", d.str()}, {"exe", "Wow.exe"}, {"realmlist", "set realmlist h"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "invalid args `idioma` for command `iniciar_jogo`: command iniciar_jogo missing required key idioma");
  EXPECT_FALSE(fs::exists(d / "Data"));
  EXPECT_EQ(teste::ler(d / "WTF/config.wtf"), "SET locale \"enUS\"\n");

  // The first unreadable argument in table order is the one reported.
  r = c.chamar("iniciar_jogo", {{"exe", 5}, {"idioma", "en"}});
  EXPECT_EQ(r.erro(), "invalid args `pastaJogo` for command `iniciar_jogo`: command iniciar_jogo missing required key pastaJogo");
  r = c.chamar("iniciar_jogo", {{"pastaJogo", d.str()}, {"exe", 5}});
  EXPECT_EQ(r.erro(), "invalid args `exe` for command `iniciar_jogo`: invalid type: integer `5`, expected a string");
  // exeSelecionado is reported because it comes before the keys that are present.
  r = c.chamar("verificar_integridade", {{"pastaJogo", d.str()}, {"realmlistEsperado", "x"}});
  EXPECT_EQ(r.erro(), "invalid args `exeSelecionado` for command `verificar_integridade`: command verificar_integridade missing required key exeSelecionado");

  r = c.chamar("definir_idioma_jogo", {{"pastaJogo", d.str()}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(teste::ler(d / "WTF/config.wtf"), "SET locale \"enUS\"\n");

  r = c.chamar("listar_exes", Json::object());
  EXPECT_EQ(r.erro(), "invalid args `pastaJogo` for command `listar_exes`: command listar_exes missing required key pastaJogo");
  r = c.chamar("listar_exes", {{"pastaJogo", 1}});
  EXPECT_EQ(r.erro().rfind("invalid args `pastaJogo` for command `listar_exes`: invalid type", 0), 0u);
  // Unknown extra keys are ignored.
  r = c.chamar("listar_exes", {{"pastaJogo", d.str()}, {"outra", true}});
  EXPECT_EQ(r.json(), R"(["Wow.exe"])");

  // A negative number, a fraction, a string, null and 2^32 are all rejected, while 2^32 - 1 below
  // is accepted.
  for (Json pid : {Json(-1), Json(1.5), Json("42"), Json(nullptr), Json(4294967296ULL)}) {
    r = c.chamar("verificar_processo_ativo", {{"pid", pid}});
    ASSERT_FALSE(r.ok()) << pid;
    EXPECT_EQ(r.erro().rfind("invalid args `pid` for command `verificar_processo_ativo`: ", 0), 0u) << r.erro();
  }
  r = c.chamar("verificar_processo_ativo", {{"pid", 4294967295ULL}});
  EXPECT_EQ(r.json(), "false");
  // Pid 0 is accepted as an argument and answered false.
  r = c.chamar("verificar_processo_ativo", {{"pid", 0}});
  EXPECT_EQ(r.json(), "false");
}

TEST(ComandosJogo, RespostasEmJson) {
  PastaTemporaria d;
  teste::escrever(d / "Wow.exe", "#!/bin/sh\nexit 0\n");
  ::chmod((d / "Wow.exe").c_str(), 0755);
  Chamador c;
  EXPECT_EQ(c.chamar("verificar_jogo_instalado", {{"pastaJogo", d.str()}}).json(), "true");
  EXPECT_EQ(c.chamar("verificar_integridade", {{"pastaJogo", d.str()}, {"exeSelecionado", "Wow.exe"},
                                               {"realmlistEsperado", "set realmlist h"}}).json(),
            R"({"ok":false,"problemas":["Arquivo realmlist.wtf não encontrado"]})");
  EXPECT_EQ(c.chamar("definir_idioma_jogo", {{"pastaJogo", d.str()}, {"idioma", "en"}}).json(), "null");
  // Launches the shell script; the answer is the child's pid as an unsigned number.
  auto r = c.chamar("iniciar_jogo", {{"pastaJogo", d.str()}, {"exe", "Wow.exe"}, {"realmlist", "set realmlist h"}, {"idioma", "en"}});
  ASSERT_TRUE(r.ok()) << r.erro();
  Json pid = Json::parse(r.json());
  ASSERT_TRUE(pid.is_number_unsigned());
  // Poll until the short-lived game is seen to have ended.
  for (int i = 0; i < 1000 && c.chamar("verificar_processo_ativo", {{"pid", pid}}).json() == "true"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(c.chamar("verificar_processo_ativo", {{"pid", pid}}).json(), "false");
  // The WTF folder present at this point is the one cache folder removed.
  EXPECT_EQ(c.chamar("limpar_cache", {{"pastaJogo", d.str()}}).json(),
            R"j({"mensagem":"1 pasta(s) de cache removida(s)","ok":true,"removidos":["WTF"]})j");
}

}  // namespace
}  // namespace corvanta
