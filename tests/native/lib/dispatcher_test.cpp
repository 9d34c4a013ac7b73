#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "lib/dispatcher.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {

using teste::CanalGravado;
using teste::FakeAppHandle;

// A table shaped like the real one: each body echoes what it read.
std::vector<Comando> tabela_de_teste(std::atomic<int>& execucoes) {
  std::vector<Comando> t;
  t.push_back({"listar_exes", TipoComando::Rapido, [&](const Argumentos& a, AppHandle&) {
                 std::string p = a.texto("pastaJogo");
                 ++execucoes;
                 return Resposta::valor(Json{{"pasta", p}});
               }});
  t.push_back({"verificar_processo_ativo", TipoComando::Rapido, [&](const Argumentos& a, AppHandle&) {
                 auto pid = a.u32("pid");
                 ++execucoes;
                 return Resposta::valor(Json(pid));
               }});
  t.push_back({"atualizar_presenca", TipoComando::Rapido, [&](const Argumentos& a, AppHandle&) {
                 std::string e = a.texto("estado");
                 auto p = a.u32_opcional("progresso");
                 ++execucoes;
                 return Resposta::valor(Json{{"estado", e}, {"progresso", p ? Json(*p) : Json()}});
               }});
  t.push_back({"iniciar_jogo", TipoComando::Rapido, [&](const Argumentos& a, AppHandle&) {
                 a.texto("pastaJogo");
                 a.texto("exe");
                 a.texto("realmlist");
                 a.texto("idioma");
                 ++execucoes;
                 return Resposta::nulo();
               }});
  t.push_back({"verificar_flag_update", TipoComando::Rapido, [&](const Argumentos&, AppHandle&) {
                 ++execucoes;
                 return Resposta::valor(Json(true));
               }});
  t.push_back({"baixar_cliente", TipoComando::Lento, [&](const Argumentos& a, AppHandle&) {
                 std::string d = a.texto("caminhoDestino");
                 ++execucoes;
                 return Resposta::erro("falhou: " + d);
               }});
  return t;
}

struct Resultado {
  bool tratado;
  std::optional<Resposta> resposta;
};

Resultado chamar(const std::vector<Comando>& t, const std::string& nome, Json args) {
  FakeAppHandle app;
  auto canal = std::make_shared<CanalGravado>();
  bool ok = despachar_comando(t, ChamadaComando{nome, std::move(args), canal}, app);
  return {ok, ok ? canal->esperar() : std::nullopt};
}

TEST(Dispatcher, NamesMatchExactlyOrAreRefusedUntouched) {
  std::atomic<int> execucoes{0};
  auto t = tabela_de_teste(execucoes);
  for (std::string nome : {"Listar_exes", "listar_exes ", " listar_exes", "listar", "LISTAR_EXES", "",
                           "ler_args_updater", "baixar_e_substituir"}) {
    FakeAppHandle app;
    auto canal = std::make_shared<CanalGravado>();
    EXPECT_FALSE(despachar_comando(t, ChamadaComando{nome, Json{{"pastaJogo", "/x"}}, canal}, app)) << nome;
    EXPECT_EQ(canal->respostas(), 0) << nome;
  }
  EXPECT_EQ(execucoes, 0);
  EXPECT_EQ(texto_comando_desconhecido("listar_exes "), "Command listar_exes  not found");
}

TEST(Dispatcher, ArgumentReadersAcceptAndRefuseAsTheTableSays) {
  std::atomic<int> execucoes{0};
  auto t = tabela_de_teste(execucoes);
  const std::string pre_pid = "invalid args `pid` for command `verificar_processo_ativo`: ";
  const std::string pre_pasta = "invalid args `pastaJogo` for command `listar_exes`: ";
  const std::string pre_prog = "invalid args `progresso` for command `atualizar_presenca`: ";
  struct Caso {
    const char* nome;
    const char* args;  // JSON text
    const char* valor;  // expected JSON answer, or nullptr
    std::string erro;   // expected error text when valor is null
  };
  const Caso casos[] = {
      {"verificar_processo_ativo", R"({"pid":0})", "0", ""},
      {"verificar_processo_ativo", R"({"pid":4294967295})", "4294967295", ""},
      {"verificar_processo_ativo", R"({"pid":4294967296})", nullptr,
       pre_pid + "invalid value: integer `4294967296`, expected u32"},
      {"verificar_processo_ativo", R"({"pid":-1})", nullptr, pre_pid + "invalid value: integer `-1`, expected u32"},
      {"verificar_processo_ativo", R"({"pid":1.5})", nullptr,
       pre_pid + "invalid type: floating point `1.5`, expected u32"},
      {"verificar_processo_ativo", R"({"pid":1.0})", nullptr,
       pre_pid + "invalid type: floating point `1.0`, expected u32"},
      {"verificar_processo_ativo", R"({"pid":1e3})", nullptr,
       pre_pid + "invalid type: floating point `1000.0`, expected u32"},
      {"verificar_processo_ativo", R"({"pid":"42"})", nullptr, pre_pid + "invalid type: string \"42\", expected u32"},
      {"verificar_processo_ativo", R"({"pid":null})", nullptr, pre_pid + "invalid type: null, expected u32"},
      {"verificar_processo_ativo", R"({"pid":true})", nullptr,
       pre_pid + "invalid type: boolean `true`, expected u32"},
      {"verificar_processo_ativo", R"({"Pid":1})", nullptr,
       pre_pid + "command verificar_processo_ativo missing required key pid"},
      {"listar_exes", R"({})", nullptr, pre_pasta + "command listar_exes missing required key pastaJogo"},
      {"listar_exes", R"([])", nullptr, pre_pasta + "command listar_exes missing required key pastaJogo"},
      {"listar_exes", R"("pastaJogo")", nullptr, pre_pasta + "command listar_exes missing required key pastaJogo"},
      {"listar_exes", R"({"pastaJogo":5})", nullptr, pre_pasta + "invalid type: integer `5`, expected a string"},
      {"listar_exes", R"({"pastaJogo":null})", nullptr, pre_pasta + "invalid type: null, expected a string"},
      {"listar_exes", R"({"pastaJogo":["a"]})", nullptr, pre_pasta + "invalid type: sequence, expected a string"},
      {"listar_exes", R"({"pastaJogo":"/j","outra":1})", R"({"pasta":"/j"})", ""},
      {"atualizar_presenca", R"({"estado":"baixando"})", R"({"estado":"baixando","progresso":null})", ""},
      {"atualizar_presenca", R"({"estado":"baixando","progresso":null})",
       R"({"estado":"baixando","progresso":null})", ""},
      {"atualizar_presenca", R"({"estado":"baixando","progresso":150})", R"({"estado":"baixando","progresso":150})",
       ""},
      {"atualizar_presenca", R"({"estado":"x","progresso":12.5})", nullptr,
       pre_prog + "invalid type: floating point `12.5`, expected u32"},
      {"atualizar_presenca", R"({"progresso":1})", nullptr,
       "invalid args `estado` for command `atualizar_presenca`: command atualizar_presenca missing required key "
       "estado"},
      {"verificar_flag_update", R"(17)", "true", ""},
      {"iniciar_jogo", R"({"pastaJogo":"/j","exe":"w.exe","realmlist":"r"})", nullptr,
       "invalid args `idioma` for command `iniciar_jogo`: command iniciar_jogo missing required key idioma"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + " " + c.args);
    int antes = execucoes;
    auto r = chamar(t, c.nome, Json::parse(c.args));
    ASSERT_TRUE(r.tratado);
    ASSERT_TRUE(r.resposta);
    if (c.valor) {
      ASSERT_TRUE(r.resposta->ok()) << r.resposta->erro();
      EXPECT_EQ(r.resposta->json(), c.valor);
      EXPECT_EQ(execucoes, antes + 1);
    } else {
      ASSERT_FALSE(r.resposta->ok());
      EXPECT_EQ(r.resposta->erro(), c.erro);
      EXPECT_EQ(execucoes, antes) << "the body ran despite an unreadable argument";
    }
  }
}

TEST(Dispatcher, NumbersBuiltInCodeReadLikeParsedOnes) {
  std::atomic<int> execucoes{0};
  auto t = tabela_de_teste(execucoes);
  auto r = chamar(t, "verificar_processo_ativo", Json{{"pid", 7}});  // a signed integer
  ASSERT_TRUE(r.resposta->ok()) << r.resposta->erro();
  EXPECT_EQ(r.resposta->json(), "7");
  r = chamar(t, "verificar_processo_ativo", Json{{"pid", std::int64_t{4294967296}}});
  ASSERT_FALSE(r.resposta->ok());
  EXPECT_EQ(r.resposta->erro(),
            "invalid args `pid` for command `verificar_processo_ativo`: invalid value: integer `4294967296`, expected u32");
}

TEST(Dispatcher, RawBytesFailTheFirstArgumentOnly) {
  std::atomic<int> execucoes{0};
  auto t = tabela_de_teste(execucoes);
  Json bytes = Json::binary({1, 2, 3});
  auto r = chamar(t, "listar_exes", bytes);
  ASSERT_FALSE(r.resposta->ok());
  EXPECT_EQ(r.resposta->erro().rfind("invalid args `pastaJogo` for command `listar_exes`: ", 0), 0u);
  EXPECT_NE(r.resposta->erro().find("bytes"), std::string::npos);
  // A command without page arguments does not care.
  auto semargs = chamar(t, "verificar_flag_update", bytes);
  ASSERT_TRUE(semargs.resposta->ok());
}

TEST(Dispatcher, QuickRunsOnCallerThreadSlowOnItsOwn) {
  std::thread::id onde_rapido, onde_lento;
  std::promise<void> liberar;
  auto liberado = liberar.get_future().share();
  std::vector<Comando> t = {
      {"rapido", TipoComando::Rapido,
       [&](const Argumentos&, AppHandle&) {
         onde_rapido = std::this_thread::get_id();
         return Resposta::nulo();
       }},
      {"lento", TipoComando::Lento,
       [&, liberado](const Argumentos& a, AppHandle&) {
         a.texto("k");
         onde_lento = std::this_thread::get_id();
         liberado.wait();
         return Resposta::valor(Json("fim"));
       }},
  };
  FakeAppHandle app;
  auto c1 = std::make_shared<CanalGravado>();
  ASSERT_TRUE(despachar_comando(t, {"rapido", Json::object(), c1}, app));
  EXPECT_EQ(c1->respostas(), 1) << "a quick command is answered before the dispatcher returns";
  EXPECT_EQ(onde_rapido, std::this_thread::get_id());

  // Two slow calls of the same command run side by side: both are blocked
  // at once, and neither holds up the dispatcher.
  auto c2 = std::make_shared<CanalGravado>();
  auto c3 = std::make_shared<CanalGravado>();
  ASSERT_TRUE(despachar_comando(t, {"lento", Json{{"k", "a"}}, c2}, app));
  ASSERT_TRUE(despachar_comando(t, {"lento", Json{{"k", "b"}}, c3}, app));
  EXPECT_FALSE(c2->esperar(std::chrono::milliseconds(50)));
  liberar.set_value();
  ASSERT_TRUE(c2->esperar());
  ASSERT_TRUE(c3->esperar());
  EXPECT_EQ(c2->esperar()->json(), "\"fim\"");
  EXPECT_NE(onde_lento, std::this_thread::get_id());

  // A slow command with a missing key is accepted, then rejected by its task.
  auto c4 = std::make_shared<CanalGravado>();
  ASSERT_TRUE(despachar_comando(t, {"lento", Json::object(), c4}, app));
  ASSERT_TRUE(c4->esperar());
  EXPECT_EQ(c4->esperar()->erro(), "invalid args `k` for command `lento`: command lento missing required key k");
}

TEST(Dispatcher, NoExceptionCrossesTheCommandBoundary) {
  std::vector<Comando> t = {
      {"lanca", TipoComando::Rapido,
       [](const Argumentos&, AppHandle&) -> Resposta { throw std::runtime_error("disco cheio"); }},
      {"lanca_lento", TipoComando::Lento, [](const Argumentos&, AppHandle&) -> Resposta { throw 42; }},
      {"json_ruim", TipoComando::Rapido,
       [](const Argumentos&, AppHandle&) { return Resposta::valor(Json(std::string("\xff\xfe"))); }},
      {"erro_bytes", TipoComando::Rapido,
       [](const Argumentos&, AppHandle&) { return Resposta::erro("Erro ao abrir /tmp/\xff: x"); }},
  };
  auto r1 = chamar(t, "lanca", Json::object());
  ASSERT_FALSE(r1.resposta->ok());
  EXPECT_EQ(r1.resposta->erro(), "Erro interno no comando lanca: disco cheio");
  auto r2 = chamar(t, "lanca_lento", Json::object());
  ASSERT_FALSE(r2.resposta->ok());
  EXPECT_EQ(r2.resposta->erro(), "Erro interno no comando lanca_lento");
  auto r3 = chamar(t, "json_ruim", Json::object());  // the JSON writer refuses invalid UTF-8
  ASSERT_FALSE(r3.resposta->ok());
  EXPECT_TRUE(Json(r3.resposta->erro()).dump().size() > 0);
  auto r4 = chamar(t, "erro_bytes", Json::object());
  ASSERT_FALSE(r4.resposta->ok());
  EXPECT_EQ(r4.resposta->erro(), "Erro ao abrir /tmp/\xEF\xBF\xBD: x");

  // A reply channel that throws does not take the caller down.
  struct CanalQuebrado : CanalResposta {
    void responder(const Resposta&) override { throw std::runtime_error("página fechada"); }
  };
  FakeAppHandle app;
  EXPECT_TRUE(despachar_comando(t, {"lanca", Json::object(), std::make_shared<CanalQuebrado>()}, app));
}

TEST(Dispatcher, SlowTaskOutlivesTheTableItCameFrom) {
  FakeAppHandle app;
  auto canal = std::make_shared<CanalGravado>();
  std::promise<void> liberar;
  auto liberado = liberar.get_future().share();
  {
    std::vector<Comando> t = {{"lento", TipoComando::Lento, [liberado](const Argumentos&, AppHandle&) {
                                 liberado.wait();
                                 return Resposta::valor(Json("ok"));
                               }}};
    ASSERT_TRUE(despachar_comando(t, {"lento", Json::object(), canal}, app));
  }
  liberar.set_value();
  ASSERT_TRUE(canal->esperar());
  EXPECT_EQ(canal->esperar()->json(), "\"ok\"");
}

}  // namespace
}  // namespace corvanta
