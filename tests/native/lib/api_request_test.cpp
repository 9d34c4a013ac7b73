/*
 * Tests the api_request command end to end. The first part covers reading the request record from
 * object or array JSON with exact error texts, the response record, status texts, picking the
 * cookie out of Set-Cookie values, and charset decoding of bodies. The ApiRequestE2E fixture then
 * drives api_request against loopback servers. Every request the server sees is recorded under a
 * mutex, and each call gets an AmbienteApi pointing at the fixture server with a 400 ms client.
 * The proxy test and the configured-origin test change environment variables, so they run in a
 * child process through EXPECT_EXIT. The last tests cover the build-once client cell and the
 * command table as the dispatcher uses it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "lib/api_request.hpp"
#include "app/comandos_shell.hpp"
#include "lib/cookie.hpp"
#include "lib/dispatcher.hpp"
#include "lib/http_status.hpp"
#include "lib/servidor_teste.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using teste::CanalGravado;
using teste::FakeAppHandle;
using teste::ServidorLocal;

// ---- the request record --------------------------------------------------

TEST(ApiRequestLeitura, ObjectAndArrayFormsWithExactErrors) {
  // One parsing case: a null metodo means the input must be refused with exactly the text in erro.
  struct Caso {
    const char* json;
    const char* metodo;  // nullptr: refused with `erro`
    const char* caminho;
    const char* corpo;   // JSON text of the body, nullptr: none
    const char* erro;
  };
  // Unknown keys are ignored, and a null body is the same as no body. A given body is
  // re-serialized compactly with sorted keys. The array form takes two or three elements, and a
  // third null element again means no body.
  const Caso casos[] = {
      {R"({"method":"get","path":"/api/stats"})", "get", "/api/stats", nullptr, ""},
      {R"({"method":"POST","path":"/p","body":null})", "POST", "/p", nullptr, ""},
      {R"({"method":"POST","path":"/p","body":{"b":1,"a":[2]}})", "POST", "/p", R"({"a":[2],"b":1})", ""},
      {R"({"method":"GET","path":"/p","outro":123})", "GET", "/p", nullptr, ""},
      {R"(["GET","/p"])", "GET", "/p", nullptr, ""},
      {R"(["PUT","/p",7])", "PUT", "/p", "7", ""},
      {R"(["PUT","/p",null])", "PUT", "/p", nullptr, ""},
      {R"({})", nullptr, nullptr, nullptr, "missing field `method`"},
      {R"({"method":"GET"})", nullptr, nullptr, nullptr, "missing field `path`"},
      {R"({"path":"/p"})", nullptr, nullptr, nullptr, "missing field `method`"},
      {R"({"method":5,"path":"/p"})", nullptr, nullptr, nullptr, "invalid type: integer `5`, expected a string"},
      {R"({"method":"GET","path":null})", nullptr, nullptr, nullptr, "invalid type: null, expected a string"},
      {R"([])", nullptr, nullptr, nullptr, "invalid length 0, expected struct ApiRequest with 3 elements"},
      {R"(["GET"])", nullptr, nullptr, nullptr, "invalid length 1, expected struct ApiRequest with 3 elements"},
      {R"(["GET","/p",null,1])", nullptr, nullptr, nullptr, "invalid length 4, expected fewer elements in array"},
      {R"([1,"/p"])", nullptr, nullptr, nullptr, "invalid type: integer `1`, expected a string"},
      {R"("GET /p")", nullptr, nullptr, nullptr, "invalid type: string \"GET /p\", expected struct ApiRequest"},
      {R"(null)", nullptr, nullptr, nullptr, "invalid type: null, expected struct ApiRequest"},
      {R"(true)", nullptr, nullptr, nullptr, "invalid type: boolean `true`, expected struct ApiRequest"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.json);
    if (c.metodo) {
      // The method is kept exactly as written here; upper-casing happens only when the request is
      // sent.
      ApiRequest r = ler_api_request(Json::parse(c.json));
      EXPECT_EQ(r.method, c.metodo);
      EXPECT_EQ(r.path, c.caminho);
      if (c.corpo) {
        ASSERT_TRUE(r.body);
        EXPECT_EQ(r.body->dump(), c.corpo);
      } else {
        EXPECT_FALSE(r.body);
      }
    } else {
      // Refusal comes as std::invalid_argument, and what() must match the expected text byte for
      // byte.
      try {
        ler_api_request(Json::parse(c.json));
        ADD_FAILURE() << "accepted";
      } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), c.erro);
      }
    }
  }
}

TEST(ApiRequestLeitura, ResponseKeepsStatusThenData) {
  // The inner data keys are sorted, "erro" before "zeta", but "status" still comes before "data"
  // at the top level.
  ApiResponse r{404, Json{{"zeta", 1}, {"erro", "não encontrado"}}};
  EXPECT_EQ(r.para_json().dump(), R"({"status":404,"data":{"erro":"não encontrado","zeta":1}})");
}

// An unregistered code still formats, with a placeholder reason, while motivo_status_http gives
// nullptr for it.
TEST(HttpStatus, ReasonPhrasesAndUnknownCodes) {
  EXPECT_EQ(texto_status_http(404), "404 Not Found");
  EXPECT_EQ(texto_status_http(200), "200 OK");
  EXPECT_EQ(texto_status_http(416), "416 Range Not Satisfiable");
  EXPECT_EQ(texto_status_http(599), "599 <unknown status code>");
  EXPECT_EQ(motivo_status_http(299), nullptr);
}

TEST(ApiRequestPartes, SetCookieSelection) {
  struct Caso {
    std::vector<std::string> valores;
    std::optional<std::string> esperado;
  };
  // The first Set-Cookie value that is usable is cut at its first ';' and trimmed. A value with a
  // non-ASCII or control byte is skipped in favour of the next one, but a tab is allowed. A blank
  // first piece yields "" rather than nullopt.
  const Caso casos[] = {
      {{}, std::nullopt},
      {{"sessao=abc; Path=/; HttpOnly"}, "sessao=abc"},
      {{"  sessao=abc  "}, "sessao=abc"},
      {{"a=1", "b=2"}, "a=1"},
      {{"a=\xC3\xA9", "b=2"}, "b=2"},
      {{"a=\x01", "b=2"}, "b=2"},
      {{"a=\xC3\xA9"}, std::nullopt},
      {{"   ; Path=/"}, ""},
      {{""}, ""},
      {{"sessao=; Max-Age=0"}, "sessao="},
      {{"a=1\tb; x"}, "a=1\tb"},
  };
  for (const auto& c : casos) {
    CabecaHttp cab;
    // The unrelated content-type header makes sure only set-cookie headers are looked at.
    cab.cabecalhos.emplace_back("content-type", "application/json");
    for (const auto& v : c.valores) cab.cabecalhos.emplace_back("set-cookie", v);
    EXPECT_EQ(cookie_da_resposta(cab), c.esperado) << (c.valores.empty() ? "" : c.valores[0]);
  }
}

TEST(ApiRequestPartes, CharsetDecoding) {
  // The declared charset converts the body to UTF-8, and a quoted charset label also works. With
  // no charset, bytes that are not valid UTF-8 become the replacement character. An unknown label
  // leaves the body as it is. A leading byte-order mark wins over the declared charset and is
  // stripped.
  EXPECT_EQ(decodificar_corpo("{\"n\":\"S\xE3o\"}", "application/json; charset=ISO-8859-1"), "{\"n\":\"São\"}");
  EXPECT_EQ(decodificar_corpo("\x80", "text/plain;charset=\"windows-1252\""), "€");
  EXPECT_EQ(decodificar_corpo("ok\xff", std::nullopt), "ok\xEF\xBF\xBD");
  EXPECT_EQ(decodificar_corpo("ok", "application/json; charset=nao-existe"), "ok");
  EXPECT_EQ(decodificar_corpo("\xEF\xBB\xBF{}", "application/json; charset=iso-8859-1"), "{}");
  EXPECT_EQ(decodificar_corpo(std::string("\xFF\xFE{\0}\0", 6), std::nullopt), "{}");
  EXPECT_EQ(decodificar_corpo("a\xFFz", "text/plain; charset=euc-jp"), "a\xEF\xBF\xBDz");
}

// ---- end to end against a loopback server ---------------------------------

struct Recebido {
  // One request as the server received it.
  std::string metodo, caminho, corpo;
  httplib::Headers cabecalhos;
};

class ApiRequestE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process-wide session cookie is cleared so that no test starts with one left over from
    // another.
    COOKIE_SESSAO.esquecer();
    ConfigClienteHttp cfg;
    // A short timeout lets the slow-server test fail fast instead of waiting out the 30 s default.
    cfg.tempo_limite = 400ms;
    cliente = std::make_unique<ClienteHttp>(cfg);
  }
  void TearDown() override {
    cliente.reset();  // closes its pooled connections, so the servers stop at once
    // The servers are stopped after the client is gone and before the cookie is cleared again.
    api.parar();
    outro.parar();
    COOKIE_SESSAO.esquecer();
  }
  // Records every request, then answers with `responder`.
  void rota(ServidorLocal& s, const std::string& padrao,
            std::function<void(const httplib::Request&, httplib::Response&)> responder) {
    // The mutex covers only the recording, so a responder that blocks (as in the stalled-body
    // test) cannot hold up other recordings.
    auto h = [this, responder](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> l(m);
        recebidos.push_back({req.method, req.path, req.body, req.headers});
      }
      responder(req, res);
    };
    // The same handler is registered for five methods; any other method has no route on this
    // server.
    s.srv.Get(padrao, h);
    s.srv.Post(padrao, h);
    s.srv.Put(padrao, h);
    s.srv.Patch(padrao, h);
    s.srv.Delete(padrao, h);
  }
  Resposta pedir(std::string metodo, std::string caminho, std::optional<Json> corpo = std::nullopt,
                 std::string base = "") {
    // An empty base means the fixture's own server. The client is handed over through a function
    // that returns a reference, the same shape that the shared-client failure test below throws
    // from.
    AmbienteApi amb{base.empty() ? api.base() : base, [this]() -> ClienteHttp& { return *cliente; }};
    return api_request(ApiRequest{std::move(metodo), std::move(caminho), std::move(corpo)}, app, amb);
  }
  // Blocking handlers poll this so they can end once a test sets encerrando.
  bool encerrado() { return api.encerrando.load(); }
  std::vector<Recebido> pedidos() {
    std::lock_guard<std::mutex> l(m);
    // A copy is returned under the lock, because handler threads may still be appending.
    return recebidos;
  }
  static std::string cab(const Recebido& r, const std::string& nome) {
    auto it = r.cabecalhos.find(nome);
    // A missing header reads as "<ausente>", so comparisons can show its absence.
    return it == r.cabecalhos.end() ? "<ausente>" : it->second;
  }

  // tmp is declared before app, so the folder exists before app uses it and outlives it.
  teste::PastaTemporaria tmp;
  FakeAppHandle app{tmp.caminho() / "dados"};
  ServidorLocal api, outro;
  std::unique_ptr<ClienteHttp> cliente;
  std::mutex m;
  std::vector<Recebido> recebidos;
};

TEST_F(ApiRequestE2E, AnswersStatusAndParsedDataForEveryStatus) {
  // Every status is answered with ok and the parsed data, 401 and 404 included. The recorded paths
  // show that the query string is not part of the path.
  rota(api, "/api/(.*)", [](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/api/stats") res.set_content(R"({"jogadoresOnline":12,"b":[1,2]})", "application/json");
    else if (req.path == "/api/auth/me") { res.status = 401; res.set_content(R"({"erro":"Não autenticado"})", "application/json"); }
    else { res.status = 404; res.set_content(R"({"z":1,"a":2})", "application/json"); }
  });
  api.iniciar();
  auto r = pedir("GET", "/api/stats");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"status":200,"data":{"b":[1,2],"jogadoresOnline":12}})");
  r = pedir("get", "/api/auth/me");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"status":401,"data":{"erro":"Não autenticado"}})");
  r = pedir("DELETE", "/api/x?y=1");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"status":404,"data":{"a":2,"z":1}})");
  auto p = pedidos();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].metodo, "GET");
  EXPECT_EQ(p[2].metodo, "DELETE");
  EXPECT_EQ(p[2].caminho, "/api/x");
}

TEST_F(ApiRequestE2E, MethodsAreUpperCasedWithFullUnicodeMapping) {
  rota(api, "/p", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  api.iniciar();
  // Upper-casing uses the full Unicode mapping. The long s becomes S, turning "po\xC5\xBFt" into
  // POST. The sharp s becomes SS, giving STRASSE, which is refused.
  EXPECT_TRUE(pedir("pAtCh", "/p").ok());
  EXPECT_TRUE(pedir("po\xC5\xBFt", "/p").ok()) << "U+017F LATIN SMALL LETTER LONG S upper-cases to S";
  struct Caso {
    const char* metodo;
    const char* erro;
  };
  // Spaces are not trimmed, and HEAD is refused even though it is a real HTTP method.
  const Caso recusados[] = {
      {" GET", "Método HTTP não suportado:  GET"},
      {"GET ", "Método HTTP não suportado: GET "},
      {"head", "Método HTTP não suportado: HEAD"},
      {"stra\xC3\x9F" "e", "Método HTTP não suportado: STRASSE"},
      {"", "Método HTTP não suportado: "},
  };
  for (const auto& c : recusados) {
    auto r = pedir(c.metodo, "/p");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), c.erro);
  }
  auto p = pedidos();
  ASSERT_EQ(p.size(), 2u) << "refused methods send nothing";
  EXPECT_EQ(p[0].metodo, "PATCH");
  EXPECT_EQ(p[1].metodo, "POST");
}

TEST_F(ApiRequestE2E, BodyIsCompactSortedJsonOnlyWhenGiven) {
  rota(api, "/p", [](const httplib::Request&, httplib::Response& res) { res.set_content("null", "application/json"); });
  api.iniciar();
  // A body goes out compact with sorted keys, and Content-Type is sent only when a body is given.
  // No Expect header is ever sent. A response text of "null" gives data null.
  ASSERT_TRUE(pedir("POST", "/p", Json::parse(R"({"zz": 1, "aa": {"d": true, "c": "é"}})")).ok());
  ASSERT_TRUE(pedir("POST", "/p").ok());
  auto r = pedir("GET", "/p");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.json(), R"({"status":200,"data":null})");
  auto p = pedidos();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].corpo, R"({"aa":{"c":"é","d":true},"zz":1})");
  EXPECT_EQ(cab(p[0], "Content-Type"), "application/json");
  EXPECT_EQ(p[1].corpo, "");
  EXPECT_EQ(cab(p[1], "Content-Type"), "<ausente>");
  EXPECT_EQ(cab(p[2], "Content-Type"), "<ausente>");
  EXPECT_EQ(cab(p[2], "Expect"), "<ausente>");

  // A body goes out with GET too (seen on the wire: the test server above
  // does not read GET bodies).
  teste::ServidorCru cru;
  ASSERT_TRUE(pedir("get", "/api/x", Json::parse("[3, 2]"), cru.base()).ok());
  ASSERT_EQ(cru.pedidos().size(), 1u);
  const std::string req = cru.pedidos()[0];
  EXPECT_EQ(req.rfind("GET /api/x HTTP/1.1\r\n", 0), 0u) << req;
  EXPECT_NE(req.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << req;
  // The last five bytes of the raw request are the compact body "[3,2]".
  EXPECT_EQ(req.substr(req.size() - 5), "[3,2]");
}

TEST_F(ApiRequestE2E, CookieIsSentAndReplacedFromSetCookie) {
  rota(api, "/api/(.*)", [](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/api/login") {
      res.set_header("Set-Cookie", "sessao=s1; Path=/; HttpOnly");
      res.set_header("Set-Cookie", "outro=x");
    } else if (req.path == "/api/naoascii") {
      res.set_header("Set-Cookie", "sessao=\xC3\xA9");
      res.set_header("Set-Cookie", "sessao=s2; Secure");
    } else if (req.path == "/api/ignorado") {
      res.set_header("Set-Cookie", "sessao=\xC3\xA9");
    } else if (req.path == "/api/logout") {
      res.status = 500;
      res.set_header("Set-Cookie", "  ; Path=/");
    }
    res.set_content("{}", "application/json");
  });
  api.iniciar();
  // The sequence is antes, login, depois, naoascii, ignorado, logout, fim: seven requests, indexed
  // 0 to 6 in p below.
  ASSERT_TRUE(pedir("GET", "/api/antes").ok());
  ASSERT_TRUE(pedir("POST", "/api/login").ok());
  ASSERT_TRUE(pedir("GET", "/api/depois").ok());
  EXPECT_EQ(carregar_cookie(app), "sessao=s1");
  // The stored cookie is exactly the 9 bytes of "sessao=s1", with nothing after them.
  EXPECT_EQ(std::filesystem::file_size(tmp.caminho() / "dados" / "cookies.txt"), 9u);
  ASSERT_TRUE(pedir("GET", "/api/naoascii").ok());
  EXPECT_EQ(carregar_cookie(app), "sessao=s2");
  ASSERT_TRUE(pedir("GET", "/api/ignorado").ok());
  EXPECT_EQ(carregar_cookie(app), "sessao=s2") << "no usable value leaves the store alone";
  ASSERT_TRUE(pedir("GET", "/api/logout").ok());
  // Clearing comes from the blank first piece "  ; Path=/", even though that answer is a 500.
  EXPECT_EQ(carregar_cookie(app), std::nullopt) << "an empty first piece clears, also on a 500";
  ASSERT_TRUE(pedir("GET", "/api/fim").ok());
  auto p = pedidos();
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(cab(p[0], "Cookie"), "<ausente>");
  EXPECT_EQ(cab(p[2], "Cookie"), "sessao=s1");
  EXPECT_EQ(cab(p[5], "Cookie"), "sessao=s2");
  // Once cleared, the next request sends no Cookie header at all.
  EXPECT_EQ(cab(p[6], "Cookie"), "<ausente>");
}

TEST_F(ApiRequestE2E, CookieIsStoredEvenWhenTheBodyFails) {
  rota(api, "/api/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    // substr(5) strips "/api/", so each path sets a cookie named after itself.
    res.set_header("Set-Cookie", "sessao=" + req.path.substr(5));
    if (req.path == "/api/vazio") {
      res.status = 204;
    } else if (req.path == "/api/trava") {
      // The head goes out, the body never completes.
      res.set_content_provider(100, "application/json", [this](size_t off, size_t, httplib::DataSink& sink) {
        if (off == 0) sink.write("{\"a\":", 5);
        while (!encerrado()) std::this_thread::sleep_for(5ms);
        return false;
      });
    }
  });
  api.iniciar();
  auto r = pedir("GET", "/api/vazio");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao parsear resposta: ", 0), 0u) << r.erro();
  EXPECT_NE(r.erro().find(" (status: 204, corpo: )"), std::string::npos) << r.erro();
  // The cookie was taken from the head before the empty 204 body failed to parse.
  EXPECT_EQ(carregar_cookie(app), "sessao=vazio");
  r = pedir("GET", "/api/trava");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao ler resposta: ", 0), 0u) << r.erro();
  EXPECT_EQ(carregar_cookie(app), "sessao=trava");
  api.encerrando = true;
}

TEST_F(ApiRequestE2E, ParseErrorQuotesTheFirst200Characters) {
  std::string cirilico;
  for (int i = 0; i < 1000; ++i) cirilico += "Ж";
  rota(api, "/api/(.*)", [&](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/api/cirilico") res.set_content(cirilico, "text/plain");
    else if (req.path == "/api/latin1") res.set_content("{\"nome\":\"Jo\xE3o\"}", "application/json; charset=iso-8859-1");
    else if (req.path == "/api/bytes") res.set_content("n\xE3o", "application/json");
    else if (req.path == "/api/fundo") res.set_content(std::string(100000, '['), "application/json");
    else res.set_content("{\"a\":1} x", "application/json");
  });
  api.iniciar();
  auto r = pedir("GET", "/api/cirilico");
  ASSERT_FALSE(r.ok());
  std::string inicio;
  for (int i = 0; i < 200; ++i) inicio += "Ж";
  // The quote is cut by characters, not bytes: of 1000 two-byte characters, exactly 200 appear and
  // never 201.
  EXPECT_NE(r.erro().find("(status: 200, corpo: " + inicio + ")"), std::string::npos);
  EXPECT_EQ(r.erro().find(inicio + "Ж"), std::string::npos);

  r = pedir("GET", "/api/latin1");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"status":200,"data":{"nome":"João"}})");

  // Invalid UTF-8 bytes appear in the quoted body as the replacement character.
  r = pedir("GET", "/api/bytes");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro().find("corpo: n\xEF\xBF\xBDo)"), std::string::npos) << r.erro();

  r = pedir("GET", "/api/lixo");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao parsear resposta: ", 0), 0u);
  EXPECT_NE(r.erro().find("(status: 200, corpo: {\"a\":1} x)"), std::string::npos) << r.erro();

  r = pedir("GET", "/api/fundo");
  ASSERT_FALSE(r.ok());
  // A body of 100000 opening brackets stops at the nesting limit rather than being parsed.
  EXPECT_EQ(r.erro().rfind("Erro ao parsear resposta: recursion limit exceeded (status: 200, corpo: [[[", 0), 0u);
}

// A player-typed text holding a lone surrogate escape must not blank a list
// for everyone: the answer is read as the page's JSON.parse reads it.
TEST_F(ApiRequestE2E, ALoneSurrogateEscapeIsReadAsTheReplacementCharacter) {
  rota(api, "/api/(.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"([{"autor":"a\ud800b","texto":"\udc00","emoji":"\ud83d\ude00","barra":"\\ud800"}])",
                    "application/json");
  });
  api.iniciar();
  auto r = pedir("GET", "/api/grupos");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), "{\"status\":200,\"data\":[{\"autor\":\"a\xEF\xBF\xBD" "b\",\"barra\":\"\\\\ud800\","
                      "\"emoji\":\"\xF0\x9F\x98\x80\",\"texto\":\"\xEF\xBF\xBD\"}]}");
}

// An answer within the byte ceiling whose values would cost the process
// far more than its bytes is refused before it is built; answers as large
// as real ones (and larger) pass.
TEST_F(ApiRequestE2E, AnAnswerHoldingMoreValuesThanAnyRealOneIsRefused) {
  // Each "{}" is a value, so 400000 of them plus the array is 400001 values, over the 250000
  // limit.
  std::string vazios = "[";
  for (int i = 0; i < 400000; ++i) vazios += i ? ",{}" : "{}";
  vazios += "]";
  std::string noticias = "[";
  // Each item holds 10 values: the object, id, titulo, resumo, autor and its 2 fields, tags and
  // its 2 elements. 5000 items plus the array make 50001 values, well under the limit.
  for (int i = 0; i < 5000; ++i)
    noticias += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                R"(,"titulo":"Notícia","resumo":"Texto, com: vírgulas","autor":{"nome":"Equipe","cargo":"GM"},"tags":["a","b"]})";
  noticias += "]";
  rota(api, "/api/(.*)", [&](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.path == "/api/vazios" ? vazios : noticias, "application/json");
  });
  api.iniciar();
  auto r = pedir("GET", "/api/vazios");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao parsear resposta: too many values (more than 250000) (status: 200, corpo: [{},{},", 0),
            0u)
      << r.erro().substr(0, 200);
  r = pedir("GET", "/api/noticias");
  ASSERT_TRUE(r.ok()) << r.erro().substr(0, 200);
  // The wrapper {"status":200,"data": is 21 characters, plus the closing brace makes 22. So the
  // data re-serializes to the same length as sent, even though its keys get reordered.
  EXPECT_EQ(r.json().size(), 22 + noticias.size());
}

TEST_F(ApiRequestE2E, TransportFailuresAndInjectedTimeOut) {
  rota(api, "/lento", [this](const httplib::Request&, httplib::Response& res) {
    // The handler would take up to 1.5 s (300 × 5 ms), far beyond the client's 400 ms timeout.
    for (int i = 0; i < 300 && !encerrado(); ++i) std::this_thread::sleep_for(5ms);
    res.set_content("{}", "application/json");
  });
  api.iniciar();
  auto inicio = std::chrono::steady_clock::now();
  auto r = pedir("GET", "/lento");
  auto levou = std::chrono::steady_clock::now() - inicio;
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro na requisição: ", 0), 0u) << r.erro();
  EXPECT_NE(r.erro().find("Timeout"), std::string::npos) << r.erro();
  EXPECT_LT(levou, 1400ms);
  api.encerrando = true;

  // Nobody listens on a port that was just released.
  int porta;
  {
    // Binding to port 0 gets a free port from the OS. Reading it back and then closing the socket
    // leaves that port with no listener, so connecting is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    porta = ntohs(a.sin_port);
    ::close(fd);
  }
  r = pedir("GET", "/x", std::nullopt, "http://127.0.0.1:" + std::to_string(porta));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro na requisição: ", 0), 0u) << r.erro();

  EXPECT_EQ(ConfigClienteHttp{}.tempo_limite, 30s);
  EXPECT_EQ(ConfigClienteHttp{}.max_conexoes_ociosas, 10);
  EXPECT_EQ(ConfigClienteHttp{}.ocioso_max, 90s);
  EXPECT_EQ(ConfigClienteHttp{}.keepalive_ocioso, 30s);
}

TEST_F(ApiRequestE2E, PathMustStayOnTheApiOrigin) {
  rota(api, "/(.*)", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  api.iniciar();
  salvar_cookie(app, "sessao=segredo");
  // Each of these fails before anything is sent. It either does not start with a single "/", or it
  // contains spaces or control characters, or it is empty. This holds even with a cookie saved
  // that could otherwise leak.
  const char* recusados[] = {
      "api/stats", ".evil.example/x", "@evil.example/", ":1/x", "//evil.example/x", "/a b",
      "/a\r\nX-Injetado: 1", "/a\tb", "/a\x01", "", "?x=1",
  };
  for (const char* c : recusados) {
    auto r = pedir("GET", c);
    ASSERT_FALSE(r.ok()) << c;
    EXPECT_EQ(r.erro().rfind("Erro na requisição: ", 0), 0u) << r.erro();
  }
  EXPECT_TRUE(pedidos().empty()) << "nothing was sent";
  // A base with a user part is never an origin the cookie may go to.
  auto r = pedir("GET", "/api", std::nullopt, "http://u@127.0.0.1:" + std::to_string(api.porta()));
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(pedidos().empty());
  // Non-ASCII in the path is sent percent-encoded.
  ASSERT_TRUE(pedir("GET", "/api/not\xC3\xAD" "cias?q=\xC3\xA7").ok());
  ASSERT_EQ(pedidos().size(), 1u);
  // The server decodes the percent-encoding, so the path it records carries the original bytes and
  // no query.
  EXPECT_EQ(pedidos()[0].caminho, "/api/not\xC3\xAD" "cias");
  teste::ServidorCru cru;
  ASSERT_TRUE(pedir("GET", "/api/not\xC3\xAD" "cias?q=\xC3\xA7", std::nullopt, cru.base()).ok());
  ASSERT_EQ(cru.pedidos().size(), 1u);
  EXPECT_EQ(cru.pedidos()[0].rfind("GET /api/not%C3%ADcias?q=%C3%A7 HTTP/1.1\r\n", 0), 0u) << cru.pedidos()[0];
}

TEST_F(ApiRequestE2E, RedirectsCarryTheCookieOnlyWithinTheOrigin) {
  // This /volta route is registered ahead of the catch-all on the same server, and it records its
  // own requests.
  outro.srv.Get("/volta", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> l(m);
    recebidos.push_back({req.method, req.path, req.body, req.headers});
    res.set_redirect(api.base() + "/api/final", 307);
  });
  rota(outro, "/(.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "sessao=do-outro");
    res.set_content(R"({"onde":"outro"})", "application/json");
  });
  outro.iniciar();
  rota(api, "/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/api/fora") {
      res.set_redirect(outro.base() + "/alvo", 302);
    } else if (req.path == "/api/dentro") {
      res.set_header("Set-Cookie", "sessao=do-salto");
      res.set_redirect("/api/destino", 307);
    } else if (req.path == "/api/ida-e-volta") {
      res.set_redirect(outro.base() + "/volta", 307);
    } else {
      if (req.path == "/api/final") res.set_header("Set-Cookie", "sessao=final");
      res.set_content(R"({"onde":"api"})", "application/json");
    }
  });
  api.iniciar();
  salvar_cookie(app, "sessao=segredo");

  // POST to /api/fora gets a 302 to the other server: p[0] is the API request carrying the cookie,
  // and p[1] is the GET that follows.
  auto r = pedir("POST", "/api/fora", Json{{"a", 1}});
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"status":200,"data":{"onde":"outro"}})");
  auto p = pedidos();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(cab(p[0], "Cookie"), "sessao=segredo");
  EXPECT_EQ(p[1].caminho, "/alvo");
  EXPECT_EQ(p[1].metodo, "GET") << "a 302 turns a POST into a GET";
  EXPECT_EQ(p[1].corpo, "");
  EXPECT_EQ(cab(p[1], "Cookie"), "<ausente>") << "the cookie never leaves the API's origin";
  EXPECT_EQ(carregar_cookie(app), "sessao=segredo") << "another origin's Set-Cookie is not the API's login";

  salvar_cookie(app, "sessao=segredo");
  // /api/dentro 307-redirects within the origin: p[2] is the first hop and p[3] is the replayed
  // PUT. The hop's Set-Cookie is ignored.
  r = pedir("PUT", "/api/dentro", Json{{"b", 2}});
  ASSERT_TRUE(r.ok()) << r.erro();
  p = pedidos();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[3].caminho, "/api/destino");
  EXPECT_EQ(p[3].metodo, "PUT") << "a 307 keeps the method and the body";
  EXPECT_EQ(p[3].corpo, R"({"b":2})");
  EXPECT_EQ(cab(p[3], "Cookie"), "sessao=segredo") << "same origin: the cookie follows";
  EXPECT_EQ(carregar_cookie(app), "sessao=segredo") << "a redirect hop's Set-Cookie is not the answer's";

  // p[4] is the API hop, p[5] is /volta on the other server, and p[6] is the return to /api/final,
  // still without the cookie.
  r = pedir("GET", "/api/ida-e-volta");
  ASSERT_TRUE(r.ok()) << r.erro();
  p = pedidos();
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[5].caminho, "/volta");
  EXPECT_EQ(cab(p[5], "Cookie"), "<ausente>") << "a 307 to another origin drops it too";
  EXPECT_EQ(p[6].caminho, "/api/final");
  EXPECT_EQ(cab(p[6], "Cookie"), "<ausente>") << "once dropped, the cookie stays dropped";
  EXPECT_EQ(carregar_cookie(app), "sessao=final") << "the final answer, back on the API's origin, sets it";
}

// Behind an HTTPS proxy (taken from the environment, as the HTTP client
// does by default) the proxy's own "200 Connection established" head is not
// the web API's answer: its Set-Cookie must not become the login, and a
// tunnel that breaks before the API answered is a request failure. Run in a
// fresh process so the proxy variables touch nothing else.
int pedir_por_proxy_que_fecha_o_tunel() {
  // Answers CONNECT, then hangs up before any TLS.
  teste::ServidorCru proxy("HTTP/1.1 200 Connection established\r\nSet-Cookie: sessao=do-proxy\r\n\r\n");
  // Every other proxy variable is cleared so that only https_proxy decides the route. Port 9 on
  // loopback is only ever reached through the tunnel.
  for (const char* v : {"no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY", "HTTPS_PROXY"}) ::unsetenv(v);
  ::setenv("https_proxy", proxy.base().c_str(), 1);
  teste::PastaTemporaria tmp;
  FakeAppHandle app{tmp.caminho()};
  salvar_cookie(app, "sessao=segredo");
  ConfigClienteHttp cfg;
  cfg.tempo_limite = 2s;
  ClienteHttp cliente(cfg);
  AmbienteApi amb{"https://127.0.0.1:9", [&]() -> ClienteHttp& { return cliente; }};
  auto r = api_request(ApiRequest{"GET", "/api/auth/me", std::nullopt}, app, amb);
  auto p = proxy.pedidos();
  int falhas = 0;
  // Each failed condition sets its own bit, so the child's exit code shows which checks broke; 0
  // means all held.
  if (p.size() != 1 || p[0].rfind("CONNECT 127.0.0.1:9 ", 0) != 0) falhas |= 1;  // the proxy was used
  if (r.ok() || r.erro().rfind("Erro na requisição: ", 0) != 0) falhas |= 2;
  if (carregar_cookie(app) != "sessao=segredo") falhas |= 4;
  return falhas;
}

TEST(ApiRequestProxy, TunnelHeadIsNotTheAnswer) {
  const std::string estilo = GTEST_FLAG_GET(death_test_style);
  // The threadsafe style re-runs the test binary for the child, and the previous style is restored
  // afterwards. std::_Exit skips destructors, so the exit code is just the returned bitmask.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(pedir_por_proxy_que_fecha_o_tunel()), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, estilo);
}

TEST(ClienteHttpUnico, ConcurrentFirstUseBuildsOneAndFailureRetries) {
  // 16 threads race for the first use. The 20 ms build makes the others arrive while it is still
  // running, yet exactly one build happens and every thread gets the same address.
  CelulaUnica<int> celula;
  std::atomic<int> construcoes{0};
  std::vector<std::thread> ts;
  std::vector<int*> vistos(16);
  for (int i = 0; i < 16; ++i)
    ts.emplace_back([&, i] {
      vistos[i] = &celula.obter([&] {
        ++construcoes;
        std::this_thread::sleep_for(20ms);
        return std::make_unique<int>(7);
      });
    });
  for (auto& t : ts) t.join();
  EXPECT_EQ(construcoes, 1);
  for (int* v : vistos) EXPECT_EQ(v, vistos[0]);

  CelulaUnica<int> falha;
  // A build that throws passes the exception on and leaves the cell empty, so the next obter
  // builds again.
  EXPECT_THROW(falha.obter([]() -> std::unique_ptr<int> { throw ErroClienteHttp("x"); }), ErroClienteHttp);
  EXPECT_EQ(falha.obter([] { return std::make_unique<int>(3); }), 3) << "a failed build leaves the cell empty";

  // The shared client is one instance, built with the default 30 s timeout.
  ClienteHttp& a = CLIENTE_HTTP.obter();
  EXPECT_EQ(&a, &CLIENTE_HTTP.obter());
  EXPECT_EQ(a.config().tempo_limite, 30s);
}

TEST(ApiRequestComando, ClientBuildFailureIsAnswered) {
  FakeAppHandle app;
  // A throwing client getter must come back as the request's error text, unchanged.
  AmbienteApi amb{"http://127.0.0.1:9", []() -> ClienteHttp& {
                    throw ErroClienteHttp("Erro ao criar cliente HTTP compartilhado: sem memória");
                  }};
  auto r = api_request(ApiRequest{"GET", "/api/stats", std::nullopt}, app, amb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Erro ao criar cliente HTTP compartilhado: sem memória");
}

TEST(ApiRequestComando, UnreadableRequestIsRefusedByTheDispatcher) {
  auto tabela = comandos_shell();
  // The table holds two commands: api_request runs as a slow command and atualizar_presenca as a
  // fast one.
  ASSERT_EQ(tabela.size(), 2u);
  EXPECT_EQ(tabela[0].nome, "api_request");
  EXPECT_EQ(tabela[0].tipo, TipoComando::Lento);
  EXPECT_EQ(tabela[1].nome, "atualizar_presenca");
  EXPECT_EQ(tabela[1].tipo, TipoComando::Rapido);
  // Errors in decoding the arguments carry this prefix from the dispatcher. TRACE decodes fine, so
  // its refusal comes from api_request itself, without the prefix.
  const std::string pre = "invalid args `request` for command `api_request`: ";
  struct Caso {
    const char* args;
    std::string erro;
  };
  const Caso casos[] = {
      {R"({})", pre + "command api_request missing required key request"},
      {R"({"request":null})", pre + "invalid type: null, expected struct ApiRequest"},
      {R"({"request":{"path":"/x"}})", pre + "missing field `method`"},
      {R"({"request":["GET"]})", pre + "invalid length 1, expected struct ApiRequest with 3 elements"},
      {R"({"request":{"method":"TRACE","path":"/x"}})", "Método HTTP não suportado: TRACE"},
  };
  for (const auto& c : casos) {
    FakeAppHandle app;
    auto canal = std::make_shared<CanalGravado>();
    // The dispatcher accepts the call, and the answer arrives later through the recorded channel.
    ASSERT_TRUE(despachar_comando(tabela, ChamadaComando{"api_request", Json::parse(c.args), canal}, app));
    auto r = canal->esperar();
    ASSERT_TRUE(r);
    ASSERT_FALSE(r->ok());
    EXPECT_EQ(r->erro(), c.erro) << c.args;
  }
}

// The command as the table holds it, with URL_API from CORVANTA_API_URL and
// the shared client; run in a fresh process so the address is read anew.
TEST(ApiRequestComando, UsesTheConfiguredApiOrigin) {
  const std::string estilo = GTEST_FLAG_GET(death_test_style);
  // The child sets CORVANTA_API_URL before anything reads it, so URL_API points at the local
  // server. The echoed Cookie shows that the saved session went out on that request.
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs this test alone in a new process
  EXPECT_EXIT(
      {
        ServidorLocal s;
        s.srv.Get("/api/stats", [](const httplib::Request& req, httplib::Response& res) {
          res.set_content(Json{{"cookie", req.get_header_value("Cookie")}}.dump(), "application/json");
        });
        s.iniciar();
        ::setenv("CORVANTA_API_URL", s.base().c_str(), 1);
        teste::PastaTemporaria tmp;
        FakeAppHandle app{tmp.caminho()};
        salvar_cookie(app, "sessao=1");
        auto canal = std::make_shared<CanalGravado>();
        despachar_comando(comandos_shell(),
                          ChamadaComando{"api_request", Json{{"request", {{"method", "get"}, {"path", "/api/stats"}}}},
                                         canal},
                          app);
        auto r = canal->esperar();
        bool ok = r && r->ok() && r->json() == R"({"status":200,"data":{"cookie":"sessao=1"}})";
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, estilo);
}

}  // namespace
}  // namespace corvanta
