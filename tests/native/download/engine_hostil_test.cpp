// The download engine against servers that change the object under a
// resume, cut range bodies, drip bytes, refuse for good, and against a
// destination that is a link.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "download/engine.hpp"
#include "download/servidor_fake.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using teste::FakeAppHandle;
using teste::PedidoHttp;
using teste::RelogioTeste;
using teste::RespostaHttp;
using teste::ServidorFake;
using Tipo = ResultadoDownload::Tipo;

// Each test gets its own scratch folder from pasta_teste, removed in TearDown. The fake app and
// the virtual clock are shared by the helpers below.
class EngineHostil : public ::testing::Test {
 protected:
  void SetUp() override { dir = teste::pasta_teste("engine-hostil"); }
  void TearDown() override { fs::remove_all(dir); }

  // `id` is the name aplicar_controle targets to cancel a running job. exigir_zip is set, which is
  // why every served object comes from objeto_zip.
  JobDownload job(const std::string& url) {
    JobDownload j;
    j.url = url;
    j.destino = destino();
    j.id = "teste";
    j.evento = "progresso-download";
    j.exigir_zip = true;
    j.app = &app;
    return j;
  }
  fs::path destino() const { return dir / "cliente.zip"; }

  fs::path dir;
  FakeAppHandle app;
  RelogioTeste relogio;
};

// Returns an empty string when the header is absent. Callers look it up by its lowercase name.
std::string cabecalho(const PedidoHttp& p, const std::string& nome) {
  auto it = p.cabecalhos.find(nome);
  return it == p.cabecalhos.end() ? "" : it->second;
}

// Serves `obj` under a validator header; honours If-Range when `respeita`.
RespostaHttp servir_versao(const std::string& obj, const std::pair<std::string, std::string>& validador,
                           bool respeita, const PedidoHttp& p) {
  // When `respeita` is set and an If-Range value differs from the current validator, the range is
  // dropped so servir_objeto sends the whole object, as If-Range requires. When it is unset the
  // range is honoured regardless, modelling a server that ignores If-Range. The validator is added
  // to every response.
  PedidoHttp q = p;
  std::string se = cabecalho(p, "if-range");
  if (respeita && !se.empty() && se != validador.second) q.cabecalhos.erase("range");
  auto r = teste::servir_objeto(obj, q);
  r.cabecalhos.push_back(validador);
  return r;
}

// A job killed (here: cancelled) after 300,000 bytes of version A; the next
// job finds version B on the server, of the very same size. It must end with
// B whole, never A's start joined to B's end.
TEST_F(EngineHostil, AnObjectThatChangedBetweenRunsIsFetchedAgainFromTheStart) {
  // Both objects have the same size, so the size alone cannot tell A from B; only the validator
  // can.
  const std::string a = teste::objeto_zip(1200000, 1), b = teste::objeto_zip(1200000, 2);
  struct Caso {
    std::string nome;
    std::string cabecalho, va, vb;
    bool respeita;  // the server honours If-Range
  };
  std::vector<Caso> casos = {
      {"ETag, If-Range honoured", "ETag", "\"a-1\"", "\"b-2\"", true},
      {"ETag, If-Range ignored", "ETag", "\"a-1\"", "\"b-2\"", false},
      {"Last-Modified only", "Last-Modified", "Mon, 01 Jan 2024 10:00:00 GMT", "Tue, 02 Jan 2024 10:00:00 GMT", true},
  };
  // The folder is cleared per case, so the previous case's partial file and resume record are
  // gone.
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      // The first server always serves A with A's validator and cuts the body at 300,000 bytes.
      ServidorFake s([&](const PedidoHttp& p) {
        auto r = servir_versao(a, {c.cabecalho, c.va}, true, p);
        r.fechar_apos = 300000;
        return r;
      });
      RelogioTeste rel;
      // The first wait the engine asks of this clock cancels the job, so the run stops with the
      // cut on disk instead of retrying.
      rel.ao_dormir([&](std::chrono::milliseconds) { aplicar_controle("teste", AcaoDownload::Cancelar); });
      ASSERT_EQ(executar_download(job(s.url()), rel).tipo, Tipo::Cancelado);
      ASSERT_EQ(fs::file_size(destino()), 300000u);
    }
    // The second server serves B under B's validator, honouring If-Range only when the case says
    // so.
    ServidorFake s([&](const PedidoHttp& p) { return servir_versao(b, {c.cabecalho, c.vb}, c.respeita, p); });
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
    EXPECT_TRUE(teste::ler_arquivo(destino()) == b) << "the file is not version B";
    auto pedidos = s.pedidos();
    ASSERT_GE(pedidos.size(), 1u);
    // The engine first tries to resume at 300,000 with A's stored validator. Only a server that
    // ignores If-Range answers with a range of B, and the engine must still end with B whole.
    EXPECT_EQ(pedidos[0].range(), "bytes=300000-");
    EXPECT_EQ(cabecalho(pedidos[0], "if-range"), c.va);
    // A finished download leaves no resume record next to the archive.
    EXPECT_FALSE(fs::exists(caminho_retomada(destino())));  // done: nothing left beside the archive
  }
}

TEST_F(EngineHostil, AnUnchangedObjectResumesAcrossRunsWithItsValidator) {
  const std::string obj = teste::objeto_zip(900000, 3);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = servir_versao(obj, {"ETag", "\"v1\""}, true, p);
    // Only the first request is cut, at 400,000 bytes; the second is served in full.
    if (p.indice == 0) r.fechar_apos = 400000;
    return r;
  });
  RelogioTeste rel;
  rel.ao_dormir([&](std::chrono::milliseconds) { aplicar_controle("teste", AcaoDownload::Cancelar); });
  ASSERT_EQ(executar_download(job(s.url()), rel).tipo, Tipo::Cancelado);
  // The cancelled run must have stored the ETag and the announced total of 900,000 for the next
  // run.
  auto guardado = ler_retomada(destino());
  ASSERT_TRUE(guardado);
  EXPECT_EQ(guardado->validador, "\"v1\"");
  EXPECT_EQ(guardado->total, obj.size());
  ASSERT_EQ(executar_download(job(s.url()), relogio).tipo, Tipo::Concluido);
  EXPECT_TRUE(teste::ler_arquivo(destino()) == obj);
  // Two requests in all: the second resumes at 400,000 and carries the stored ETag as If-Range.
  ASSERT_EQ(s.pedidos().size(), 2u);
  EXPECT_EQ(s.pedidos()[1].range(), "bytes=400000-");
  EXPECT_EQ(cabecalho(s.pedidos()[1], "if-range"), "\"v1\"");
}

// A 1,000-byte prefix sits on disk and the first answer is a 416. In every case its Content-Range
// is missing, has an unknown total, or names another total, so none proves the file whole: the
// engine must fetch from byte 0.
TEST_F(EngineHostil, OnlyA416NamingTheSizeOnDiskIsComplete) {
  const std::string obj = teste::objeto_zip(5000, 4);
  struct Caso {
    std::string nome;
    std::vector<std::pair<std::string, std::string>> cabecalhos;
  };
  for (auto& c : std::vector<Caso>{{"no Content-Range", {}},
                                   {"unknown total", {{"Content-Range", "bytes */*"}}},
                                   {"another total", {{"Content-Range", "bytes */4000"}}}}) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(dir);
    fs::create_directories(dir);
    teste::gravar_arquivo(destino(), obj.substr(0, 1000));
    ServidorFake s([&](const PedidoHttp& p) {
      if (p.indice == 0) {
        RespostaHttp r;
        r.status = 416;
        r.cabecalhos = c.cabecalhos;
        return r;
      }
      // Every request after the first is served normally.
      return teste::servir_objeto(obj, p);
    });
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
    EXPECT_TRUE(teste::ler_arquivo(destino()) == obj);
    ASSERT_EQ(s.pedidos().size(), 2u);
    EXPECT_FALSE(s.pedidos()[1].range());  // started again from byte 0
  }
}

// A first job announced the whole size (and an ETag) and stopped half-way;
// a 416 that names only the half on disk is no proof of a whole file.
TEST_F(EngineHostil, A416IsCompleteOnlyForTheStoredTotalAndValidator) {
  const std::string obj = teste::objeto_zip(800000, 8);
  const std::size_t metade = 400000;
  // Runs a first job that announces 800,000 bytes with ETag "v1" and is cancelled at 400,000. That
  // leaves half the object on disk and a resume record with total 800,000.
  auto primeira_metade = [&] {
    fs::remove_all(dir);
    fs::create_directories(dir);
    ServidorFake s([&](const PedidoHttp& p) {
      auto r = servir_versao(obj, {"ETag", "\"v1\""}, true, p);
      r.fechar_apos = metade;
      return r;
    });
    RelogioTeste rel;
    rel.ao_dormir([&](std::chrono::milliseconds) { aplicar_controle("teste", AcaoDownload::Cancelar); });
    ASSERT_EQ(executar_download(job(s.url()), rel).tipo, Tipo::Cancelado);
    ASSERT_EQ(fs::file_size(destino()), metade);
    ASSERT_EQ(ler_retomada(destino())->total, obj.size());
  };
  // A 416 whose Content-Range names 400,000, the size on disk, optionally carrying an ETag.
  auto resposta_416 = [&](const std::string& etag) {
    RespostaHttp r;
    r.status = 416;
    r.cabecalhos.push_back({"Content-Range", "bytes */" + std::to_string(metade)});
    if (!etag.empty()) r.cabecalhos.push_back({"ETag", etag});
    return r;
  };
  // With no ETag or with the stored "v1", the named 400,000 still differs from the stored 800,000.
  // So the engine must start over from byte 0 and finish.
  for (const std::string& etag : {std::string(), std::string("\"v1\"")}) {
    SCOPED_TRACE("416 once, ETag '" + etag + "': started again from 0, then whole");
    primeira_metade();
    ServidorFake s([&](const PedidoHttp& p) {
      if (p.indice == 0) return resposta_416(etag);
      return servir_versao(obj, {"ETag", "\"v1\""}, true, p);
    });
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
    EXPECT_TRUE(teste::ler_arquivo(destino()) == obj);
    // The total reported is the one the full response announced.
    EXPECT_EQ(r.total_anunciado, obj.size());
    ASSERT_EQ(s.pedidos().size(), 2u);
    EXPECT_FALSE(s.pedidos()[1].range());
  }
  {
    SCOPED_TRACE("every resume answered 416 */half: given up after one restart");
    primeira_metade();
    // Every ranged request gets the 416 and every unranged one is cut at half. The engine restarts
    // once, is cut again, meets the 416 again, and the test expects it to give up with the message
    // below.
    ServidorFake s([&](const PedidoHttp& p) {
      if (p.range()) return resposta_416("");
      auto r = servir_versao(obj, {"ETag", "\"v1\""}, true, p);
      r.fechar_apos = metade;
      return r;
    });
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Falhou);
    EXPECT_EQ(r.texto, "Download falhou após 3 tentativas: Resposta de retomada inválida (Content-Range 'bytes */" +
                           std::to_string(metade) + "': o arquivo tem " + std::to_string(obj.size()) + " bytes)");
  }
  {
    SCOPED_TRACE("the right total under another ETag: the object changed");
    primeira_metade();
    // Now the disk holds 800,000 bytes, matching both the stored total and the 416's total. Only
    // the ETag, "v2" against the stored "v1", shows that the object changed.
    teste::gravar_arquivo(destino(), obj);  // the whole size on disk now
    ServidorFake s([&](const PedidoHttp& p) {
      if (p.indice == 0) {
        RespostaHttp r;
        r.status = 416;
        r.cabecalhos = {{"Content-Range", "bytes */" + std::to_string(obj.size())}, {"ETag", "\"v2\""}};
        return r;
      }
      return servir_versao(obj, {"ETag", "\"v2\""}, true, p);
    });
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
    ASSERT_EQ(s.pedidos().size(), 2u);
    EXPECT_FALSE(s.pedidos()[1].range());
  }
}

// Without ETag or Last-Modified the stored total still tells an object of
// another size: the resume starts again from byte 0.
TEST_F(EngineHostil, AResumeWithoutValidatorsChecksTheStoredTotal) {
  // No validators here, and the two objects differ in size: 700,000 against 900,000.
  const std::string a = teste::objeto_zip(700000, 9), b = teste::objeto_zip(900000, 10);
  for (bool total_nomeado : {true, false}) {
    SCOPED_TRACE(total_nomeado ? "bytes 300000-899999/900000" : "bytes 300000-899999/*");
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      ServidorFake s([&](const PedidoHttp& p) {
        auto r = teste::servir_objeto(a, p);
        r.fechar_apos = 300000;
        return r;
      });
      RelogioTeste rel;
      rel.ao_dormir([&](std::chrono::milliseconds) { aplicar_controle("teste", AcaoDownload::Cancelar); });
      ASSERT_EQ(executar_download(job(s.url()), rel).tipo, Tipo::Cancelado);
    }
    ServidorFake s([&](const PedidoHttp& p) {
      auto r = teste::servir_objeto(b, p);
      // The 206's headers are replaced by a Content-Range with an unknown total. Even then the
      // test expects the engine to start over.
      if (!total_nomeado && r.status == 206) r.cabecalhos = {{"Content-Range", "bytes 300000-899999/*"}};
      return r;
    });
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
    EXPECT_TRUE(teste::ler_arquivo(destino()) == b) << "A's start joined to B's end";
    ASSERT_EQ(s.pedidos().size(), 2u);
    // These are the second server's requests: a resume at 300,000 first, then an unranged restart.
    EXPECT_EQ(s.pedidos()[0].range(), "bytes=300000-");
    EXPECT_FALSE(s.pedidos()[1].range());
  }
}

// A job with a ceiling: an endless body stops there and is not retried; an
// announced size above it is refused before any byte is written.
TEST_F(EngineHostil, ACeilingStopsAnEndlessOrOversizedBody) {
  // 4 << 20 is 4,194,304, the number in the expected message.
  const std::uint64_t limite = 4 << 20;
  struct Caso {
    std::string nome;
    std::function<void(RespostaHttp&)> ajuste;
  };
  for (const Caso& c : std::vector<Caso>{
           {"endless, no length", [](RespostaHttp& r) { r.sem_fim = true; r.sem_content_length = true; }},
           {"endless, chunked", [](RespostaHttp& r) { r.sem_fim = true; r.chunked = true; }},
           {"announced above the ceiling", [&](RespostaHttp& r) { r.content_length = limite + 1; }},
       }) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(dir);
    fs::create_directories(dir);
    RelogioTeste rel;
    ServidorFake s([&](const PedidoHttp&) {
      RespostaHttp r;
      r.corpo = teste::objeto_zip(256 * 1024, 3);
      c.ajuste(r);
      return r;
    });
    JobDownload j = job(s.url());
    j.tamanho_maximo = limite;
    auto r = executar_download(j, rel);
    ASSERT_EQ(r.tipo, Tipo::Falhou);
    // One attempt only: a body over the ceiling is not retried.
    EXPECT_EQ(r.texto, "Download falhou após 1 tentativa: Arquivo maior que o limite de 4194304 bytes");
    // No sleeps recorded means no retry wait was taken.
    EXPECT_TRUE(rel.sonos().empty());
    // What passed the ceiling is no file of any use: nothing of it stays.
    EXPECT_FALSE(fs::exists(destino()));
    EXPECT_FALSE(fs::exists(caminho_retomada(destino())));
  }
  {
    // Runs after the loop, whose last case left no destination. A 1,000-byte partial written here
    // must survive a refused oversized answer byte for byte.
    SCOPED_TRACE("a partial file within the ceiling stays for a resume");
    teste::gravar_arquivo(destino(), teste::objeto_zip(1000, 3));
    RelogioTeste rel;
    ServidorFake s([&](const PedidoHttp&) {
      RespostaHttp r;
      r.corpo = teste::objeto_zip(1000, 3);
      r.content_length = limite + 1;
      return r;
    });
    JobDownload j = job(s.url());
    j.tamanho_maximo = limite;
    auto r = executar_download(j, rel);
    EXPECT_EQ(r.texto, "Download falhou após 1 tentativa: Arquivo maior que o limite de 4194304 bytes");
    EXPECT_EQ(teste::ler_arquivo(destino()), teste::objeto_zip(1000, 3));
  }
}

// Response heads that never end cannot heal: one attempt, no waits.
TEST_F(EngineHostil, OversizedResponseHeadersFailAtOnce) {
  struct Caso {
    std::string nome;
    std::vector<std::pair<std::string, std::string>> cabecalhos;
  };
  // About 200 KB of header data either way: 200 lines of 1,000 bytes, or one line of 200,000
  // bytes.
  std::vector<std::pair<std::string, std::string>> muitos;
  for (int i = 0; i < 200; ++i) muitos.push_back({"X-Enche-" + std::to_string(i), std::string(1000, 'a')});
  for (const Caso& c : std::vector<Caso>{{"many lines", muitos}, {"one huge line", {{"X-Enche", std::string(200000, 'a')}}}}) {
    SCOPED_TRACE(c.nome);
    RelogioTeste rel;
    ServidorFake s([&](const PedidoHttp& p) {
      auto r = teste::servir_objeto(teste::objeto_zip(1000), p);
      r.cabecalhos = c.cabecalhos;
      return r;
    });
    auto r = executar_download(job(s.url()), rel);
    ASSERT_EQ(r.tipo, Tipo::Falhou);
    // rfind with position 0 checks that the text starts with the prefix.
    EXPECT_EQ(r.texto.rfind("Download falhou após 1 tentativa: ", 0), 0u) << r.texto;
    EXPECT_EQ(s.pedidos().size(), 1u);
    EXPECT_TRUE(rel.sonos().empty());
  }
}

TEST_F(EngineHostil, ARangeBodyEndingBeforeItsAnnouncedEndIsResumed) {
  const std::string obj = teste::objeto_zip(600000, 5);
  fs::create_directories(dir);
  teste::gravar_arquivo(destino(), obj.substr(0, 1000));
  struct Caso {
    std::string nome;
    std::size_t entrega;  // bytes the first answer sends
    std::string content_range;
  };
  // Both first answers are chunked 206 responses starting at byte 1000. The first stops at
  // 201,000, short of its announced end of 599,999. The second sends its whole announced range,
  // 1000 through 100,999, which ends before the 600,000-byte object does.
  for (auto& c : std::vector<Caso>{
           // chunked, cleanly closed, short of the announced end
           {"short of its end", 200000, "bytes 1000-599999/600000"},
           // the whole announced range, but the range stops before the object's end
           {"a partial range", 100000, "bytes 1000-100999/600000"}}) {
    SCOPED_TRACE(c.nome);
    teste::gravar_arquivo(destino(), obj.substr(0, 1000));
    ServidorFake s([&](const PedidoHttp& p) {
      if (p.indice == 0) {
        RespostaHttp r;
        r.status = 206;
        r.chunked = true;
        r.corpo = obj.substr(1000, c.entrega);
        r.cabecalhos.push_back({"Content-Range", c.content_range});
        return r;
      }
      return teste::servir_objeto(obj, p);
    });
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
    EXPECT_TRUE(teste::ler_arquivo(destino()) == obj);
    ASSERT_EQ(s.pedidos().size(), 2u);
    // The resume begins exactly where the first answer's bytes stopped: 201,000 or 101,000.
    EXPECT_EQ(s.pedidos()[1].range(), "bytes=" + std::to_string(1000 + c.entrega) + "-");
  }
}

// The destination is a symlink to a file outside it, tried with that file both non-empty and
// empty. The download must fail at file creation, leaving the target's bytes and the link itself
// as they were.
TEST_F(EngineHostil, ADestinationThatIsALinkIsRefusedAndTheTargetUntouched) {
  const std::string obj = teste::objeto_zip(200000, 6);
  ServidorFake s([&](const PedidoHttp& p) { return teste::servir_objeto(obj, p); });
  for (std::string fora_conteudo : {std::string("segredo do jogador"), std::string()}) {
    SCOPED_TRACE(fora_conteudo.empty() ? "empty target" : "target with bytes");
    fs::remove_all(dir);
    fs::create_directories(dir);
    teste::gravar_arquivo(dir / "fora.txt", fora_conteudo);
    fs::create_symlink(dir / "fora.txt", destino());
    auto r = executar_download(job(s.url()), relogio);
    ASSERT_EQ(r.tipo, Tipo::Falhou);
    EXPECT_EQ(r.texto.rfind("Download falhou após 1 tentativa: Erro ao criar arquivo: ", 0), 0u) << r.texto;
    EXPECT_EQ(teste::ler_arquivo(dir / "fora.txt"), fora_conteudo);
    EXPECT_TRUE(fs::is_symlink(destino()));
  }
}

// One byte every 5 s (virtual time) never trips the 60 s silence timer; the
// speed floor does, and the next attempt resumes with a range.
TEST_F(EngineHostil, AServerThatDripsBytesTimesOutAndIsResumed) {
  // A 400-byte object. The first answer sends one byte per chunk with a 1 ms real pause. Once past
  // 100 bytes, each chunk also advances the virtual clock by 5 s.
  const std::string obj = teste::objeto_zip(400, 7);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    if (p.indice == 0) {
      r.pedaco = 1;
      r.atraso_pedaco = 1ms;
      r.apos_pedaco = [&](std::size_t enviado) {
        if (enviado > 100) relogio.avancar(5s);
      };
    }
    return r;
  });
  auto r = executar_download(job(s.url()), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  EXPECT_TRUE(teste::ler_arquivo(destino()) == obj);
  auto pedidos = s.pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  ASSERT_TRUE(pedidos[1].range());
  // substr(6) skips "bytes=" to read the resume offset, expected between 101 and 199.
  auto inicio = std::stoull(pedidos[1].range()->substr(6));
  EXPECT_GT(inicio, 100u);
  EXPECT_LT(inicio, 200u);
  auto ev = app.eventos();
  bool retentou = false;
  // The engine must have emitted at least one progress event whose state is "retentando".
  for (auto& e : ev) retentou = retentou || e.payload["estado"] == "retentando";
  EXPECT_TRUE(retentou);
}

TEST_F(EngineHostil, PermanentErrorsFailAtOnce) {
  struct Caso {
    std::string nome;
    int status;
    std::string texto;
  };
  // 404, 403, and a 416 to a request that carried no range, since no file is on disk, all fail at
  // the first attempt.
  for (auto& c : std::vector<Caso>{{"404", 404, "Servidor retornou status 404"},
                                   {"403", 403, "Servidor retornou status 403"},
                                   {"416 without a range", 416, "Servidor retornou status 416"}}) {
    SCOPED_TRACE(c.nome);
    FakeAppHandle local;
    RelogioTeste rel;
    ServidorFake s([&](const PedidoHttp&) {
      RespostaHttp r;
      r.status = c.status;
      r.corpo = "não";
      return r;
    });
    JobDownload j = job(s.url());
    // A separate app handle, so the check below sees only this job's events: none at all.
    j.app = &local;
    auto r = executar_download(j, rel);
    ASSERT_EQ(r.tipo, Tipo::Falhou);
    EXPECT_EQ(r.texto, "Download falhou após 1 tentativa: " + c.texto);
    EXPECT_EQ(s.pedidos().size(), 1u);
    EXPECT_TRUE(rel.sonos().empty());
    EXPECT_TRUE(local.eventos().empty());
  }
  {
    SCOPED_TRACE("the destination's folder cannot be created");
    // A regular file stands where the destination's parent folder would have to be created.
    teste::gravar_arquivo(dir / "arquivo", "x");
    ServidorFake s([&](const PedidoHttp& p) { return teste::servir_objeto(teste::objeto_zip(1000), p); });
    JobDownload j = job(s.url());
    j.destino = dir / "arquivo" / "cliente.zip";
    RelogioTeste rel;
    auto r = executar_download(j, rel);
    ASSERT_EQ(r.tipo, Tipo::Falhou);
    EXPECT_EQ(r.texto.rfind("Download falhou após 1 tentativa: Erro ao criar pasta: ", 0), 0u) << r.texto;
    EXPECT_TRUE(rel.sonos().empty());
  }
}

// A TLS server whose certificate no authority signed.
TEST_F(EngineHostil, ARefusedCertificateFailsAtOnce) {
  if (std::system("command -v openssl > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
  fs::path cert = dir / "cert.pem", chave = dir / "chave.pem";
  std::string gerar = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                      chave.string() + "' -out '" + cert.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(gerar.c_str()), 0);
  int porta = 0;
  {
    // Binding to port 0 makes the kernel pick a free loopback port, which is read back and
    // released for openssl to take.
    int f = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(f, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t l = sizeof a;
    ::getsockname(f, reinterpret_cast<sockaddr*>(&a), &l);
    porta = ntohs(a.sin_port);
    ::close(f);
  }
  pid_t servidor = ::fork();
  ASSERT_GE(servidor, 0);
  // The child becomes openssl s_server. If exec fails, _exit leaves without running the test
  // framework's exit handlers in the child.
  if (servidor == 0) {
    std::string aceitar = "127.0.0.1:" + std::to_string(porta);
    ::execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", aceitar.c_str(), "-cert", cert.c_str(),
             "-key", chave.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until it listens.
  for (int i = 0; i < 100; ++i) {
    // Polls up to 100 times, 50 ms apart, until a connection to the server succeeds.
    int f = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(porta));
    bool ok = ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(f);
    if (ok) break;
    std::this_thread::sleep_for(50ms);
  }
  // The server is killed and reaped right after the download, before any ASSERT could return early
  // and leave it running.
  auto r = executar_download(job("https://127.0.0.1:" + std::to_string(porta) + "/cliente.zip"), relogio);
  ::kill(servidor, SIGKILL);
  ::waitpid(servidor, nullptr, 0);
  ASSERT_EQ(r.tipo, Tipo::Falhou);
  EXPECT_EQ(r.texto.rfind("Download falhou após 1 tentativa: Erro ao iniciar download: ", 0), 0u) << r.texto;
  EXPECT_TRUE(relogio.sonos().empty());
  // The refused handshake must leave no destination file behind.
  EXPECT_FALSE(fs::exists(destino()));
}

}  // namespace
}  // namespace corvanta
