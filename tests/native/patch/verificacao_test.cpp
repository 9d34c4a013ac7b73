// The patch check against a scripted loopback web API.
#include "patch/verificacao.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "download/servidor_fake.hpp"
#include "lib/cookie.hpp"
#include "lib/http_client.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using teste::FakeAppHandle;
using teste::PastaTemporaria;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorFake;

// Every check in this file reaches the API through one function-local static client, handed over
// as a callback inside AmbienteApi, so all requests share that single ClienteHttp.
ClienteHttp& cliente_teste() {
  static ClienteHttp c;
  return c;
}

// A web API whose manifest answer the test sets.
class Verificacao : public ::testing::Test {
 protected:
  // The server's handler runs on the server's own thread while the test thread changes the answer
  // through responder, so it reads `resposta` under `m` and returns a copy of whatever answer is
  // set at that moment.
  Verificacao()
      : servidor([this](const PedidoHttp&) {
          std::lock_guard<std::mutex> l(m);
          return resposta;
        }) {}

  // Resets the whole answer before setting status and body, so flags such as fechar_apos or
  // sem_fim left by an earlier case do not carry over.
  void responder(int status, std::string corpo) {
    std::lock_guard<std::mutex> l(m);
    resposta = RespostaHttp{};
    resposta.status = status;
    resposta.corpo = std::move(corpo);
  }
  // Starts from config_padrao and writes it with salvar_config; a fatal ASSERT inside this void
  // helper leaves only the helper, so the calling test keeps running after a failed save.
  void configurar(std::optional<std::string> pasta, std::string versao) {
    GameConfig c = config_padrao();
    c.pasta_jogo = std::move(pasta);
    c.versao_patch = std::move(versao);
    ASSERT_EQ(salvar_config(app, c), std::nullopt);
  }
  Resposta verificar() {
    return verificar_patch_jogo(app, AmbienteApi{servidor.url(""), [] () -> ClienteHttp& { return cliente_teste(); }});
  }
  // On failure it records a test failure and returns an empty Json, so the caller's field checks
  // fail instead of parse throwing on an error reply.
  Json verificar_ok() {
    Resposta r = verificar();
    EXPECT_TRUE(r.ok()) << r.erro();
    return r.ok() ? Json::parse(r.json()) : Json();
  }

  // Members are built in declaration order: dados must exist before app takes its path, and m and
  // resposta before servidor, whose handler reads them. Teardown runs in reverse, so servidor is
  // destroyed first.
  PastaTemporaria dados, jogo;
  FakeAppHandle app{dados.caminho()};
  std::mutex m;
  RespostaHttp resposta;
  ServidorFake servidor;
};

// Builds the manifest body the fake API serves, with a `versao` and a `url` field.
std::string manifesto(const std::string& versao, const std::string& url = "https://cdn/p.zip") {
  return Json{{"versao", versao}, {"url", url}}.dump();
}

// ComPatch holds Data/WoW-Update-Corvanta.MPQ and SemPatch has only an empty Data folder, so the
// same versions can be tried with the archive present and absent.
TEST_F(Verificacao, DecisionTable) {
  fs::create_directories(jogo / "Data");
  const std::string com_patch = (jogo / "ComPatch").string();
  fs::create_directories(jogo / "ComPatch" / "Data");
  teste::gravar_arquivo(jogo / "ComPatch" / "Data" / "WoW-Update-Corvanta.MPQ", "mpq");
  const std::string sem_patch = (jogo / "SemPatch").string();
  fs::create_directories(jogo / "SemPatch" / "Data");

  struct Caso {
    const char* nome;
    std::optional<std::string> pasta;
    std::string local;
    int status;
    std::string corpo;
    bool disponivel, reaplicar;
  };
  // Each row gives the game folder, the locally recorded version, the API status and body, and the
  // expected flags. For example "same version, archives missing" has local 1.1 and remote 1.1, but
  // because SemPatch lacks the archive it expects patch_disponivel true. "same version with v" and
  // "extra zero" show that "v1.1" and "1.1.0" count as equal to "1.1".
  std::vector<Caso> casos = {
      {"none published, archives missing", sem_patch, "1.1", 404, "", false, false},
      {"newer published", com_patch, "1.0", 200, manifesto("1.1"), true, false},
      {"same version", com_patch, "1.1", 200, manifesto("1.1"), false, true},
      {"same version with v", com_patch, "1.1", 200, manifesto("v1.1"), false, true},
      {"same version, extra zero", com_patch, "1.1", 200, manifesto("1.1.0"), false, true},
      {"same version, archives missing", sem_patch, "1.1", 200, manifesto("1.1"), true, false},
      {"same version, no game folder", std::nullopt, "1.1", 200, manifesto("1.1"), false, true},
      {"nothing applied, 1.0 published", sem_patch, "", 200, manifesto("1.0"), true, false},
      {"nothing applied, beta published", sem_patch, "", 200, manifesto("beta"), false, true},
      {"older published", com_patch, "2.0", 200, manifesto("1.9"), false, true},
      {"empty version, archives missing", sem_patch, "1.1", 200, manifesto(""), true, false},
      {"empty version, archives present", com_patch, "1.1", 200, manifesto(""), false, false},
      {"newer with an empty address", com_patch, "1.0", 200, manifesto("1.1", ""), true, false},
      {"same version, empty address", com_patch, "1.1", 200, manifesto("1.1", ""), false, false},
  };
  // All rows run on one fixture, so each row overwrites the saved config and the served answer
  // left by the row before.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    configurar(c.pasta, c.local);
    responder(c.status, c.corpo);
    Json j = verificar_ok();
    EXPECT_EQ(j["patch_disponivel"], c.disponivel);
    EXPECT_EQ(j["pode_reaplicar"], c.reaplicar);
    EXPECT_EQ(j["versao_local"], c.local);
    // A 404 leaves both remote fields empty. Otherwise the reply echoes the manifest's versao and
    // url exactly as served (for example "v1.1" or "1.1.0"), with no normalisation.
    if (c.status == 404) {
      EXPECT_EQ(j["versao_remota"], "");
      EXPECT_EQ(j["url_download"], "");
    } else {
      EXPECT_EQ(j["versao_remota"], Json::parse(c.corpo)["versao"]);
      EXPECT_EQ(j["url_download"], Json::parse(c.corpo)["url"]);
    }
  }
}

// The reply always lists versao_remota, versao_local, patch_disponivel, pode_reaplicar,
// url_download and notas in that order, whatever order the manifest uses. Unknown fields such as
// id are dropped. The leading space in " 1.1", the space in the URL and the raw newline in the
// notes all pass through unchanged.
TEST_F(Verificacao, ReplyKeepsFieldOrderAndTakesNotesAsTheyCome) {
  configurar(std::nullopt, "1.0");
  responder(200, R"({"notas":"Correções\nde raides","id":3,"url":"https://cdn/p 1.zip","versao":" 1.1"})");
  Resposta r = verificar();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(),
            R"({"versao_remota":" 1.1","versao_local":"1.0","patch_disponivel":false,"pode_reaplicar":true,)"
            R"("url_download":"https://cdn/p 1.zip","notas":"Correções\nde raides"})");
  // A null notas becomes an empty string, not a failure.
  responder(200, R"({"versao":"1.1","url":"u","notas":null})");
  EXPECT_EQ(verificar_ok()["notas"], "");
}

TEST_F(Verificacao, RequestIsUniqueAndUncachedWithoutCookie) {
  configurar(std::nullopt, "");
  salvar_cookie(app, "sessao=segredo");
  responder(200, manifesto("1.0"));
  std::uint64_t antes = agora_ms_epoch();
  verificar_ok();
  std::uint64_t depois = agora_ms_epoch();
  auto pedidos = servidor.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& p = pedidos[0];
  EXPECT_EQ(p.metodo, "GET");
  const std::string prefixo = "/api/patches/latest?_t=";
  ASSERT_EQ(p.caminho.substr(0, prefixo.size()), prefixo);
  std::string t = p.caminho.substr(prefixo.size());
  ASSERT_FALSE(t.empty());
  // Requiring digits only makes sure stoull below parses the whole suffix and not just its start.
  ASSERT_EQ(t.find_first_not_of("0123456789"), std::string::npos) << t;
  std::uint64_t ms = std::stoull(t);
  EXPECT_GE(ms, antes);
  EXPECT_LE(ms, depois);
  EXPECT_EQ(p.cabecalhos.at("cache-control"), "no-cache, no-store, must-revalidate");
  EXPECT_EQ(p.cabecalhos.at("pragma"), "no-cache");
  EXPECT_EQ(p.cabecalhos.count("cookie"), 0u);
  EXPECT_EQ(url_manifesto_patch("https://api.x", 17), "https://api.x/api/patches/latest?_t=17");
}

// Any non-success status, including the 302 redirect, is reported with its code and reason phrase,
// and an unknown code like 599 gets "<unknown status code>". A 200 whose body is HTML, lacks url,
// or has trailing text after the JSON fails with the manifest-read prefix followed by some detail.
TEST_F(Verificacao, ErrorTexts) {
  configurar(std::nullopt, "1.0");
  struct Caso {
    int status;
    std::string corpo;
    std::string esperado;  // the whole text, or its beginning when it ends in ": "
  };
  std::vector<Caso> casos = {
      {500, "{}", "Servidor de patches retornou status 500 Internal Server Error"},
      {503, manifesto("9.9"), "Servidor de patches retornou status 503 Service Unavailable"},
      {599, "", "Servidor de patches retornou status 599 <unknown status code>"},
      {302, "", "Servidor de patches retornou status 302 Found"},
      {200, "<html><body>Manutenção</body></html>", "Erro ao ler manifesto de patch: "},
      {200, R"({"versao":"1.1"})", "Erro ao ler manifesto de patch: "},
      {200, R"({"versao":"1.1","url":"u"} lixo)", "Erro ao ler manifesto de patch: "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status);
    responder(c.status, c.corpo);
    Resposta r = verificar();
    ASSERT_FALSE(r.ok());
    // An expectation ending in ": " checks only the prefix and requires that a non-empty detail
    // follows it.
    if (c.esperado.ends_with(": ")) {
      EXPECT_EQ(r.erro().substr(0, c.esperado.size()), c.esperado) << r.erro();
      EXPECT_GT(r.erro().size(), c.esperado.size());
    } else {
      EXPECT_EQ(r.erro(), c.esperado);
    }
  }
  // The missing field is named.
  responder(200, R"({"versao":"1.1"})");
  EXPECT_NE(verificar().erro().find("url"), std::string::npos);
}

// fechar_apos = 10 has the server cut the connection after that point. A 404 still succeeds
// because its body is ignored.
TEST_F(Verificacao, ABodyThatBreaksOffMattersOnlyWhenItIsUsed) {
  configurar(std::nullopt, "1.1");
  // 404: the body is never read, so its loss changes nothing.
  {
    std::lock_guard<std::mutex> l(m);
    resposta = RespostaHttp{};
    resposta.status = 404;
    resposta.corpo = std::string(5000, 'x');
    resposta.fechar_apos = 10;
  }
  Json j = verificar_ok();
  EXPECT_EQ(j["versao_local"], "1.1");
  EXPECT_EQ(j["patch_disponivel"], false);
  // 200: a body cut short is a read failure of the manifest.
  {
    std::lock_guard<std::mutex> l(m);
    resposta.status = 200;
    // Trailing spaces would parse fine if the body arrived whole, so the only thing that can fail
    // here is the cut. The second block changes only status, body and cutoff on the existing
    // answer.
    resposta.corpo = manifesto("1.2") + std::string(5000, ' ');
    resposta.fechar_apos = 10;
  }
  Resposta r = verificar();
  ASSERT_FALSE(r.ok());
  // rfind(prefix, 0) == 0 is a starts-with test.
  EXPECT_EQ(r.erro().rfind("Erro ao ler manifesto de patch: ", 0), 0u) << r.erro();
}

// An endless or oversized manifest stops at the answer ceiling with the
// stage's own text.
TEST_F(Verificacao, AManifestAboveTheCeilingIsAReadFailure) {
  // The ceiling is 16u << 20 = 16777216 bytes. The endless body is an unclosed string of '1's
  // streamed without Content-Length; the announced body declares one byte over the ceiling. Both
  // must give exactly the same text.
  configurar(std::nullopt, "1.1");
  for (bool sem_fim : {true, false}) {
    SCOPED_TRACE(sem_fim ? "endless" : "announced too long");
    {
      std::lock_guard<std::mutex> l(m);
      resposta = RespostaHttp{};
      resposta.corpo = "{\"versao\":\"" + std::string(64 * 1024, '1');
      resposta.sem_fim = sem_fim;
      resposta.sem_content_length = sem_fim;
      if (!sem_fim) resposta.content_length = (16u << 20) + 1;
    }
    EXPECT_EQ(verificar().erro(),
              "Erro ao ler manifesto de patch: corpo da resposta maior que o limite de 16777216 bytes");
  }
}

TEST_F(Verificacao, NoServerAndUnreadableConfiguration) {
  configurar(std::nullopt, "1.0");
  // A port nobody listens on.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // a{} leaves sin_port at 0, so bind gets a free loopback port from the kernel. getsockname reads
  // that port back, and close frees it so nothing listens there.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  std::string base = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  Resposta r = verificar_patch_jogo(app, AmbienteApi{base, [] () -> ClienteHttp& { return cliente_teste(); }});
  ASSERT_FALSE(r.ok());
  // A connection failure uses the general "verificar patch do jogo" prefix, not the manifest-read
  // one, and still adds a detail.
  EXPECT_EQ(r.erro().rfind("Erro ao verificar patch do jogo: ", 0), 0u) << r.erro();
  EXPECT_GT(r.erro().size(), std::string("Erro ao verificar patch do jogo: ").size());

  // The configuration's own error, and nothing is fetched.
  teste::gravar_arquivo(dados / "game-config.json", "{\"versao_patch\": 5}");
  // A numeric versao_patch makes carregar_config fail. The check must return that same error text,
  // send no request, and leave the file as written.
  auto esperado = carregar_config(app);
  ASSERT_FALSE(esperado.ok());
  responder(200, manifesto("2.0"));
  r = verificar();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), esperado.erro());
  EXPECT_TRUE(servidor.pedidos().empty());
  EXPECT_EQ(teste::ler_arquivo(dados / "game-config.json"), "{\"versao_patch\": 5}");
}

}  // namespace
}  // namespace corvanta
