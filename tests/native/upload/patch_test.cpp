// The patch upload against a fake web API and a fake storage on loopback: the
// three requests byte for byte, the progress events (fixed and throttled),
// every failure text with no event after it, and a file that changes size
// while it is sent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>

#include "upload/ajuda_upload.hpp"
#include "upload/patch.hpp"

namespace corvanta::teste {
namespace {

using namespace std::chrono_literals;

// Builds one expected progress payload; the arguments run sent, total, percent, speed, phase,
// while the keys are written in the order the payload's dump shows.
Json ev(std::uint64_t enviado, std::uint64_t total, std::uint64_t pct, std::uint64_t vel, const char* fase) {
  return Json{{"enviado", enviado}, {"fase", fase}, {"porcentagem", pct}, {"total", total}, {"velocidade", vel}};
}

// Fixture that puts a fake web API and a fake storage on loopback and drives the patch upload
// against them through `app`.
class UploadPatch : public TesteUpload {
 protected:
  using Roteiro = std::function<RespostaHttp(const PedidoHttp&)>;
  // `url` answers the upload-address request, `registro` the registration;
  // empty: the storage's address with a key, and {"id":7,"ok":true}.
  void montar(Roteiro url = {}, Roteiro put = {}, Roteiro registro = {}) {
    // The storage answers every request with the `put` script, or with an empty 200 when none is
    // given.
    storage = std::make_unique<ServidorFake>([put](const PedidoHttp& p) { return put ? put(p) : texto(200, ""); });
    // Captures `this`, so the default upload address is read from whatever `storage` holds when
    // the request arrives, not when `montar` runs.
    api = std::make_unique<ServidorFake>([this, url, registro](const PedidoHttp& p) {
      if (p.caminho == "/api/patches/upload-url") {
        if (url) return url(p);
        // Default upload address: the storage's loopback URL with a `sig=x` query, plus the object
        // key `patches/1.2.zip` that registration must send back.
        return json(200, R"({"upload_url":")" + storage->url("/patches/1.2.zip?sig=x") +
                             R"(","chave":"patches/1.2.zip","expira_em":600})");
      }
      // The default registration answer is 201 `{"ok":true,"id":7}`; the first test gets it back
      // as `{"id":7,"ok":true}`, so the result is re-serialized rather than passed through.
      if (p.caminho == "/api/patches") return registro ? registro(p) : json(201, R"({"ok":true,"id":7})");
      // Any other path is a 404, so a request to an unexpected route fails the upload.
      return texto(404, "");
    });
  }
  // `passo` is how far the stepped clock moves per read. The default notes hold a newline and an
  // accented letter, so the test can check how the registration body escapes them.
  Resposta enviar(const std::string& caminho, std::chrono::milliseconds passo = 0ms,
                  const std::string& versao = "1.2", const std::string& notas = "Notas\ncom acento: é") {
    // Each call builds a fresh environment from the current `api`, so calling `montar` again
    // before `enviar` points the upload at the new servers.
    return processar_upload_patch(app, caminho, versao, notas, AmbienteUpload{api->url(""), RelogioPasso(passo)});
  }
  // Returns the payloads of all recorded events and also checks that every event carries the patch
  // progress name.
  std::vector<Json> eventos() {
    std::vector<Json> r;
    for (auto& e : app.eventos()) {
      EXPECT_EQ(e.nome, "progresso-upload-patch");
      r.push_back(e.payload);
    }
    return r;
  }

  // Both are replaced on each `montar`, so request counts restart with every case.
  std::unique_ptr<ServidorFake> storage, api;
};

TEST_F(UploadPatch, StreamsTheFileAndRegistersItWithTheCookieOnlyAtTheApi) {
  montar();
  salvar_cookie(app, "corvanta_sessao=staff");
  // 262144 is the block size: 2 × 262144 + 100000 = 624288 bytes, split into two full blocks and
  // one of 100000.
  const std::size_t total = 2 * 262144 + 100000;  // three blocks, the last one short
  const std::string bytes = objeto_zip(total, 11);
  // The file goes through the zip picker; the last picker test shows that a path which did not
  // come from this picker is refused.
  std::string caminho = escolhido(comando_selecionar_zip_patch(), "patch-1.2.zip", bytes);

  // Every read is 400 ms after the one before: each block gives an event.
  Resposta r = enviar(caminho, 400ms);
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), R"({"id":7,"ok":true})");

  auto pa = api->pedidos();
  // Exactly two API calls: the upload address, then the registration.
  ASSERT_EQ(pa.size(), 2u);
  EXPECT_EQ(pa[0].caminho, "/api/patches/upload-url");
  EXPECT_EQ(pa[0].corpo, R"({"nome_arquivo":"patch-1.2.zip","versao":"1.2"})");
  EXPECT_EQ(pa[1].metodo, "POST");
  EXPECT_EQ(pa[1].caminho, "/api/patches");
  // `tamanho_bytes` is the whole size, 624288. The notes keep `é` as UTF-8 and carry the newline
  // as a JSON escape.
  EXPECT_EQ(pa[1].corpo, R"({"chave":"patches/1.2.zip","nome_arquivo":"patch-1.2.zip","notas":"Notas\ncom acento: é",)"
                         R"("tamanho_bytes":624288,"versao":"1.2"})");
  // Both API requests carry the session cookie and a JSON content type.
  for (const auto& p : pa) {
    EXPECT_EQ(valor(p, "cookie"), "corvanta_sessao=staff");
    EXPECT_EQ(valor(p, "content-type"), "application/json");
  }
  auto ps = storage->pedidos();
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].metodo, "PUT");
  EXPECT_EQ(ps[0].caminho, "/patches/1.2.zip?sig=x");
  EXPECT_TRUE(ps[0].corpo == bytes) << "the stored bytes differ from the file";
  EXPECT_EQ(valor(ps[0], "content-length"), "624288");
  EXPECT_EQ(valor(ps[0], "content-type"), "application/octet-stream");
  // The cookie stays with the API and never reaches the storage. No `Expect` header is sent, so
  // the body does not wait on a 100-continue.
  EXPECT_FALSE(tem(ps[0], "cookie"));
  EXPECT_FALSE(tem(ps[0], "expect"));

  // Each block is read 400 ms after the previous one. 262144 bytes / 0.4 s = 655360 B/s. The
  // percent is rounded down: 262144 × 100 / 624288 = 41.99 gives 41, and 524288 gives 83. The last
  // 100000 bytes / 0.4 s = 250000 B/s.
  const std::vector<Json> esperados = {
      ev(0, total, 0, 0, "preparando"),
      ev(0, total, 0, 0, "enviando"),
      ev(262144, total, 41, 655360, "enviando"),
      ev(524288, total, 83, 655360, "enviando"),
      ev(total, total, 100, 250000, "enviando"),
      ev(total, total, 100, 0, "registrando"),
      ev(total, total, 100, 0, "concluido"),
  };
  EXPECT_EQ(eventos(), esperados);
  // Keys in the order enviado, fase, porcentagem, total, velocidade.
  EXPECT_EQ(app.eventos()[0].payload.dump(),
            R"({"enviado":0,"fase":"preparando","porcentagem":0,"total":624288,"velocidade":0})");
}

TEST_F(UploadPatch, QuickReadGivesOnlyTheFirstAndTheLastSendingEvent) {
  montar();
  // 5 × 262144 + 1 = 1310721 bytes, six blocks with a last block of one byte. The `.ZIP` name
  // shows the extension check ignores case.
  const std::size_t total = 5 * 262144 + 1;
  std::string caminho = escolhido(comando_selecionar_zip_patch(), "grande.ZIP", objeto_zip(total));
  // The clock stands still: no block is more than 300 ms after the last event.
  Resposta r = enviar(caminho, 0ms);
  ASSERT_TRUE(r.ok()) << r.erro();
  // With no time passing, only the opening and the final sending events get out; the four blocks
  // in between are dropped.
  const std::vector<Json> esperados = {
      ev(0, total, 0, 0, "preparando"),   ev(0, total, 0, 0, "enviando"),
      ev(total, total, 100, 0, "enviando"), ev(total, total, 100, 0, "registrando"),
      ev(total, total, 100, 0, "concluido"),
  };
  EXPECT_EQ(eventos(), esperados);
}

TEST_F(UploadPatch, EmptyFileSendsAnEmptyBodyAndRegistersZeroBytes) {
  montar();
  Resposta r = enviar(escolhido(comando_selecionar_zip_patch(), "vazio.zip", ""));
  ASSERT_TRUE(r.ok()) << r.erro();
  // An empty file gives no block events. The percent is 0 while sending with a total of 0, but the
  // registering and concluding events report 100.
  const std::vector<Json> esperados = {
      ev(0, 0, 0, 0, "preparando"),
      ev(0, 0, 0, 0, "enviando"),
      ev(0, 0, 100, 0, "registrando"),
      ev(0, 0, 100, 0, "concluido"),
  };
  EXPECT_EQ(eventos(), esperados);
  ASSERT_EQ(storage->pedidos().size(), 1u);
  EXPECT_EQ(valor(storage->pedidos()[0], "content-length"), "0");
  EXPECT_EQ(Json::parse(api->pedidos()[1].corpo)["tamanho_bytes"], 0);
}

TEST_F(UploadPatch, RegistrationAnsweredWithAnEmptyBodyIsSuccess) {
  // Refusing it would have the staff register the same stored patch again.
  for (const char* corpo : {"", " \r\n"}) {
    // The servers are rebuilt and the events cleared on each pass, so `back()` and the counts
    // belong to this run only.
    montar({}, {}, [corpo](const PedidoHttp&) { return texto(204, corpo); });
    app.limpar_eventos();
    Resposta r = enviar(escolhido(comando_selecionar_zip_patch(), "p.zip", "PK"));
    ASSERT_TRUE(r.ok()) << r.erro();
    // An empty or blank registration body yields JSON `null` rather than an error.
    EXPECT_EQ(r.json(), "null");
    EXPECT_EQ(eventos().back()["fase"], "concluido");
  }
}

TEST_F(UploadPatch, EveryFailureHasItsTextAndNoEventFollowsIt) {
  struct Caso {
    const char* nome;
    Roteiro url, put, registro;
    std::string esperado;     // whole text, or a prefix ending in "…"
    const char* ultima_fase;  // of the last event before the failure
    // How many requests the storage gets, and how many registration requests the API gets after
    // the address request.
    std::size_t puts, registros;
  };
  // Wraps a fixed answer as a script that returns it for any request.
  auto a = [](RespostaHttp r) { return [r](const PedidoHttp&) { return r; }; };
  // A 300 fails like any non-2xx, while a storage 299 succeeds through registration. A plain-http
  // address off loopback is refused before any PUT. An unknown status such as 520 is shown as
  // `<unknown status code>`.
  const Caso casos[] = {
      {"address refused", a(json(401, R"({"erro":"Não autenticado"})")), {}, {},
       R"(Servidor retornou status 401 Unauthorized: {"erro":"Não autenticado"})", "preparando", 0, 0},
      {"address 300", a(texto(300, "")), {}, {}, "Servidor retornou status 300 Multiple Choices: ", "preparando", 0, 0},
      {"address not JSON", a(texto(200, "ok")), {}, {}, "Erro ao parsear resposta: …", "preparando", 0, 0},
      {"upload_url a number", a(json(200, R"({"upload_url":1,"chave":"k"})")), {}, {},
       "Servidor não retornou upload_url", "preparando", 0, 0},
      {"answer not an object", a(json(200, "[]")), {}, {}, "Servidor não retornou upload_url", "preparando", 0, 0},
      {"no key", a(json(200, R"({"upload_url":"https://s/o"})")), {}, {}, "Servidor não retornou a chave do objeto",
       "preparando", 0, 0},
      {"plain http off loopback", a(json(200, R"({"upload_url":"http://s.example/o","chave":"k"})")), {}, {},
       "Erro ao enviar arquivo para o storage: endereço de upload recusado (somente https): http://s.example/o",
       "preparando", 0, 0},
      {"storage 403", {}, a(texto(403, "AccessDenied")), {}, "Storage retornou status 403 Forbidden: AccessDenied",
       "enviando", 1, 0},
      {"storage 299", {}, a(texto(299, "")), {}, "", "concluido", 1, 1},
      {"registration 409", {}, {}, a(json(409, R"({"erro":"Versão já existe"})")),
       R"(Servidor retornou status 409 Conflict: {"erro":"Versão já existe"})", "registrando", 1, 1},
      {"registration not JSON", {}, {}, a(texto(200, "<html>")), "Erro ao parsear resposta: …", "registrando", 1, 1},
      {"registration 500 unknown phrase", {}, {}, a(texto(520, "x")), "Servidor retornou status 520 <unknown status code>: x",
       "registrando", 1, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    montar(c.url, c.put, c.registro);
    app.limpar_eventos();
    Resposta r = enviar(escolhido(comando_selecionar_zip_patch(), "p.zip", objeto_zip(1000)));
    // An empty expected text marks a case that must succeed.
    if (c.esperado.empty()) {
      EXPECT_TRUE(r.ok()) << r.erro();
    } else if (c.esperado.size() > 3 && c.esperado.substr(c.esperado.size() - 3) == "…") {
      ASSERT_FALSE(r.ok());
      // `…` is three bytes in UTF-8, so cutting three bytes leaves the plain prefix.
      std::string prefixo = c.esperado.substr(0, c.esperado.size() - 3);
      // `rfind(prefixo, 0) == 0` holds only when the error starts with the prefix; the next line
      // also requires some detail after it.
      EXPECT_EQ(r.erro().rfind(prefixo, 0), 0u) << r.erro();
      EXPECT_GT(r.erro().size(), prefixo.size());
    } else {
      EXPECT_EQ(r.ok() ? "<ok>" : r.erro(), c.esperado);
    }
    auto evs = eventos();
    ASSERT_FALSE(evs.empty());
    // The last event's phase shows how far the upload got, and proves that no event was emitted
    // after the failure.
    EXPECT_EQ(evs.back()["fase"], c.ultima_fase);
    EXPECT_EQ(storage->pedidos().size(), c.puts);
    // The API always gets the address request, plus any registration.
    EXPECT_EQ(api->pedidos().size(), 1 + c.registros);
  }
}

TEST_F(UploadPatch, UnreachableApiAndStorageFailWithTheirTexts) {
  std::string fora;
  {
    // The server is destroyed at the end of this block, so `fora` names a loopback port that no
    // longer answers.
    ServidorFake f([](const PedidoHttp&) { return texto(200, ""); });
    fora = f.url("");
  }
  std::string caminho = escolhido(comando_selecionar_zip_patch(), "p.zip", "PK");
  app.limpar_eventos();
  Resposta r = processar_upload_patch(app, caminho, "1", "", AmbienteUpload{fora, RelogioPasso(0ms)});
  EXPECT_EQ(r.erro().rfind("Erro ao pedir URL de upload: ", 0), 0u) << r.erro();
  // Only the `preparando` event goes out before the address request fails.
  EXPECT_EQ(app.eventos().size(), 1u);

  // The loopback http address passes the https rule, but nothing listens on it, so the failure
  // moves to the PUT, after the `enviando` event.
  montar([&](const PedidoHttp&) { return json(200, R"({"upload_url":")" + fora + R"(/o","chave":"k"})"); });
  app.limpar_eventos();
  r = enviar(caminho);
  EXPECT_EQ(r.erro().rfind("Erro ao enviar arquivo para o storage: ", 0), 0u) << r.erro();
  EXPECT_EQ(eventos().back()["fase"], "enviando");
}

TEST_F(UploadPatch, OnlyAPickedZipThatIsARegularFileIsRead) {
  montar();
  // Written straight to disk, not through any picker.
  auto solto = pasta / "solto.zip";
  gravar_arquivo(solto, "PK");
  // Picked, but through the image picker rather than the zip picker.
  auto da_imagem = escolhido(comando_selecionar_imagem(), "imagem.zip", "PK");
  auto nao_zip = escolhido(comando_selecionar_zip_patch(), "patch.rar", "Rar!");
  std::filesystem::create_directory(pasta / "pasta.zip");
  auto pasta_zip = escolher(comando_selecionar_zip_patch(), (pasta / "pasta.zip").string());
  auto sumiu = escolhido(comando_selecionar_zip_patch(), "sumiu.zip", "PK");
  // Picked and then removed, so the error text comes from the operating system.
  std::filesystem::remove(sumiu);
  const std::pair<std::string, std::string> casos[] = {
      {solto.string(), "Erro ao ler metadados do arquivo: o arquivo não foi escolhido pelo seletor de arquivos"},
      {da_imagem, "Erro ao ler metadados do arquivo: o arquivo não foi escolhido pelo seletor de arquivos"},
      {nao_zip, "Erro ao ler metadados do arquivo: o patch deve ser um arquivo .zip"},
      {pasta_zip, "Erro ao ler metadados do arquivo: não é um arquivo comum"},
      {sumiu, "Erro ao ler metadados do arquivo: No such file or directory"},
  };
  for (const auto& [caminho, texto_erro] : casos) {
    Resposta r = enviar(caminho);
    EXPECT_EQ(r.ok() ? "<ok>" : r.erro(), texto_erro) << caminho;
  }
  // Every case is refused before any event or request.
  EXPECT_TRUE(app.eventos().empty());
  EXPECT_TRUE(api->pedidos().empty());
}

// Changes the file when the first "enviando" event goes out, that is after
// its size was taken and before the PUT reads it.
class AppQueMudaOArquivo : public FakeAppHandle {
 public:
  AppQueMudaOArquivo(std::filesystem::path dados, std::function<void()> mudar)
      : FakeAppHandle(std::move(dados)), mudar_(std::move(mudar)) {}
  using FakeAppHandle::emitir;
  void emitir(std::string_view evento, const std::string& payload) override {
    FakeAppHandle::emitir(evento, payload);
    // `std::exchange` clears `mudar_` before calling it, so the change runs once, on the first
    // `enviando` event.
    if (mudar_ && Json::parse(payload)["fase"] == "enviando") std::exchange(mudar_, nullptr)();
  }

 private:
  std::function<void()> mudar_;
};

TEST_F(UploadPatch, FileThatChangesSizeWhileSentFailsAndIsNotRegistered) {
  const std::size_t total = 600000;
  struct Caso {
    const char* nome;
    std::function<void(const std::string&)> mudar;
  };
  const Caso casos[] = {
      {"grows", [](const std::string& c) { std::filesystem::resize_file(c, total + 10); }},
      {"shrinks", [](const std::string& c) { std::filesystem::resize_file(c, total - 10); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    montar();
    std::string caminho = escolhido(comando_selecionar_zip_patch(), "p.zip", objeto_zip(total));
    // `mutante` stands in for `app` and uses the same data folder.
    AppQueMudaOArquivo mutante(pasta.caminho(), [&] { c.mudar(caminho); });
    Resposta r = processar_upload_patch(mutante, caminho, "1", "", AmbienteUpload{api->url(""), RelogioPasso(0ms)});
    EXPECT_EQ(r.ok() ? "<ok>" : r.erro(),
              "Erro ao enviar arquivo para o storage: o arquivo mudou de tamanho durante o envio (esperados 600000 "
              "bytes)");
    // The storage never got a whole body, and nothing was registered.
    auto ps = storage->pedidos();
    // A PUT may or may not have started before the size mismatch stopped the upload; if one did,
    // its body is incomplete.
    if (!ps.empty()) {
      EXPECT_FALSE(ps[0].corpo_completo);
    }
    // Only the address request reached the API, so nothing was registered.
    EXPECT_EQ(api->pedidos().size(), 1u);
    EXPECT_NE(mutante.eventos().back().payload["fase"], "registrando");
  }
}

TEST(ProgressoUploadPatch, PercentAndSpeed) {
  // The percent rounds down: 1 / 3 gives 33. A total of 0 gives 0.
  EXPECT_EQ(progresso_upload_patch(1, 3, 0, "enviando")["porcentagem"], 33);
  EXPECT_EQ(progresso_upload_patch(0, 0, 0, "enviando")["porcentagem"], 0);
  // Even at the largest values the percent is 100, so `enviado × 100` does not wrap.
  EXPECT_EQ(progresso_upload_patch(~0ull, ~0ull, 0, "enviando")["porcentagem"], 100);  // no overflow
  // A zero interval gives speed 0 instead of a division by zero.
  EXPECT_EQ(velocidade_upload(1000, 0ns), 0u);
  // Bytes per second rounded down: 1000 / 3 s = 333, and 1000 / 0.25 s = 4000.
  EXPECT_EQ(velocidade_upload(1000, 3s), 333u);
  EXPECT_EQ(velocidade_upload(1000, 250ms), 4000u);
  // The speed saturates at the largest value instead of wrapping.
  EXPECT_EQ(velocidade_upload(~0ull, 1ns), ~0ull);
}

}  // namespace
}  // namespace corvanta::teste
