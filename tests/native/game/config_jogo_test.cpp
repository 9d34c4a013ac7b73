/*
 * Tests turning the game settings record to and from JSON and storing it in game-config.json.
 * ler_config_jogo accepts raw text or an already-parsed Json value and returns a result that holds
 * either a GameConfig or an error text. config_jogo_para_json and config_jogo_para_resposta turn a
 * record back into JSON. carregar_config and salvar_config move the record between memory and the
 * app's data folder, adding a fixed prefix to each error that names the stage that failed. Parser
 * error texts end with a line and column only when the input was text.
 */
#include "game/config_jogo.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/ajuda.hpp"
#include "lib/enderecos.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {

using teste::FakeAppHandle;
using teste::PastaTemporaria;
namespace fs = std::filesystem;

// Builds a GameConfig from its fields in declared order (folder, executable, realm list line,
// language, patch version), so that each table row fits on one line.
GameConfig cfg(std::optional<std::string> pasta, std::optional<std::string> exe, std::string realm,
               std::string idioma, std::string versao) {
  return GameConfig{std::move(pasta), std::move(exe), std::move(realm), std::move(idioma), std::move(versao)};
}

// One row of the reading table: the name printed when the row fails, the input text, and either
// the expected record or the expected error text.
struct CasoLeitura {
  const char* nome;
  std::string texto;
  std::optional<GameConfig> esperado;  // none: an error is expected
  const char* erro = "";               // the whole error text
};

// An empty object yields absent optionals and empty strings, not config_padrao. A JSON list fills
// the fields by position, so three items fill the first three fields and six are refused. Columns
// count characters, not bytes: in the last row the two-byte é is one column, so the 1 after
// "versao_patch": is reported at column 30.
TEST(LeitorConfigJogo, TabelaDeCasos) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::vector<CasoLeitura> casos = {
      {"objeto vazio: faltas viram nada e texto vazio, não os padrões", "{}",
       cfg(std::nullopt, std::nullopt, "", "", "")},
      {"registro completo",
       R"({"pasta_jogo":"C:\\Jogos\\WoW","exe_selecionado":"Wow.exe","realmlist":"set realmlist a","idioma":"en","versao_patch":"1.2"})",
       cfg("C:\\Jogos\\WoW", "Wow.exe", "set realmlist a", "en", "1.2")},
      {"chaves em qualquer ordem", R"({"idioma":"pt","pasta_jogo":"/x"})", cfg("/x", std::nullopt, "", "pt", "")},
      {"null nos opcionais", R"({"pasta_jogo":null,"exe_selecionado":null})",
       cfg(std::nullopt, std::nullopt, "", "", "")},
      {"null num texto", R"({"realmlist":null})", std::nullopt,
       "invalid type: null, expected a string at line 1 column 14"},
      {"número num texto", "{\n  \"idioma\": 5\n}", std::nullopt,
       "invalid type: integer `5`, expected a string at line 2 column 13"},
      {"chave desconhecida é pulada com seu valor", R"({"x":[1,{"a":[true,null,-2.5e3]}],"idioma":"en"})",
       cfg(std::nullopt, std::nullopt, "", "en", "")},
      {"letra maiúscula não é o campo", R"({"Pasta_jogo":"C:\\x"})", cfg(std::nullopt, std::nullopt, "", "", "")},
      {"campo duplicado", R"({"pasta_jogo":"a","pasta_jogo":"b"})", std::nullopt,
       "duplicate field `pasta_jogo` at line 1 column 19"},
      {"texto vazio", "", std::nullopt, "EOF while parsing a value at line 1 column 0"},
      {"JSON null", "null", std::nullopt, "invalid type: null, expected struct GameConfig at line 1 column 1"},
      {"texto JSON", "\"abc\"", std::nullopt,
       "invalid type: string \"abc\", expected struct GameConfig at line 1 column 1"},
      {"marca de ordem de bytes", bom + "{}", std::nullopt, "expected value at line 1 column 1"},
      {"quebras e espaços depois do registro", "{}\r\n  \n\t", cfg(std::nullopt, std::nullopt, "", "", "")},
      {"outro caractere depois do registro", "{} x", std::nullopt, "trailing characters at line 1 column 4"},
      {"dois registros", "{}{}", std::nullopt, "trailing characters at line 1 column 3"},
      {"lista de três", R"(["C:\\Jogos\\WoW", null, "set realmlist x"])",
       cfg("C:\\Jogos\\WoW", std::nullopt, "set realmlist x", "", "")},
      {"lista vazia", "[]", cfg(std::nullopt, std::nullopt, "", "", "")},
      {"lista de seis", R"([null,null,"a","b","c","d"])", std::nullopt,
       "invalid length 6, expected struct GameConfig with 5 elements at line 1 column 24"},
      {"null no terceiro da lista", "[null,null,null]", std::nullopt,
       "invalid type: null, expected a string at line 1 column 12"},
      {"escapes e texto fora do plano básico", R"({"realmlist":"a\u00e9\ud83d\ude00\n\"\\/"})",
       cfg(std::nullopt, std::nullopt, "a\xC3\xA9\xF0\x9F\x98\x80\n\"\\/", "", "")},
      {"sub-rogado solitário", R"({"realmlist":"\ud800"})", std::nullopt,
       "lone leading surrogate in hex escape at line 1 column 17"},
      {"vírgula final", R"({"idioma":"x",})", std::nullopt, "trailing comma at line 1 column 15"},
      {"caractere de controle cru", "{\"idioma\":\"a\tb\"}", std::nullopt,
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 13"},
      {"objeto sem fim", "{\"idioma\":\"x\"", std::nullopt, "EOF while parsing an object at line 1 column 13"},
      {"número inválido em chave desconhecida", R"({"x":01})", std::nullopt, "invalid number at line 1 column 7"},
      {"coluna conta caracteres", "{\"idioma\":\"é\",\"versao_patch\":1}", std::nullopt,
       "invalid type: integer `1`, expected a string at line 1 column 30"},
  };
  // ASSERT returns from the whole test, so the first row that fails stops the later rows from
  // running. The row name goes into every message to show which one broke.
  for (const auto& c : casos) {
    auto r = ler_config_jogo(std::string_view(c.texto));
    if (c.esperado) {
      ASSERT_TRUE(r.ok()) << c.nome << ": " << r.erro();
      EXPECT_EQ(r.valor(), *c.esperado) << c.nome;
    } else {
      ASSERT_FALSE(r.ok()) << c.nome;
      EXPECT_EQ(r.erro(), c.erro) << c.nome;
    }
  }
}

// A value 100000 levels deep inside an unknown key must be refused with a recursion-limit error
// rather than overflow the stack. Only that phrase is checked, not the full text.
TEST(LeitorConfigJogo, AninhamentoProfundoFalhaSemDerrubar) {
  std::string t = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  auto r = ler_config_jogo(std::string_view(t));
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro().find("recursion limit exceeded"), std::string::npos);
}

TEST(LeitorConfigJogo, ValorJaLidoSegueAsMesmasRegras) {
  auto ok = ler_config_jogo(Json::parse(R"({"pasta_jogo":null,"idioma":"en","outra":1})"));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.valor(), cfg(std::nullopt, std::nullopt, "", "en", ""));
  auto lista = ler_config_jogo(Json::parse(R"(["p", "e"])"));
  ASSERT_TRUE(lista.ok());
  EXPECT_EQ(lista.valor(), cfg("p", "e", "", "", ""));
  EXPECT_EQ(ler_config_jogo(Json::parse(R"({"realmlist":null})")).erro(), "invalid type: null, expected a string");
  EXPECT_EQ(ler_config_jogo(Json::parse(R"("x")")).erro(), "invalid type: string \"x\", expected struct GameConfig");
  EXPECT_FALSE(ler_config_jogo(Json::parse("[1,2,3,4,5,6]")).ok());
}

// The file form puts one key per line with a two-space indent, in field order. It writes null for
// an absent optional and escapes quotes and backslashes. Non-ASCII text is written as is, and
// there is no newline after the closing brace.
TEST(EscritorConfigJogo, SeteLinhasNaOrdemDeclaradaSemQuebraFinal) {
  auto t = config_jogo_para_json(cfg("C:\\Jogos\\WoW Ação", std::nullopt, "set realmlist \"x\"", "pt", ""));
  ASSERT_TRUE(t.ok());
  EXPECT_EQ(t.valor(),
            "{\n"
            "  \"pasta_jogo\": \"C:\\\\Jogos\\\\WoW Ação\",\n"
            "  \"exe_selecionado\": null,\n"
            "  \"realmlist\": \"set realmlist \\\"x\\\"\",\n"
            "  \"idioma\": \"pt\",\n"
            "  \"versao_patch\": \"\"\n"
            "}");
  // The response form has the same keys in the same order, but dumped compactly.
  EXPECT_EQ(config_jogo_para_resposta(cfg("a", std::nullopt, "r", "en", "1")).dump(),
            R"({"pasta_jogo":"a","exe_selecionado":null,"realmlist":"r","idioma":"en","versao_patch":"1"})");
}

// salvar_config returns an engaged optional only on failure. A record that cannot be serialized
// fails before anything is written, so the file never appears. rfind(prefix, 0) == 0 is a
// starts-with check.
TEST(EscritorConfigJogo, TextoQueNaoEhUtf8FalhaAoSerializar) {
  PastaTemporaria d;
  FakeAppHandle app(d.caminho());
  auto e = salvar_config(app, cfg("\xFF", std::nullopt, "", "", ""));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->rfind("Erro ao serializar config: ", 0), 0u) << *e;
  EXPECT_FALSE(fs::exists(d / "game-config.json"));
}

// A missing file is not an error. The result equals config_padrao, whose realm line is built from
// host_realm() with language "pt". The data folder is created, but nothing is written into it.
TEST(ArquivoConfigJogo, SemArquivoDaPadroesSemEscrever) {
  PastaTemporaria d;
  FakeAppHandle app(d / "dados");
  auto r = carregar_config(app);
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.valor(), cfg(std::nullopt, std::nullopt, "set realmlist " + host_realm(), "pt", ""));
  EXPECT_EQ(r.valor(), config_padrao());
  EXPECT_TRUE(fs::is_directory(d / "dados"));
  EXPECT_FALSE(fs::exists(d / "dados/game-config.json"));
}

// The saved bytes must equal config_jogo_para_json exactly, and loading them must give back the
// same record.
TEST(ArquivoConfigJogo, SalvarECarregarDeNovo) {
  PastaTemporaria d;
  FakeAppHandle app(d.caminho());
  GameConfig g = cfg("C:\\Jogos\\WoW", "Wow-64.exe", "set realmlist x.y", "en", "5.4.8-2");
  ASSERT_FALSE(salvar_config(app, g));
  EXPECT_EQ(teste::ler(d / "game-config.json"), config_jogo_para_json(g).valor());
  auto r = carregar_config(app);
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.valor(), g);
  // Written whole: nothing but the file is left beside it.
  int n = 0;
  // Counting folder entries shows the save left no temporary or backup file next to
  // game-config.json.
  for (auto& e : fs::directory_iterator(d.caminho())) (void)e, ++n;
  EXPECT_EQ(n, 1);
}

// Loading drops unknown keys and the wrongly cased "Pasta_jogo", so the next save writes only the
// five known fields.
TEST(ArquivoConfigJogo, SalvarDepoisDeCarregarDescartaChavesEstranhas) {
  PastaTemporaria d;
  FakeAppHandle app(d.caminho());
  teste::escrever(d / "game-config.json", R"({"idioma":"en","extra":{"a":1},"Pasta_jogo":"x"})");
  auto r = carregar_config(app);
  ASSERT_TRUE(r.ok());
  ASSERT_FALSE(salvar_config(app, r.valor()));
  EXPECT_EQ(teste::ler(d / "game-config.json"), config_jogo_para_json(cfg(std::nullopt, std::nullopt, "", "en", "")).valor());
}

// Each stage has its own prefix. A read failure gets "Erro ao ler config: ", and a parse failure
// gets "Erro ao parsear config: " followed by the parser's full text.
TEST(ArquivoConfigJogo, FalhasDeLeitura) {
  PastaTemporaria d;
  FakeAppHandle app(d.caminho());
  teste::escrever(d / "game-config.json", "{\"idioma\":\"\xC3\x28\"}");
  auto r = carregar_config(app);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao ler config: ", 0), 0u) << r.erro();

  teste::escrever(d / "game-config.json", "{\"idioma\":\"x\"");
  r = carregar_config(app);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Erro ao parsear config: EOF while parsing an object at line 1 column 13");

  // A folder in place of the file makes loading fail at the read stage, and a save fails at the
  // write stage.
  fs::remove(d / "game-config.json");
  fs::create_directory(d / "game-config.json");
  r = carregar_config(app);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao ler config: ", 0), 0u) << r.erro();
  // A save cannot replace a folder either.
  auto e = salvar_config(app, config_padrao());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->rfind("Erro ao salvar config: ", 0), 0u) << *e;
}

// Without an app data folder, loading and saving both report the same message. value_or("") turns
// a successful save into an empty string, which would not match.
TEST(ArquivoConfigJogo, SemPastaDeDados) {
  FakeAppHandle app;  // no app-data folder
  EXPECT_EQ(carregar_config(app).erro(), "Não foi possível obter o diretório de dados do app");
  EXPECT_EQ(salvar_config(app, config_padrao()).value_or(""), "Não foi possível obter o diretório de dados do app");
}

// Permission bits are not enforced for root, so the save runs through como_usuario_comum, which
// yields the error text or "<saved>". The read-only file must keep its "{}" content.
TEST(ArquivoConfigJogo, ArquivoSomenteLeituraNaoEhSubstituido) {
  PastaTemporaria d;
  FakeAppHandle app(d.caminho());
  teste::escrever(d / "game-config.json", "{}");
  ::chmod((d / "game-config.json").c_str(), 0444);
  teste::dar_ao_usuario_comum(d.caminho());
  const std::string e = teste::como_usuario_comum([&] { return salvar_config(app, config_padrao()).value_or("<saved>"); });
  EXPECT_EQ(e, "Erro ao salvar config: Permission denied");
  EXPECT_EQ(teste::ler(d / "game-config.json"), "{}");
  EXPECT_EQ(std::distance(fs::directory_iterator(d.caminho()), fs::directory_iterator()), 1) << "no temporary left";
}

}  // namespace
}  // namespace corvanta
