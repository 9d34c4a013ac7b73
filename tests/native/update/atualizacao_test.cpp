// Normal-mode side of the self-update: manifest reader, the check against a
// fake storage, the marker's 600-second rule and the hand-over's files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "download/servidor_fake.hpp"
#include "support/pasta_temporaria.hpp"
#include "support/sem_privilegios.hpp"
#include "update/atualizacao.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using Sistema = std::chrono::system_clock;
using teste::PastaTemporaria;

// ---- manifest ----------------------------------------------------------------

struct CasoManifesto {
  const char* corpo;
  bool aceito;
  const char* version = "";
  const char* url = "";
  std::optional<std::string> notes = std::nullopt;
};

TEST(ManifestoLauncher, ObjectAndArrayFormsAndRefusals) {
  const std::vector<CasoManifesto> casos = {
      {R"({"version":"0.4.0","url":"https://s/x","notes":"Novidades"})", true, "0.4.0", "https://s/x", "Novidades"},
      {R"({"url":"https://s/x","version":"0.4.0"})", true, "0.4.0", "https://s/x"},  // no notes
      {R"({"version":"0.4.0","url":"u","notes":null})", true, "0.4.0", "u"},
      {R"({"version":"0.4.0","url":"u","sha":1,"extra":{"a":[1]}})", true, "0.4.0", "u"},  // unknown keys ignored
      {R"(["0.4.0","u",null])", true, "0.4.0", "u"},
      {R"(["0.4.0","u","n"])", true, "0.4.0", "u", "n"},
      {" \n{\"version\":\"1\",\"url\":\"u\"}\n", true, "1", "u"},  // surrounding white space
      {R"({"version":"0.4.0","version":"0.5.0","url":"u"})", false},  // a key twice
      {R"({"version":"0.4.0","url":"u","notes":"a","notes":"b"})", false},
      {R"({"version":"0.4.0"})", false},                               // url missing
      {R"({})", false},
      {R"({"version":4,"url":"u"})", false},                           // wrong types
      {R"({"version":"1","url":null})", false},
      {R"({"version":"1","url":"u","notes":5})", false},
      {R"(["0.4.0","u"])", false},                                     // array of the wrong length
      {R"(["0.4.0","u",null,1])", false},
      {R"(["0.4.0",1,null])", false},
      {R"("0.4.0")", false},
      {"null", false},
      {"", false},
      {R"({"version":"1","url":"u"} x)", false},  // trailing bytes
      {"<html>404</html>", false},
  };
  for (const auto& c : casos) {
    auto m = ler_manifesto(c.corpo);
    ASSERT_EQ(m.has_value(), c.aceito) << c.corpo;
    if (!m) continue;
    EXPECT_EQ(m->version, c.version) << c.corpo;
    EXPECT_EQ(m->url, c.url) << c.corpo;
    EXPECT_EQ(m->notes, c.notes) << c.corpo;
  }
}

// ---- the check against a fake storage ---------------------------------------

class VerificarAtualizacao : public ::testing::Test {
 protected:
  std::string corpo = R"({"version":"0.4.0","url":"https://s/c","notes":"N"})";
  int status = 200;
  std::function<void(teste::RespostaHttp&)> ajustar;
  teste::ServidorFake servidor{[this](const teste::PedidoHttp&) {
    teste::RespostaHttp r;
    r.status = status;
    r.corpo = corpo;
    if (ajustar) ajustar(r);
    return r;
  }};
  ClienteHttp cliente;
  Sistema::time_point agora = Sistema::time_point(std::chrono::milliseconds(1'700'000'000'123));

  Resposta verificar(const std::string& versao_local = "0.3.18") {
    return verificar_atualizacao(versao_local, servidor.url("/corvanta/launcher/latest.json"),
                                 [this]() -> ClienteHttp& { return cliente; }, agora);
  }
};

TEST_F(VerificarAtualizacao, AnswerKeyOrderAddressAndHeaders) {
  Resposta r = verificar();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"versao_remota":"0.4.0","versao_local":"0.3.18","atualizacao_disponivel":true,)"
                      R"("url_download":"https://s/c","notas":"N"})");
  auto pedidos = servidor.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].metodo, "GET");
  EXPECT_EQ(pedidos[0].caminho, "/corvanta/launcher/latest.json?_t=1700000000123");
  EXPECT_EQ(pedidos[0].cabecalhos["cache-control"], "no-cache, no-store, must-revalidate");
  EXPECT_EQ(pedidos[0].cabecalhos["pragma"], "no-cache");
  EXPECT_EQ(pedidos[0].cabecalhos.count("cookie"), 0u);
}

TEST_F(VerificarAtualizacao, ComparisonWithTheRunningVersion) {
  struct Caso {
    const char* remota;
    bool disponivel;
  };
  for (const Caso& c : std::vector<Caso>{{"0.3.18", false}, {"0.3.17", false}, {"0.2.99", false},
                                         {"0.3.19", true}, {"v0.3.19", true}, {"0.10.0", true}, {"1", true}}) {
    corpo = std::string(R"({"version":")") + c.remota + R"(","url":"u"})";
    Resposta r = verificar();
    ASSERT_TRUE(r.ok()) << r.erro();
    Json j = Json::parse(r.json());
    EXPECT_EQ(j["atualizacao_disponivel"], c.disponivel) << c.remota;
    EXPECT_EQ(j["notas"], "") << c.remota;
  }
}

// Only what can be installed is offered: a newer version that is not a
// clean one (the new launcher's trial start could never confirm it) fails
// the check with a text that names it; an older or equal one written any
// way is simply not newer.
TEST_F(VerificarAtualizacao, ANewerVersionThatIsNotCleanIsAnErrorNamingIt) {
  // A million characters, named by their start.
  std::string muito_longa = " 0.4";
  while (muito_longa.size() < 1000000) muito_longa += ".0";
  struct Caso {
    std::string remota;
    std::optional<bool> disponivel;  // nullopt: the check fails
  };
  for (const Caso& c : std::vector<Caso>{{"0.4", true},
                                         {"0.3.19.0", true},
                                         {"0.03.19", true},
                                         {"vv0.3.19", true},
                                         {" 0.3.19", std::nullopt},
                                         {"V0.3.19", std::nullopt},
                                         {"V0.3.17", std::nullopt},  // reads as 3.17: newer
                                         {"+0.3.19", std::nullopt},
                                         {"x0.3.19", std::nullopt},
                                         {"0.4.0-beta", std::nullopt},
                                         {"0.3..19", std::nullopt},
                                         {"0.4.0\n", std::nullopt},
                                         {"0.3.18", false},
                                         {"0.3.18.0", false},
                                         {"0.3.19-beta", false},  // reads as 0.3: not newer
                                         {muito_longa, std::nullopt}}) {
    SCOPED_TRACE('"' + trecho_citado(c.remota) + '"');
    corpo = Json{{"version", c.remota}, {"url", "https://s/c"}}.dump();
    Resposta r = verificar();
    if (!c.disponivel) {
      EXPECT_EQ(r.erro(), "Versão publicada inválida: " + Json(trecho_citado(c.remota)).dump() +
                              " (uma versão tem só números separados por pontos, como \"0.3.19\").");
      EXPECT_LT(r.erro().size(), 200u);
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.erro();
    Json j = Json::parse(r.json());
    EXPECT_EQ(j["versao_remota"], c.remota);
    EXPECT_EQ(j["atualizacao_disponivel"], *c.disponivel);
  }
}

// A published text quoted in an error is cut: the manifest may hold
// megabytes there, and the screens show the error whole.
TEST(TrechoCitado, APublishedTextIsQuotedUpToItsBound) {
  const std::string a63(63, 'a'), a64(64, 'a');
  struct Caso {
    std::string texto, citado;
  };
  for (const Caso& c : std::vector<Caso>{{"", ""},
                                         {"0.3.19", "0.3.19"},
                                         {a64, a64},
                                         {a64 + "b", a64 + "…"},
                                         {a63 + "é", a63 + "…"}}) {  // not cut inside a character
    EXPECT_EQ(trecho_citado(c.texto), c.citado) << c.texto;
  }
  // The quoting still shows a blank or a line end at either side of what is kept.
  std::string longa = " 0.4", inicio;
  for (int i = 0; i < 1500; ++i) longa += ".0";
  for (int i = 0; i < 30; ++i) inicio += ".0";
  EXPECT_EQ(texto_versao_publicada_invalida(longa),
            "Versão publicada inválida: \" 0.4" + inicio +
                "…\" (uma versão tem só números separados por pontos, como \"0.3.19\").");
  EXPECT_EQ(texto_versao_publicada_invalida("0.4.0\n"),
            "Versão publicada inválida: \"0.4.0\\n\" (uma versão tem só números separados por pontos, como \"0.3.19\").");
  const std::string url = "https://evil.example/" + std::string(5000, 'l');
  EXPECT_EQ(texto_endereco_nao_permitido(url), "Endereço de atualização não permitido: " + url.substr(0, 64) + "…");
}

TEST_F(VerificarAtualizacao, ErrorTextPerStage) {
  status = 404;
  EXPECT_EQ(verificar().erro(), "Servidor de atualização retornou status 404 Not Found");
  status = 299 + 300;
  EXPECT_EQ(verificar().erro(), "Servidor de atualização retornou status 599 <unknown status code>");
  status = 200;
  corpo = "{}";
  EXPECT_EQ(verificar().erro(), "Erro ao ler manifesto de versão: error decoding response body");
  corpo = R"({"version":"1","version":"2","url":"u"})";
  EXPECT_EQ(verificar().erro(), "Erro ao ler manifesto de versão: error decoding response body");
}

// The status decides at the head: the body of a 404 is never waited for.
TEST_F(VerificarAtualizacao, AStatusOutside2xxIsAnsweredWithoutItsBody) {
  status = 404;
  corpo = std::string(4000, 'x');
  struct Caso {
    const char* nome;
    std::function<void(teste::RespostaHttp&)> ajuste;
  };
  for (const Caso& c : std::vector<Caso>{
           {"breaks off", [](teste::RespostaHttp& r) { r.resetar_apos = 100; }},
           {"stalls", [](teste::RespostaHttp& r) { r.travar_apos = 100; }},
       }) {
    SCOPED_TRACE(c.nome);
    ajustar = c.ajuste;
    auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(verificar().erro(), "Servidor de atualização retornou status 404 Not Found");
    // Far below the client's 30-second time-out that reading the body would wait for.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
  }
}

// An endless manifest stops at the answer ceiling with the stage's text.
TEST_F(VerificarAtualizacao, AnEndlessManifestStopsAtTheCeiling) {
  std::atomic<std::size_t> enviados{0};
  corpo = "{\"version\":\"" + std::string(64 * 1024, '9');
  ajustar = [&](teste::RespostaHttp& r) {
    r.sem_fim = true;
    r.sem_content_length = true;
    r.apos_pedaco = [&](std::size_t n) { enviados = n; };
  };
  EXPECT_EQ(verificar().erro(), "Erro ao ler manifesto de versão: corpo da resposta maior que o limite de 16777216 bytes");
  // The server got no further than the ceiling plus what the sockets hold.
  EXPECT_LT(enviados.load(), std::size_t(64) << 20);
  // An announced length above the ceiling is refused before any byte.
  ajustar = [](teste::RespostaHttp& r) { r.content_length = (16u << 20) + 1; };
  EXPECT_EQ(verificar().erro(), "Erro ao ler manifesto de versão: corpo da resposta maior que o limite de 16777216 bytes");
}

TEST_F(VerificarAtualizacao, SendFailureNamesTheAddress) {
  // A port nothing listens on (a server just closed).
  std::string url;
  {
    teste::ServidorFake fechado([](const teste::PedidoHttp&) { return teste::RespostaHttp{}; });
    url = fechado.url("/corvanta/launcher/latest.json");
  }
  Resposta r = verificar_atualizacao("0.3.18", url, [this]() -> ClienteHttp& { return cliente; },
                                     Sistema::time_point(std::chrono::milliseconds(-5)));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao verificar atualização: error sending request for url (" + url + "?_t=0)", 0), 0u)
      << r.erro();
}

TEST(VerificarAtualizacaoSemCliente, AClientThatCannotBeBuiltIsAnAnswer) {
  Resposta r = verificar_atualizacao(
      "0.3.18", "http://127.0.0.1:9/x",
      []() -> ClienteHttp& { throw ErroClienteHttp("Erro ao criar cliente HTTP compartilhado: sem TLS"); },
      Sistema::now());
  EXPECT_EQ(r.erro(), "Erro ao verificar atualização: Erro ao criar cliente HTTP compartilhado: sem TLS");
}

// ---- the marker -----------------------------------------------------------------

class FlagUpdate : public ::testing::Test {
 protected:
  PastaTemporaria pasta;
  fs::path flag = pasta / "corvanta-update-attempted";
  // A whole second plus a fraction, so rounding would show.
  Sistema::time_point agora = Sistema::time_point(std::chrono::seconds(1'700'000'000) + std::chrono::nanoseconds(250'000'000));

  void criar_com_idade(std::chrono::nanoseconds idade) {
    teste::gravar_arquivo(flag, "0.4.0");
    auto escrita = std::chrono::duration_cast<std::chrono::nanoseconds>((agora - idade).time_since_epoch()).count();
    timespec ts[2];
    ts[0].tv_sec = ts[1].tv_sec = escrita / 1'000'000'000;
    ts[0].tv_nsec = ts[1].tv_nsec = escrita % 1'000'000'000;
    ASSERT_EQ(::utimensat(AT_FDCWD, flag.c_str(), ts, 0), 0);
  }
};

TEST_F(FlagUpdate, AgesAroundSixHundredSeconds) {
  using std::chrono::nanoseconds;
  using std::chrono::seconds;
  struct Caso {
    const char* nome;
    nanoseconds idade;
    bool conta;
  };
  const std::vector<Caso> casos = {
      {"just written", nanoseconds(0), true},
      {"599.999999999 s", seconds(600) - nanoseconds(1), true},
      {"exactly 600 s", seconds(600), true},
      {"600 s and 1 ns", seconds(600) + nanoseconds(1), false},
      {"600.5 s", seconds(600) + nanoseconds(500'000'000), false},
      {"a day", seconds(86400), false},
      {"5 s in the future", -nanoseconds(seconds(5)), true},
  };
  for (const auto& c : casos) {
    criar_com_idade(c.idade);
    EXPECT_EQ(verificar_flag_update(pasta.caminho(), agora), c.conta) << c.nome;
    // A marker that no longer counts is deleted; one that counts stays.
    EXPECT_EQ(fs::exists(flag), c.conta) << c.nome;
    fs::remove(flag);
  }
}

TEST_F(FlagUpdate, MissingMarkerAndRemoval) {
  EXPECT_FALSE(verificar_flag_update(pasta.caminho(), agora));
  remover_flag_update(pasta.caminho());  // nothing there: no failure
  criar_com_idade(std::chrono::seconds(1));
  remover_flag_update(pasta.caminho());
  EXPECT_FALSE(fs::exists(flag));
  EXPECT_FALSE(verificar_flag_update(pasta / "nao-existe", agora));
}

// ---- the hand-over ---------------------------------------------------------------

class Handover : public ::testing::Test {
 protected:
  PastaTemporaria pasta;
  fs::path temp = pasta / "tmp";
  std::vector<std::pair<fs::path, std::vector<std::string>>> iniciados;
  int encerrado = 0;
  std::string erro_inicio;
  AmbienteHandover amb;

  void SetUp() override {
    fs::create_directory(temp);
    teste::gravar_arquivo(pasta / "imagem", std::string("\x7f" "ELF imagem do launcher\n", 24));
    amb.executavel = [](std::string&) { return std::optional<fs::path>("/opt/Cor vanta/a\\b\xff"); };
    amb.imagem = pasta / "imagem";
    amb.pasta_temp = [this] { return temp; };
    amb.storage = "http://127.0.0.1:9";
    amb.iniciar = [this](const fs::path& p, const std::vector<std::string>& a) {
      iniciados.push_back({p, a});
      ProcessoIniciado r;
      r.pid = 1;
      r.erro = erro_inicio;
      return r;
    };
    amb.encerrar = [this] { ++encerrado; };
  }
};

TEST_F(Handover, WritesCopyArgumentsAndMarkerThenStartsTheCopyAndEnds) {
  EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/corvanta/launcher/l", "0.4.0", amb), std::nullopt);
  // Compact, sorted, no line end; the path's invalid byte became U+FFFD and
  // its backslash is escaped.
  EXPECT_EQ(teste::ler_arquivo(temp / "corvanta-updater-args.json"),
            "{\"exe_original\":\"/opt/Cor vanta/a\\\\b\xEF\xBF\xBD\",\"url\":\"http://127.0.0.1:9/corvanta/launcher/l\","
            "\"versao_alvo\":\"0.4.0\"}");
  EXPECT_EQ(teste::ler_arquivo(temp / "corvanta-updater"), teste::ler_arquivo(pasta / "imagem"));
  struct stat st {};
  ASSERT_EQ(::stat((temp / "corvanta-updater").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(teste::ler_arquivo(temp / "corvanta-update-attempted"), "0.4.0");
  EXPECT_TRUE(verificar_flag_update(temp, Sistema::now()));
  ASSERT_EQ(iniciados.size(), 1u);
  EXPECT_EQ(iniciados[0].first, temp / "corvanta-updater");
  EXPECT_EQ(iniciados[0].second, (std::vector<std::string>{"--updater", (temp / "corvanta-updater-args.json").string()}));
  EXPECT_EQ(encerrado, 1);
  // Nothing else was left in the folder (no temporary files).
  EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 3);
}

TEST_F(Handover, FailuresStopAtTheirStepAndKeepWhatWasWritten) {
  // A copy that fails writes neither the arguments nor the marker.
  amb.imagem = pasta / "sem-imagem";
  EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/l", "0.4.0", amb),
            "Erro ao copiar executável para temp: No such file or directory");
  EXPECT_TRUE(fs::is_empty(temp));

  // A start that fails leaves the copy, the arguments and the marker.
  amb.imagem = pasta / "imagem";
  erro_inicio = "Permission denied";
  EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/l", "0.4.0", amb), "Erro ao iniciar updater: Permission denied");
  for (const char* f : {"corvanta-updater", "corvanta-updater-args.json", "corvanta-update-attempted"})
    EXPECT_TRUE(fs::exists(temp / f)) << f;
  EXPECT_EQ(encerrado, 0);

  amb.executavel = [](std::string& e) {
    e = "No such file or directory";
    return std::optional<fs::path>();
  };
  EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/l", "0.4.0", amb),
            "Erro ao localizar executável atual: No such file or directory");
}

// A launcher whose folder this user cannot write (a system package) is not
// handed over: the text says how it is updated, nothing is written and the
// process does not end. The automatic update never asks for it: the marker
// question answers "an attempt counts" at every start, with no marker and
// long after 600 s, so the main window is never covered for an update the
// launcher cannot do.
TEST_F(Handover, ALauncherThisUserCannotReplaceIsNeverHandedOver) {
  amb.pode_substituir = [](const fs::path& exe) { return pasta_permite_substituir(exe); };
  const std::string recusa =
      "O launcher foi instalado pelo sistema e não pode se atualizar sozinho: atualize-o pelo gerenciador "
      "de pacotes do sistema.";
  // Every answer of one case, in one text, so a case can run in a child as
  // an unprivileged user: root writes any folder of a writable file system.
  auto respostas = [&](const fs::path& exe) {
    amb.executavel = [exe](std::string&) { return std::optional<fs::path>(exe); };
    std::string r;
    for (auto quando : {Sistema::now(), Sistema::now() + VALIDADE_FLAG_UPDATE + std::chrono::seconds(1),
                        Sistema::now() + std::chrono::hours(24 * 30)})
      r += responder_flag_update(amb, quando) ? "flag " : "no-flag ";
    r += iniciar_updater("http://127.0.0.1:9/l", "0.4.0", amb).value_or("<handed over>");
    r += fs::is_empty(temp) ? " | temp empty" : " | temp written";
    r += responder_flag_update(amb, Sistema::now() + std::chrono::hours(24)) ? " flag" : " no-flag";
    r += iniciados.empty() && encerrado == 0 ? " | nothing started" : " | started or ended";
    return r;
  };
  const std::string esperado = "flag flag flag " + recusa + " | temp empty flag | nothing started";
  // /proc/self cannot be written even by root.
  EXPECT_EQ(respostas("/proc/self/corvanta-launcher"), esperado);
  // A folder of the system's package: read-only for the user who runs it.
  fs::create_directory(pasta / "sistema");
  fs::permissions(pasta / "sistema", fs::perms(0555));
  teste::dar_ao_usuario_comum(pasta.caminho());
  EXPECT_EQ(teste::como_usuario_comum([&] { return respostas(pasta / "sistema" / "corvanta-launcher"); }), esperado);
  // Without a temporary folder the answers are the same.
  amb.executavel = [](std::string&) { return std::optional<fs::path>("/proc/self/corvanta-launcher"); };
  amb.pasta_temp = []() -> fs::path { throw std::runtime_error("sem pasta temporária"); };
  EXPECT_TRUE(responder_flag_update(amb, Sistema::now()));
  EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/l", "0.4.0", amb), recusa);
  fs::permissions(pasta / "sistema", fs::perms(0755));
  EXPECT_TRUE(pasta_permite_substituir(pasta / "sistema" / "corvanta-launcher"));
}

// A launcher that can replace itself keeps the marker's 600-second rule.
TEST_F(Handover, ALauncherThatCanReplaceItselfKeepsTheMarkerRule) {
  amb.pode_substituir = [](const fs::path&) { return true; };
  EXPECT_FALSE(responder_flag_update(amb, Sistema::now()));  // no marker
  EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/l", "0.4.0", amb), std::nullopt);
  EXPECT_TRUE(responder_flag_update(amb, Sistema::now()));
  EXPECT_TRUE(responder_flag_update(amb, Sistema::now() + VALIDADE_FLAG_UPDATE - std::chrono::seconds(1)));
  EXPECT_FALSE(responder_flag_update(amb, Sistema::now() + VALIDADE_FLAG_UPDATE + std::chrono::seconds(1)));
  EXPECT_FALSE(fs::exists(temp / "corvanta-update-attempted"));  // the stale marker went
  amb.pasta_temp = []() -> fs::path { throw std::runtime_error("sem pasta temporária"); };
  EXPECT_FALSE(responder_flag_update(amb, Sistema::now()));
}

TEST_F(Handover, AnAddressOutsideTheStorageIsRefusedBeforeAnythingIsWritten) {
  for (const char* url : {"https://evil.example/corvanta-launcher", "http://127.0.0.1:10/l", "http://10.0.0.1:9/l",
                          "file:///etc/passwd", "http://user@127.0.0.1:9/l"}) {
    EXPECT_EQ(iniciar_updater(url, "0.4.0", amb), std::string("Endereço de atualização não permitido: ") + url);
  }
  // A long one is named by its start.
  const std::string longa = "https://evil.example/" + std::string(100000, 'l');
  EXPECT_EQ(iniciar_updater(longa, "0.4.0", amb), texto_endereco_nao_permitido(longa));
  EXPECT_LT(texto_endereco_nao_permitido(longa).size(), 200u);
  EXPECT_TRUE(fs::is_empty(temp));
  EXPECT_TRUE(iniciados.empty());
}

// Nor is a version that the new launcher's trial start could never confirm:
// the main window stays and the marker does not stop the next check.
TEST_F(Handover, AVersionThatIsNotCleanIsRefusedBeforeAnythingIsWritten) {
  for (const char* versao : {" 0.4.0", "V0.4.0", "+0.4.0", "0.4.0-beta", ""}) {
    EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/l", versao, amb), texto_versao_publicada_invalida(versao));
  }
  EXPECT_TRUE(fs::is_empty(temp));
  EXPECT_TRUE(iniciados.empty());
  EXPECT_EQ(encerrado, 0);
  EXPECT_EQ(iniciar_updater("http://127.0.0.1:9/l", "v0.4", amb), std::nullopt);
}

}  // namespace
}  // namespace corvanta
