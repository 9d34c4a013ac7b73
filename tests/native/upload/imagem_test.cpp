// The image upload against a fake web API and a fake storage on loopback:
// the two requests byte for byte, which headers go where, every failure text,
// and the files that are refused before any request.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "app/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "upload/ajuda_upload.hpp"
#include "upload/envio.hpp"
#include "upload/imagem.hpp"

namespace corvanta::teste {
namespace {

using namespace std::chrono_literals;

// Each test builds both loopback servers through montar and then uploads through enviar, so api
// and storage stay null until montar is called.
class UploadImagem : public TesteUpload {
 protected:
  // `resposta_api` answers the upload-address request; by default it hands
  // out the storage's address and a public one.
  void montar(std::function<RespostaHttp(const PedidoHttp&)> resposta_api = {},
              std::function<RespostaHttp(const PedidoHttp&)> resposta_storage = {}) {
    // The storage handler is captured by value; with none given, every PUT gets 200 with an empty
    // body, which the upload treats as success.
    storage = std::make_unique<ServidorFake>([resposta_storage](const PedidoHttp& p) {
      return resposta_storage ? resposta_storage(p) : texto(200, "");
    });
    // The API lambda captures this and reads storage only when it answers, so it always points at
    // the storage server built in the same montar call. Storage is built first so that this
    // address exists before any request can arrive.
    api = std::make_unique<ServidorFake>([this, resposta_api](const PedidoHttp& p) {
      if (resposta_api) return resposta_api(p);
      return json(200, R"({"upload_url":")" + storage->url("/bucket/tickets/abc.png?X-Sig=1") +
                           R"(","url_publica":"https://cdn.corvanta.test/tickets/abc.png","extra":1})");
    });
  }
  // A step of 0 ms gives a clock that stands still, so time read through it never advances during
  // these tests.
  Resposta enviar(const std::string& caminho, const std::string& categoria = "tickets") {
    return upload_imagem(app, caminho, categoria, AmbienteUpload{api->url(""), RelogioPasso(0ms)});
  }

  std::unique_ptr<ServidorFake> storage, api;
};

// The cookie must reach the address request and never the PUT, which goes to a presigned address.
// The "extra" member of the answer is dropped, and id comes back as 0.
TEST_F(UploadImagem, AsksForTheAddressWithTheCookieAndPutsTheFileWithoutIt) {
  montar();
  salvar_cookie(app, "corvanta_sessao=abc123");
  const std::string bytes = objeto_zip(300 * 1024, 3);  // more than one block
  std::string caminho = escolhido(comando_selecionar_imagem(), "captura.png", bytes);

  Resposta r = enviar(caminho);
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(),
            R"({"id":0,"nome":"captura.png","categoria":"tickets","url_download":"https://cdn.corvanta.test/tickets/abc.png"})");

  // Header names are looked up in lower case here, so the fake server's map keys are expected in
  // that form.
  auto pa = api->pedidos();
  ASSERT_EQ(pa.size(), 1u);
  EXPECT_EQ(pa[0].metodo, "POST");
  EXPECT_EQ(pa[0].caminho, "/api/imagens/upload-url");
  EXPECT_EQ(pa[0].corpo, R"({"categoria":"tickets","nome_arquivo":"captura.png"})");
  EXPECT_EQ(valor(pa[0], "content-type"), "application/json");
  EXPECT_EQ(valor(pa[0], "cookie"), "corvanta_sessao=abc123");

  auto ps = storage->pedidos();
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].metodo, "PUT");
  EXPECT_EQ(ps[0].caminho, "/bucket/tickets/abc.png?X-Sig=1");
  EXPECT_TRUE(ps[0].corpo == bytes) << "the stored bytes differ from the file";
  EXPECT_EQ(valor(ps[0], "content-length"), std::to_string(bytes.size()));
  EXPECT_EQ(valor(ps[0], "content-type"), "application/octet-stream");
  EXPECT_FALSE(tem(ps[0], "cookie"));
  EXPECT_FALSE(tem(ps[0], "expect"));
  EXPECT_FALSE(tem(ps[0], "authorization"));
}

// Only a JSON string in "content_type" overrides the default. null, a number or an object fall
// back to application/octet-stream, and an empty string is sent as an empty header value.
TEST_F(UploadImagem, ContentTypeOfThePutFollowsTheAnswer) {
  struct Caso {
    const char* membro;  // the answer's "content_type" member, JSON text; null: absent
    const char* enviado;
  };
  const Caso casos[] = {
      {nullptr, "application/octet-stream"}, {"null", "application/octet-stream"},
      {"7", "application/octet-stream"},     {R"({"a":1})", "application/octet-stream"},
      {R"("image/webp")", "image/webp"},     {R"("")", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.membro ? c.membro : "absent");
    // Calling montar on every pass replaces both servers, so storage->pedidos() counts only this
    // case's PUT.
    montar([&](const PedidoHttp&) {
      std::string corpo = R"({"upload_url":")" + storage->url("/o") + R"(","url_publica":"https://cdn/x")";
      if (c.membro) corpo += std::string(R"(,"content_type":)") + c.membro;
      return json(200, corpo + "}");
    });
    Resposta r = enviar(escolhido(comando_selecionar_imagem(), "a.webp", "RIFF...."));
    ASSERT_TRUE(r.ok()) << r.erro();
    auto ps = storage->pedidos();
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(valor(ps[0], "content-type"), c.enviado);
  }
}

// This test never saves a cookie, so the request must go out with no cookie header. The 401 stops
// the upload before any PUT, and the error text carries the status with its reason phrase and the
// body unchanged.
TEST_F(UploadImagem, WithoutLoginTheAddressRequestCarriesNoCookie) {
  montar([](const PedidoHttp&) { return json(401, R"({"erro":"Não autenticado"})"); });
  Resposta r = enviar(escolhido(comando_selecionar_imagem(), "a.png", "x"));
  EXPECT_EQ(r.erro(), R"(Servidor retornou status 401 Unauthorized: {"erro":"Não autenticado"})");
  ASSERT_EQ(api->pedidos().size(), 1u);
  EXPECT_FALSE(tem(api->pedidos()[0], "cookie"));
  EXPECT_TRUE(storage->pedidos().empty());
}

TEST_F(UploadImagem, EveryFailureOfTheTwoRequestsHasItsText) {
  const std::string publica = R"(,"url_publica":"https://cdn/x")";
  struct Caso {
    const char* nome;
    std::function<RespostaHttp(const PedidoHttp&)> api;      // empty: the default answer
    std::function<RespostaHttp(const PedidoHttp&)> storage;  // empty: 200
    std::string esperado;  // whole text, or a prefix when it ends in "…"
    bool com_put;
  };
  // This wraps one fixed answer into a handler that returns it for any request.
  auto a = [](RespostaHttp r) { return [r](const PedidoHttp&) { return r; }; };
  // This answer announces 100 bytes but the connection closes after 5, so its body cannot be read.
  // The expected text then ends in ": " with nothing after it.
  RespostaHttp corpo_cortado = texto(500, "parte");
  corpo_cortado.content_length = 100;
  corpo_cortado.fechar_apos = 5;
  // The server lives only inside the block. Once it is destroyed, its loopback address has nothing
  // listening, which gives an unreachable storage address.
  std::string porta_livre;
  {
    ServidorFake f([](const PedidoHttp&) { return texto(200, ""); });
    porta_livre = f.url("/o");
  }
  const Caso casos[] = {
      {"API 403", a(texto(403, "proibido")), {}, "Servidor retornou status 403 Forbidden: proibido", false},
      {"API 300", a(texto(300, "")), {}, "Servidor retornou status 300 Multiple Choices: ", false},
      {"API unreadable body", a(corpo_cortado), {}, "Servidor retornou status 500 Internal Server Error: ", false},
      {"API not JSON", a(texto(200, "<html>")), {}, "Erro ao parsear resposta: …", false},
      {"API array", a(json(200, "[1]")), {}, "Servidor não retornou upload_url", false},
      {"API string", a(json(200, R"("x")")), {}, "Servidor não retornou upload_url", false},
      {"upload_url number", a(json(200, R"({"upload_url":5)" + publica + "}")), {}, "Servidor não retornou upload_url",
       false},
      {"no url_publica", a(json(200, R"({"upload_url":"https://s/o"})")), {}, "Servidor não retornou url_publica",
       false},
      {"plain http off loopback", a(json(200, R"({"upload_url":"http://storage.example/o")" + publica + "}")), {},
       "Erro ao enviar imagem para o storage: endereço de upload recusado (somente https): http://storage.example/o",
       false},
      {"not an address", a(json(200, R"({"upload_url":"não é endereço")" + publica + "}")), {},
       "Erro ao enviar imagem para o storage: …", false},
      {"header injection", {}, {}, "", false},  // filled below
      {"storage 500", {}, a(texto(500, "falhou")), "Storage retornou status 500 Internal Server Error: falhou", true},
      {"storage 599", {}, a(texto(599, "")), "Storage retornou status 599 <unknown status code>: ", true},
      {"storage 299", {}, a(texto(299, "")), "", true},
      {"storage unreachable", a(json(200, R"({"upload_url":")" + porta_livre + "\"" + publica + "}")), {},
       "Erro ao enviar imagem para o storage: …", false},
  };
  // casos is const, so each case is copied into c. This lets the header-injection case get its
  // handler and text here, where the handler can read the current storage server's address.
  for (const auto& c0 : casos) {
    SCOPED_TRACE(c0.nome);
    Caso c = c0;
    if (std::string(c.nome) == "header injection") {
      c.api = [this, publica](const PedidoHttp&) {
        return json(200, R"({"upload_url":")" + storage->url("/o") + "\"" + publica +
                             R"(,"content_type":"image/png\r\nX-Injetado: 1"})");
      };
      c.esperado = "Erro ao enviar imagem para o storage: content_type inválido";
    }
    montar(c.api, c.storage);
    Resposta r = enviar(escolhido(comando_selecionar_imagem(), "a.png", "PNG"));
    if (c.esperado.empty()) {
      EXPECT_TRUE(r.ok()) << r.erro();
    } else {
      ASSERT_FALSE(r.ok());
      // In UTF-8 the ellipsis takes three bytes, so a trailing "…" marks a prefix match. For
      // example, "Erro ao parsear resposta: …" only requires the error to start with "Erro ao
      // parsear resposta: ".
      if (c.esperado.size() > 3 && c.esperado.substr(c.esperado.size() - 3) == "…") {
        std::string prefixo = c.esperado.substr(0, c.esperado.size() - 3);
        EXPECT_EQ(r.erro().substr(0, prefixo.size()), prefixo) << r.erro();
        // With a prefix match, the cause must follow the prefix, so an error that is only the
        // prefix still fails.
        EXPECT_GT(r.erro().size(), prefixo.size()) << "the cause is missing";
      } else {
        EXPECT_EQ(r.erro(), c.esperado);
      }
    }
    // Only the storage-status cases reach the storage server. The unreachable case sends its PUT
    // to the closed port, so the storage server records nothing.
    EXPECT_EQ(storage->pedidos().size(), c.com_put ? 1u : 0u);
  }
}

// montar is not called, so upload_imagem is given the address of a server that was already
// stopped.
TEST_F(UploadImagem, UnreachableApiFailsBeforeAnyPut) {
  std::string fora;
  {
    ServidorFake f([](const PedidoHttp&) { return texto(200, ""); });
    fora = f.url("");
  }
  std::string caminho = escolhido(comando_selecionar_imagem(), "a.png", "x");
  Resposta r = upload_imagem(app, caminho, "noticias", AmbienteUpload{fora, RelogioPasso(0ms)});
  ASSERT_FALSE(r.ok());
  // rfind with position 0 only matches at the start, so this checks that the error begins with
  // that prefix.
  EXPECT_EQ(r.erro().rfind("Erro ao pedir URL de upload: ", 0), 0u) << r.erro();
}

// Every refused case below must fail before either server records a request.
TEST_F(UploadImagem, OnlyPickedRegularFilesWithinTheLimitAreRead) {
  montar();
  // Never answered by the image picker (the patch picker's answers do not
  // count for images either).
  auto solto = pasta / "solto.png";
  gravar_arquivo(solto, "x");
  // A file picked through the patch picker is on a different picked list, so the image upload
  // refuses it even with a .png name.
  auto do_patch = escolhido(comando_selecionar_zip_patch(), "p.png", "x");
  // A folder, a FIFO (opening it must not wait for a writer), a file that
  // went away after it was picked, and one above the size limit.
  std::filesystem::create_directory(pasta / "pasta.png");
  auto pasta_escolhida = escolher(comando_selecionar_imagem(), (pasta / "pasta.png").string());
  ASSERT_EQ(::mkfifo((pasta / "fifo.png").c_str(), 0600), 0);
  auto fifo = escolher(comando_selecionar_imagem(), (pasta / "fifo.png").string());
  auto sumiu = escolhido(comando_selecionar_imagem(), "sumiu.png", "x");
  std::filesystem::remove(sumiu);
  // The file has no bytes written and is then grown sparse to one byte past the limit. The
  // expected text shows 67108865 bytes, so TAMANHO_MAXIMO_IMAGEM is 67108864, which is 64 MiB.
  auto grande = escolhido(comando_selecionar_imagem(), "grande.png", "");
  std::filesystem::resize_file(grande, TAMANHO_MAXIMO_IMAGEM + 1);  // sparse

  const std::pair<std::string, std::string> casos[] = {
      {solto.string(), "Erro ao ler arquivo: o arquivo não foi escolhido pelo seletor de arquivos"},
      {do_patch, "Erro ao ler arquivo: o arquivo não foi escolhido pelo seletor de arquivos"},
      {pasta_escolhida, "Erro ao ler arquivo: não é um arquivo comum"},
      {fifo, "Erro ao ler arquivo: não é um arquivo comum"},
      {sumiu, "Erro ao ler arquivo: No such file or directory"},
      {grande, "Erro ao ler arquivo: a imagem tem 67108865 bytes, acima do limite de 64 MiB"},
  };
  for (const auto& [caminho, texto_erro] : casos) {
    Resposta r = enviar(caminho);
    // A success is shown as "<ok>" so that a case that should have failed prints readably against
    // the expected text.
    EXPECT_EQ(r.ok() ? "<ok>" : r.erro(), texto_erro) << caminho;
  }
  EXPECT_TRUE(api->pedidos().empty());
  EXPECT_TRUE(storage->pedidos().empty());

  // Exactly at the limit is accepted.
  std::filesystem::resize_file(grande, TAMANHO_MAXIMO_IMAGEM);
  // At exactly the limit the size check passes, and the upload goes through the default servers.
  Resposta r = enviar(grande);
  EXPECT_TRUE(r.ok()) << r.erro();
}

// A zero-byte file is still sent as a PUT with content-length 0. The chosen category is carried
// into the result unchanged.
TEST_F(UploadImagem, EmptyFileGoesAsAnEmptyBody) {
  montar();
  Resposta r = enviar(escolhido(comando_selecionar_imagem(), "vazia.gif", ""), "noticias");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(Json::parse(r.json())["categoria"], "noticias");
  auto ps = storage->pedidos();
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(valor(ps[0], "content-length"), "0");
  EXPECT_EQ(ps[0].corpo, "");
}

// A file name that is not valid UTF-8 is replaced by "imagem" in both the API request and the
// result, while the category is passed through as given.
TEST_F(UploadImagem, NameThatIsNotUtf8IsSentAsImagem) {
  montar();
  // Such a path never comes from the picker (its answer is made valid
  // UTF-8), so it is put on the picked list directly.
  auto p = pasta / "foto-\xff\xfe.png";
  gravar_arquivo(p, "x");
  // This records the path on the image picked list directly, as the image picker would, so the
  // upload does not refuse it as unpicked.
  lembrar_escolha(Escolha::Imagem, p.string());
  Resposta r = enviar(p.string(), "qualquer coisa");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(Json::parse(r.json())["nome"], "imagem");
  EXPECT_EQ(api->pedidos()[0].corpo, R"({"categoria":"qualquer coisa","nome_arquivo":"imagem"})");
}

// A trailing slash or "." is dropped before taking the last component. A name of "..", the root,
// an empty path, "." or a name that is not valid UTF-8 gives no name at all.
TEST(NomeDoArquivo, LastComponentOrNone) {
  const std::pair<std::string, std::optional<std::string>> casos[] = {
      {"/home/p/captura.png", "captura.png"},
      {"/home/p/pasta/", "pasta"},
      {"/home/p/pasta/.", "pasta"},
      {"relativo.zip", "relativo.zip"},
      {"/home/p/..", std::nullopt},
      {"/", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"/home/\xc3\xa7/\xf0\x9f\x98\x80.png", "\xf0\x9f\x98\x80.png"},
      {"/home/p/\xff.png", std::nullopt},
  };
  for (const auto& [caminho, nome] : casos) EXPECT_EQ(nome_do_arquivo(caminho), nome) << caminho;
}

// despachar_comando still accepts these commands. The argument error arrives through the channel,
// and it names the first key that fails to read.
TEST(UploadComandos, ArgumentsAreReadBeforeAnythingRuns) {
  FakeAppHandle app;
  struct Caso {
    const char* comando;
    Json args;
    const char* erro;
  };
  const Caso casos[] = {
      {"upload_imagem", Json{{"caminhoArquivo", "/x.png"}},
       "invalid args `categoria` for command `upload_imagem`: command upload_imagem missing required key categoria"},
      {"upload_imagem", Json{{"caminhoArquivo", 5}, {"categoria", "tickets"}},
       "invalid args `caminhoArquivo` for command `upload_imagem`: invalid type: integer `5`, expected a string"},
      {"upload_patch", Json{{"caminhoArquivo", "/p.zip"}, {"notas", ""}},
       "invalid args `versao` for command `upload_patch`: command upload_patch missing required key versao"},
  };
  for (const auto& c : casos) {
    auto canal = std::make_shared<CanalGravado>();
    ASSERT_TRUE(despachar_comando(tabela_modo_normal(), {c.comando, c.args, canal}, app));
    auto r = canal->esperar();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ok() ? "<ok>" : r->erro(), c.erro);
  }
  // No events means no command body ran after its arguments failed to read.
  EXPECT_TRUE(app.eventos().empty());
}

// The web API's answers to the uploads are read as the page would read
// them: a lone surrogate escape is U+FFFD, not a failed upload.
TEST(AnalisarJson, ALoneSurrogateEscapeIsNoFailure) {
  // A lone high surrogate escape becomes U+FFFD, which is the bytes EF BF BD in UTF-8, and parsing
  // does not fail.
  Json j = analisar_json(R"({"nome":"foto\ud800.png","url_publica":"https://s/a"})");
  EXPECT_EQ(j["nome"], "foto\xEF\xBF\xBD.png");
}

}  // namespace
}  // namespace corvanta::teste
