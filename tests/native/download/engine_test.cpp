/*
 * Exercises executar_download end to end, and then the pure helpers it relies on. Each Engine test
 * scripts a ServidorFake's answer per request, runs a JobDownload built by the fixture and checks
 * four things: the result kind, the bytes on disk, the Range header of each recorded request, and
 * the progress events and sleeps recorded by FakeAppHandle and RelogioTeste. Pause, resume and
 * cancel go through aplicar_controle by job id, sent either from the clock's sleep hook or from
 * the test thread while the job runs under std::async. JOBS_DOWNLOAD is the shared registry of
 * running jobs; it is read under its mutex, and tests check that each job leaves it. The last
 * tests call the percentage, speed, retry-wait, throttling, HTML/ZIP sniffing and text-trimming
 * helpers directly.
 */
#include "download/engine.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "client/cliente.hpp"
#include "download/servidor_fake.hpp"
#include "lib/dispatcher.hpp"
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

// Fixture for the engine tests. Each test gets its own folder from pasta_teste, which TearDown
// deletes. The app handle and the clock are members, so the job builder and the event helpers all
// see the same recorded events and sleeps.
class Engine : public ::testing::Test {
 protected:
  void SetUp() override { dir = teste::pasta_teste("engine"); }
  void TearDown() override { fs::remove_all(dir); }

  // Builds a job for server s that writes to destino() and reports under "progresso-download". zip
  // maps to exigir_zip; passing false gives a job whose first bytes are not sniffed. The job
  // points at the fixture's app, so tests that need separate event lists replace j.app afterwards.
  JobDownload job(const ServidorFake& s, bool zip = true, const std::string& id = "teste") {
    JobDownload j;
    j.url = s.url();
    j.destino = destino();
    j.id = id;
    j.evento = "progresso-download";
    j.exigir_zip = zip;
    j.app = &app;
    return j;
  }
  // Lists the "estado" of every recorded event, in emission order, so a whole sequence can be
  // compared at once.
  std::vector<std::string> estados() {
    std::vector<std::string> r;
    for (auto& e : app.eventos()) r.push_back(e.payload["estado"]);
    return r;
  }
  // Keeps only the payloads whose "estado" equals the given state, for counting pause events.
  std::vector<Json> com_estado(const std::string& estado) {
    std::vector<Json> r;
    for (auto& e : app.eventos())
      if (e.payload["estado"] == estado) r.push_back(e.payload);
    return r;
  }
  // Takes the registry's own lock before looking up the id, because a job on another thread may be
  // adding or removing entries at the same time.
  bool registrado(const std::string& id) {
    std::lock_guard<std::mutex> l(JOBS_DOWNLOAD.trava);
    return JOBS_DOWNLOAD.jobs.count(id) > 0;
  }

  fs::path dir;
  // Nested two folders below dir. Tests without a partial file never create these folders, so a
  // Concluido result with the file present shows that the engine created them.
  fs::path destino() const { return dir / "sub" / "pasta" / "cliente.zip"; }
  FakeAppHandle app;
  // Tests move this clock forward from server callbacks, hook its sleeps with ao_dormir and read
  // the recorded waits with sonos().
  RelogioTeste relogio;
};

// A fresh 3 MiB + 17 byte body is served in 64 KiB pieces. The job must make a single request,
// with no Range header and no accept-encoding header, and the file must hash the same as the
// source.
TEST_F(Engine, FreshBodyIsStreamedToANewFileWithEvents) {
  const std::string obj = teste::objeto_zip(3 * 1024 * 1024 + 17);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    r.pedaco = 64 * 1024;
    r.atraso_pedaco = 2ms;
    return r;
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino())), teste::sha256(obj));
  ASSERT_EQ(s.pedidos().size(), 1u);
  EXPECT_FALSE(s.pedidos()[0].range());
  EXPECT_EQ(s.pedidos()[0].cabecalhos.count("accept-encoding"), 0u);

  auto ev = app.eventos();
  ASSERT_GE(ev.size(), 2u);
  for (auto& e : ev) EXPECT_EQ(e.nome, "progresso-download");
  // The first event already knows the full size from the response head but has no speed yet.
  EXPECT_EQ(ev.front().payload["estado"], "baixando");
  EXPECT_EQ(ev.front().payload["velocidade"], 0);
  EXPECT_EQ(ev.front().payload["total"], obj.size());
  // The final event reports every byte, 100 percent and speed 0, compared against literal JSON.
  EXPECT_EQ(ev.back().payload,
            Json::parse(R"({"baixado":)" + std::to_string(obj.size()) + R"(,"estado":"concluido","porcentagem":100,"total":)" +
                        std::to_string(obj.size()) + R"(,"velocidade":0})"));
  // Keys come out sorted.
  EXPECT_EQ(payload_progresso(1, 2, 3, "baixando").dump(),
            R"({"baixado":1,"estado":"baixando","porcentagem":50,"total":2,"velocidade":3})");
  // A finished job removes its own registry entry.
  EXPECT_FALSE(registrado("teste"));
}

TEST_F(Engine, SpeedEventsWhileBytesArriveAreSpacedAndCarryASpeed) {
  // 40 pieces of 50,000 bytes, the clock moving 150 ms after each: a speed
  // event needs more than 400 ms, so at most one per three pieces.
  const std::string obj = teste::objeto_zip(40 * 50000);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    r.pedaco = 50000;
    r.atraso_pedaco = 4ms;
    r.apos_pedaco = [&](std::size_t) { relogio.avancar(150ms); };
    return r;
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  auto ev = app.eventos();
  ASSERT_GE(ev.size(), 3u);
  EXPECT_EQ(ev.front().payload["velocidade"], 0);
  // Every event between the first and the last is a speed update while bytes arrive.
  std::vector<FakeAppHandle::Evento> velocidades(ev.begin() + 1, ev.end() - 1);
  EXPECT_GE(velocidades.size(), 2u);
  // 40 pieces with at most one speed event per three pieces allows 40/3 + 1 = 14 events.
  EXPECT_LE(velocidades.size(), 40u / 3 + 1);
  std::uint64_t antes = 0;
  for (auto& e : velocidades) {
    auto& p = e.payload;
    EXPECT_EQ(p["estado"], "baixando");
    EXPECT_GT(p["velocidade"].get<std::uint64_t>(), 0u);
    EXPECT_GT(p["baixado"].get<std::uint64_t>(), antes);
    antes = p["baixado"];
    // Integer percentage, e.g. 600,000 of 2,000,000 bytes gives 30.
    EXPECT_EQ(p["porcentagem"], antes * 100 / obj.size());
  }
}

// A 1,000-byte prefix already on disk must be resumed with "bytes=1000-" and completed in place.
TEST_F(Engine, ResumesAPartialFileWithARangeRequest) {
  const std::string obj = teste::objeto_zip(1500 + 512 * 1024);
  fs::create_directories(destino().parent_path());
  teste::gravar_arquivo(destino(), obj.substr(0, 1000));
  ServidorFake s([&](const PedidoHttp& p) { return teste::servir_objeto(obj, p); });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino())), teste::sha256(obj));
  ASSERT_EQ(s.pedidos().size(), 1u);
  EXPECT_EQ(s.pedidos()[0].range(), "bytes=1000-");
  auto ev = app.eventos();
  EXPECT_EQ(ev.front().payload["estado"], "retomando");
  EXPECT_EQ(ev.front().payload["total"], obj.size());
  // The first "retomando" event counts the bytes on disk plus some of the resumed body, so baixado
  // is already past 1000.
  EXPECT_GT(ev.front().payload["baixado"].get<std::uint64_t>(), 1000u);
  EXPECT_EQ(ev.back().payload["estado"], "concluido");
}

// The file on disk already holds the whole object, so the ranged request gets a 416. The job must
// report Concluido with a single event and must not rewrite the file; the unchanged write time
// proves it.
TEST_F(Engine, CompleteFileAnswered416IsDoneAndUntouched) {
  const std::string obj = teste::objeto_zip(1000);
  fs::create_directories(destino().parent_path());
  teste::gravar_arquivo(destino(), obj);
  auto antes = fs::last_write_time(destino());
  ServidorFake s([&](const PedidoHttp& p) { return teste::servir_objeto(obj, p); });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  auto ev = app.eventos();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].payload, payload_progresso(1000, 1000, 0, "concluido"));
  EXPECT_EQ(ev[0].payload["porcentagem"], 100);
  EXPECT_EQ(fs::last_write_time(destino()), antes);
  EXPECT_EQ(teste::ler_arquivo(destino()), obj);
}

// Every road through drops, retries and odd answers ends with the source's bytes.
TEST_F(Engine, DropsAndResumesEndWithTheSourceBytes) {
  const std::string obj = teste::objeto_zip(2 * 1024 * 1024 + 333, 11);
  const std::string outro = teste::objeto_zip(1024 * 1024 + 5, 12);
  // One scripted scenario: the content the file must end with, an optional prefix placed on disk
  // first, the answer for each request, and the Range expected per request.
  struct Caso {
    std::string nome;
    std::string fonte_final;
    std::string parcial;  // on disk before the job
    std::function<RespostaHttp(const PedidoHttp&)> roteiro;
    std::vector<std::optional<std::string>> ranges;  // expected Range of each request
  };
  std::vector<Caso> casos = {
      {"short body, then resume", obj, "",
       [&](const PedidoHttp& p) {
         auto r = teste::servir_objeto(obj, p);
         // The first answer closes after 700,000 bytes, so the second request resumes exactly
         // there.
         if (p.indice == 0) r.fechar_apos = 700000;
         return r;
       },
       {std::nullopt, "bytes=700000-"}},
      {"connection reset mid-body, then resume", obj, "",
       [&](const PedidoHttp& p) {
         auto r = teste::servir_objeto(obj, p);
         if (p.indice == 0) {
           // The connection is reset partway, in 100,000-byte pieces, so how much got written
           // before the reset varies between runs.
           r.resetar_apos = 500000;
           r.pedaco = 100000;
           r.atraso_pedaco = 5ms;
         }
         return r;
       },
       {std::nullopt, std::nullopt}},  // resume offset depends on what arrived before the reset
      {"errors for the first two requests", obj, "",
       [&](const PedidoHttp& p) {
         // Two 500 answers write nothing, so all three requests start from zero.
         if (p.indice < 2) {
           RespostaHttp r;
           r.status = 500;
           r.corpo = "falha";
           return r;
         }
         return teste::servir_objeto(obj, p);
       },
       {std::nullopt, std::nullopt, std::nullopt}},
      {"range ignored: whole body again", obj, obj.substr(0, 4096),
       [&](const PedidoHttp& p) {
         // The server drops the Range header and sends the whole body with a 200. The job must
         // replace the 4,096-byte prefix rather than append to it, or the hash check below fails.
         PedidoHttp sem = p;
         sem.cabecalhos.erase("range");
         return teste::servir_objeto(obj, sem);
       },
       {"bytes=4096-"}},
      {"206 at the wrong offset: restart from 0", obj, obj.substr(0, 5000),
       [&](const PedidoHttp& p) {
         // A 206 that starts at 4000 when 5000 was asked cannot be appended. The job has to make a
         // second request, and the file must still match obj.
         if (p.indice == 0) {
           RespostaHttp r;
           r.status = 206;
           r.corpo = obj.substr(4000);
           r.cabecalhos.push_back({"Content-Range", "bytes 4000-" + std::to_string(obj.size() - 1) + "/" +
                                                        std::to_string(obj.size())});
           return r;
         }
         return teste::servir_objeto(obj, p);
       },
       {"bytes=5000-", std::nullopt}},
      {"object shrank: 416 with another total restarts", outro, obj.substr(0, 1500000),
       [&](const PedidoHttp& p) { return teste::servir_objeto(outro, p); },
       {"bytes=1500000-", std::nullopt}},
      {"object changed between attempts: 206 total differs", outro, "",
       [&](const PedidoHttp& p) {
         // The first request serves obj and cuts off at 300,000 bytes. Later requests serve the
         // smaller outro, so the resumed 206 reports a different total. A third request is needed,
         // and the file must end as outro.
         if (p.indice == 0) {
           auto r = teste::servir_objeto(obj, p);
           r.fechar_apos = 300000;
           return r;
         }
         return teste::servir_objeto(outro, p);
       },
       {std::nullopt, "bytes=300000-", std::nullopt}},
      {"no Content-Length on the resumed body", obj, "",
       [&](const PedidoHttp& p) {
         auto r = teste::servir_objeto(obj, p);
         // The resumed answer has no Content-Length, yet the job must still complete it.
         if (p.indice == 0) r.fechar_apos = 250000;
         else r.sem_content_length = true;
         return r;
       },
       {std::nullopt, "bytes=250000-"}},
      {"chunked body cut before its last chunk, then resume", obj, "",
       [&](const PedidoHttp& p) {
         auto r = teste::servir_objeto(obj, p);
         // A chunked answer cut after 600,000 bytes of data is treated as a short body and resumed
         // from that offset.
         r.chunked = true;
         if (p.indice == 0) r.fechar_apos = 600000;
         return r;
       },
       {std::nullopt, "bytes=600000-"}},
      {"stall of 60 s without a byte, then resume", obj, "",
       [&](const PedidoHttp& p) {
         auto r = teste::servir_objeto(obj, p);
         if (p.indice == 0) {
           // The first answer stalls after 400,000 bytes while the clock jumps 61 s, beyond the 60
           // s in the case name. The attempt times out and the next request resumes at 400,000.
           r.travar_apos = 400000;
           r.durante_trava = [&] { relogio.avancar(61s); };
         }
         return r;
       },
       {std::nullopt, "bytes=400000-"}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from an empty folder and uses its own event list, so neither files nor
    // events leak from one case to the next.
    fs::remove_all(dir);
    FakeAppHandle local;
    if (!c.parcial.empty()) {
      fs::create_directories(destino().parent_path());
      teste::gravar_arquivo(destino(), c.parcial);
    }
    ServidorFake s(c.roteiro);
    JobDownload j = job(s);
    j.app = &local;
    auto r = executar_download(j, relogio);
    ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
    EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino())), teste::sha256(c.fonte_final));
    auto pedidos = s.pedidos();
    // The number of requests must match exactly, even where a Range is left unchecked.
    ASSERT_EQ(pedidos.size(), c.ranges.size());
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
      // A request's Range is checked only when the case gives one, or for the first request, where
      // nullopt means no Range header. Later nullopt entries mark offsets that vary.
      if (c.ranges[i] || i == 0) {
        EXPECT_EQ(pedidos[i].range(), c.ranges[i]) << "request " << i;
      }
    }
    auto ev = local.eventos();
    EXPECT_EQ(ev.back().payload["estado"], "concluido");
    // The final event's total is the size of the content that actually ended up in the file.
    EXPECT_EQ(ev.back().payload["total"], c.fonte_final.size());
  }
}

// The first answer stops 10 bytes short. The job first reports "concluido" for what arrived, then
// "retentando" with the on-disk size and the full total. It waits one 1,000 ms retry interval and
// asks for the last 10 bytes.
TEST_F(Engine, ShortBodyReportsConcluidoThenRetentandoWithTheSizeOnDisk) {
  const std::string obj = teste::objeto_zip(300000);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    if (p.indice == 0) r.fechar_apos = obj.size() - 10;
    return r;
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  auto ev = app.eventos();
  std::size_t i = 0;
  while (i < ev.size() && ev[i].payload["estado"] != "concluido") ++i;
  ASSERT_LT(i + 1, ev.size());
  EXPECT_EQ(ev[i].payload["baixado"], obj.size() - 10);
  EXPECT_EQ(ev[i + 1].payload, payload_progresso(obj.size() - 10, obj.size(), 0, "retentando"));
  EXPECT_EQ(relogio.sonos(), std::vector<std::chrono::milliseconds>{1000ms});
  EXPECT_EQ(s.pedidos()[1].range(), "bytes=" + std::to_string(obj.size() - 10) + "-");
}

// With no Content-Length, total and percentage stay 0 until the end. The final event then uses the
// bytes received as both baixado and total.
TEST_F(Engine, BodyWithoutLengthHasTotalZeroAndIsAccepted) {
  const std::string obj = teste::objeto_zip(100000);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    r.sem_content_length = true;
    return r;
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  auto ev = app.eventos();
  EXPECT_EQ(ev.front().payload["total"], 0);
  EXPECT_EQ(ev.front().payload["porcentagem"], 0);
  EXPECT_EQ(ev.back().payload, payload_progresso(obj.size(), obj.size(), 0, "concluido"));
  EXPECT_EQ(teste::ler_arquivo(destino()), obj);
}

// Each case fails all 8 attempts. Between attempts the waits double from 1 s and are capped at 30
// s, giving 7 waits and 7 all-zero "retentando" events, and no file is created.
TEST_F(Engine, EightFailedAttemptsWaitOnTheScheduleAndFail) {
  struct Caso {
    std::string nome;
    int status;
    std::string texto;
  };
  for (auto c : std::vector<Caso>{{"503", 503, "Servidor retornou status 503"},
                                  {"429", 429, "Servidor retornou status 429"},
                                  {"408", 408, "Servidor retornou status 408"},
                                  {"empty body", 200, "Resposta vazia do servidor"}}) {
    SCOPED_TRACE(c.nome);
    FakeAppHandle local;
    RelogioTeste rel;
    ServidorFake s([&](const PedidoHttp&) {
      RespostaHttp r;
      r.status = c.status;
      return r;
    });
    JobDownload j = job(s);
    j.app = &local;
    auto r = executar_download(j, rel);
    ASSERT_EQ(r.tipo, Tipo::Falhou);
    EXPECT_EQ(r.texto, "Download falhou após 8 tentativas: " + c.texto);
    EXPECT_EQ(s.pedidos().size(), 8u);
    EXPECT_EQ(rel.sonos(), (std::vector<std::chrono::milliseconds>{1000ms, 2000ms, 4000ms, 8000ms, 16000ms,
                                                                    30000ms, 30000ms}));
    auto ev = local.eventos();
    ASSERT_EQ(ev.size(), 7u);
    for (auto& e : ev) EXPECT_EQ(e.payload, payload_progresso(0, 0, 0, "retentando"));
    EXPECT_FALSE(fs::exists(destino()));
  }
}

// Bodies that do not look like a ZIP end the job at once with NaoZip. There is no retry, no event
// and no file; the text carries a sample of what was received.
TEST_F(Engine, NonZipBodiesAreRefusedWithASampleAndWriteNothing) {
  std::string grande = "<!DOCTYPE html><html><body>" + std::string(600000, 'x') + "</body></html>";
  struct Caso {
    std::string nome;
    std::string corpo;
    std::size_t pedaco;
    // An empty expected sample means the case is checked by size and prefix instead.
    std::string amostra;  // expected sample ("" : checked by size)
    bool cortado = false;  // chunked, cut before its last chunk
  };
  std::vector<Caso> casos = {
      {"HTML page", "<!DOCTYPE html><html>Erro 403</html>", 1 << 20, "<!DOCTYPE html><html>Erro 403</html>"},
      {"one byte P", "P", 1 << 20, "P"},
      {"PK then html within 64 bytes", "PK<html>portal</html>", 1 << 20, "PK<html>portal</html>"},
      {"PK and <HTML split over tiny network pieces", "PK\x03\x04 <HTML><body>captive portal</body></HTML>", 2,
       "PK\x03\x04 <HTML><body>captive portal</body></HTML>"},
      {"invalid UTF-8 is replaced", std::string("ab\xff\xfe", 4), 1 << 20, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"large page sampled past the limit", grande, 100000, ""},
      {"page cut inside the first 64 bytes", "<html><body>Wi-Fi", 1 << 20, "<html><body>Wi-F", true},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(dir);
    FakeAppHandle local;
    ServidorFake s([&](const PedidoHttp&) {
      RespostaHttp r;
      r.corpo = c.corpo;
      r.pedaco = c.pedaco;
      // Two-byte pieces with a delay make the start of the body arrive over several reads, so the
      // sniffing has to join them.
      if (c.pedaco < 10) r.atraso_pedaco = 3ms;
      if (c.cortado) {
        r.chunked = true;
        // The chunked body stops one byte short, so the sample is the body minus its last byte.
        r.fechar_apos = c.corpo.size() - 1;
      }
      return r;
    });
    JobDownload j = job(s);
    j.app = &local;
    auto r = executar_download(j, relogio);
    ASSERT_EQ(r.tipo, Tipo::NaoZip) << r.texto.substr(0, 200);
    if (!c.amostra.empty()) {
      EXPECT_EQ(r.texto, c.amostra);
    } else {
      // The sample goes past LIMITE_AMOSTRA_NAO_ZIP but stops within one 100,000-byte piece of it,
      // and it is always a prefix of the page.
      EXPECT_GT(r.texto.size(), LIMITE_AMOSTRA_NAO_ZIP);
      EXPECT_LE(r.texto.size(), LIMITE_AMOSTRA_NAO_ZIP + 100000);
      EXPECT_EQ(r.texto, grande.substr(0, r.texto.size()));
    }
    EXPECT_TRUE(local.eventos().empty());
    EXPECT_FALSE(fs::exists(destino()));
    EXPECT_EQ(s.pedidos().size(), 1u);
  }
}

// An HTML answer to a resume request is refused, and the partial ZIP already on disk is left byte
// for byte as it was.
TEST_F(Engine, CaptivePortalAnswerToAResumeKeepsThePartialFile) {
  const std::string parcial = teste::objeto_zip(200000);
  fs::create_directories(destino().parent_path());
  teste::gravar_arquivo(destino(), parcial);
  ServidorFake s([&](const PedidoHttp&) {
    RespostaHttp r;
    r.corpo = "<html><head><title>Wi-Fi login</title></head></html>";
    return r;
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::NaoZip);
  EXPECT_EQ(teste::ler_arquivo(destino()), parcial);
}

// Only a body that starts a fresh file is sniffed. Here the "PK" is already on disk, so the
// resumed remainder is appended even though it ends in "<html>".
TEST_F(Engine, ResumedBodyIsNotCheckedAndUpdaterJobsSkipTheCheck) {
  const std::string obj = "PK" + std::string(5000, 'a') + "<html>";
  fs::create_directories(destino().parent_path());
  teste::gravar_arquivo(destino(), obj.substr(0, 2));
  ServidorFake s([&](const PedidoHttp& p) { return teste::servir_objeto(obj, p); });
  ASSERT_EQ(executar_download(job(s), relogio).tipo, Tipo::Concluido);
  EXPECT_EQ(teste::ler_arquivo(destino()), obj);

  fs::remove(destino());
  // With exigir_zip false, a body that is neither ZIP nor HTML-free is still written as is.
  const std::string exe = "MZ<html>not a zip";
  ServidorFake s2([&](const PedidoHttp& p) { return teste::servir_objeto(exe, p); });
  ASSERT_EQ(executar_download(job(s2, false), relogio).tipo, Tipo::Concluido);
  EXPECT_EQ(teste::ler_arquivo(destino()), exe);
}

TEST_F(Engine, PauseHoldsTheBodyUntilResumed) {
  const std::string obj = teste::objeto_zip(2 * 1024 * 1024);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    r.pedaco = 32 * 1024;
    r.atraso_pedaco = 2ms;
    return r;
  });
  std::atomic<int> pausas{0};
  // Counts only the pause-interval sleeps and sends Retomar on the fourth, so the job must stay
  // paused for exactly four polls.
  relogio.ao_dormir([&](std::chrono::milliseconds d) {
    if (d == INTERVALO_PAUSA_DOWNLOAD && ++pausas == 4) aplicar_controle("teste", AcaoDownload::Retomar);
  });
  // Runs the job on another thread so the test thread can pause it while the body is still
  // streaming.
  auto fut = std::async(std::launch::async, [&] { return executar_download(job(s), relogio); });
  while (app.eventos().empty()) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(aplicar_controle("teste", AcaoDownload::Pausar), std::nullopt);
  auto r = fut.get();
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino())), teste::sha256(obj));
  EXPECT_EQ(pausas.load(), 4);
  // Every sleep is 250 ms, so no retry wait happened during the pause.
  for (auto d : relogio.sonos()) EXPECT_EQ(d, 250ms);
  auto pausados = com_estado("pausado");
  // One "pausado" event for each pause poll, all reporting the same byte count.
  ASSERT_EQ(pausados.size(), 4u);
  for (auto& p : pausados) {
    EXPECT_EQ(p["velocidade"], 0);
    EXPECT_EQ(p["baixado"], pausados[0]["baixado"]);  // nothing read while paused
  }
  EXPECT_EQ(estados().back(), "concluido");
}

TEST_F(Engine, PauseDuringTheRequestWaitsForTheFirstChunk) {
  const std::string obj = teste::objeto_zip(600000);
  ServidorFake s([&](const PedidoHttp& p) {
    // The job is registered by now: pause it before any byte of the answer.
    EXPECT_EQ(aplicar_controle("teste", AcaoDownload::Pausar), std::nullopt);
    auto r = teste::servir_objeto(obj, p);
    r.pedaco = 100000;
    r.atraso_pedaco = 2ms;
    return r;
  });
  std::atomic<int> pausas{0};
  // The second sleep resumes the job. Since the pause arrives while the request is in flight, the
  // job reads the first piece before it stops.
  relogio.ao_dormir([&](std::chrono::milliseconds) {
    if (++pausas == 2) aplicar_controle("teste", AcaoDownload::Retomar);
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Concluido) << r.texto;
  auto ev = app.eventos();
  ASSERT_GE(ev.size(), 4u);
  EXPECT_EQ(ev[0].payload["estado"], "baixando");
  EXPECT_EQ(ev[1].payload["estado"], "pausado");
  // The pause takes effect after the first chunk, so the "pausado" event already counts some
  // bytes.
  EXPECT_GT(ev[1].payload["baixado"].get<std::uint64_t>(), 0u);
  EXPECT_EQ(com_estado("pausado").size(), 2u);
  EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino())), teste::sha256(obj));
}

TEST_F(Engine, CancelWhilePausedEndsTheJobAndKeepsThePartialFile) {
  const std::string obj = teste::objeto_zip(2 * 1024 * 1024);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    r.pedaco = 32 * 1024;
    r.atraso_pedaco = 2ms;
    return r;
  });
  std::atomic<int> pausas{0};
  // Cancel is sent on the second pause poll, so the job ends while paused instead of resuming.
  relogio.ao_dormir([&](std::chrono::milliseconds) {
    if (++pausas == 2) aplicar_controle("teste", AcaoDownload::Cancelar);
  });
  auto fut = std::async(std::launch::async, [&] { return executar_download(job(s), relogio); });
  while (app.eventos().empty()) std::this_thread::sleep_for(1ms);
  aplicar_controle("teste", AcaoDownload::Pausar);
  auto r = fut.get();
  EXPECT_EQ(r.tipo, Tipo::Cancelado);
  EXPECT_EQ(pausas.load(), 2);
  // Cancelling keeps the partial file on disk and removes the job from the registry.
  EXPECT_GT(fs::file_size(destino()), 0u);
  EXPECT_NE(estados().back(), "concluido");
  EXPECT_FALSE(registrado("teste"));

  // A later job resumes from the partial file.
  auto tamanho = fs::file_size(destino());
  ServidorFake s2([&](const PedidoHttp& p) { return teste::servir_objeto(obj, p); });
  ASSERT_EQ(executar_download(job(s2), relogio).tipo, Tipo::Concluido);
  // The new job asks for the range starting at the size left by the cancelled one.
  EXPECT_EQ(s2.pedidos()[0].range(), "bytes=" + std::to_string(tamanho) + "-");
  EXPECT_EQ(teste::sha256(teste::ler_arquivo(destino())), teste::sha256(obj));
}

// Uses the real clock: the server hangs either before sending the head or after it, with no body.
// A cancel must still end the job quickly in both cases.
TEST_F(Engine, CancelIsNotBlockedByAStalledServer) {
  for (bool antes_do_cabecalho : {true, false}) {
    SCOPED_TRACE(antes_do_cabecalho ? "no head" : "no chunk");
    ServidorFake s([&](const PedidoHttp&) {
      RespostaHttp r;
      r.corpo = teste::objeto_zip(100000);
      r.travar_antes_cabecalho = antes_do_cabecalho;
      r.travar_apos = 0;
      return r;
    });
    auto fut = std::async(std::launch::async, [&] { return executar_download(job(s), relogio_sistema()); });
    while (s.pedidos().empty()) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(aplicar_controle("teste", AcaoDownload::Cancelar), std::nullopt);
    ASSERT_EQ(fut.wait_for(5s), std::future_status::ready);
    // Well within the 250 ms the job has to notice (checked every 100 ms).
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);
    EXPECT_EQ(fut.get().tipo, Tipo::Cancelado);
  }
}

// Each attempt hangs before the head while the clock jumps 61 s. All 8 attempts fail with the
// start-up timeout text, so only "retentando" events appear and no file is created.
TEST_F(Engine, StallBeforeTheHeadFailsTheAttemptWithTheTimeoutText) {
  ServidorFake s([&](const PedidoHttp&) {
    RespostaHttp r;
    r.travar_antes_cabecalho = true;
    r.durante_trava = [&] { relogio.avancar(61s); };
    return r;
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Falhou);
  EXPECT_EQ(r.texto, "Download falhou após 8 tentativas: Erro ao iniciar download: Timeout was reached");
  EXPECT_EQ(s.pedidos().size(), 8u);
  EXPECT_EQ(estados(), std::vector<std::string>(7, "retentando"));
  EXPECT_FALSE(fs::exists(destino()));
}

// Every attempt delivers 1,000 more bytes and then stalls. The eighth request therefore asks from
// 7,000, and the file ends at 8,000 bytes while the result is Falhou.
TEST_F(Engine, StallMidBodyGivesTheStreamTimeoutTextWhenAllAttemptsStall) {
  const std::string obj = teste::objeto_zip(50000);
  ServidorFake s([&](const PedidoHttp& p) {
    auto r = teste::servir_objeto(obj, p);
    r.travar_apos = 1000;
    r.durante_trava = [&] { relogio.avancar(61s); };
    return r;
  });
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Falhou);
  EXPECT_EQ(r.texto,
            "Download falhou após 8 tentativas: Erro no stream: Timeout was reached \xE2\x80\x94 tempo esgotado na conexão.");
  EXPECT_EQ(s.pedidos()[7].range(), "bytes=7000-");
  EXPECT_EQ(fs::file_size(destino()), 8000u);
}

// The hook cancels during the first retry wait, so the job ends after one request and one 1,000 ms
// sleep.
TEST_F(Engine, CancelDuringTheWaitBetweenAttemptsEndsBeforeTheNextRequest) {
  ServidorFake s([&](const PedidoHttp&) {
    RespostaHttp r;
    r.status = 500;
    return r;
  });
  relogio.ao_dormir([&](std::chrono::milliseconds) { aplicar_controle("teste", AcaoDownload::Cancelar); });
  auto r = executar_download(job(s), relogio);
  EXPECT_EQ(r.tipo, Tipo::Cancelado);
  EXPECT_EQ(s.pedidos().size(), 1u);
  EXPECT_EQ(relogio.sonos(), std::vector<std::chrono::milliseconds>{1000ms});
}

// A plain http address that is not loopback is refused before any request. The text includes the
// address, no event is emitted and no registry entry remains.
TEST_F(Engine, OnlyHttpsOrLoopbackAddressesAreFetched) {
  JobDownload j;
  j.url = "http://example.com/cliente.zip";
  j.destino = destino();
  j.id = "teste";
  j.evento = "progresso-download";
  j.app = &app;
  auto r = executar_download(j, relogio);
  ASSERT_EQ(r.tipo, Tipo::Falhou);
  EXPECT_EQ(r.texto, "Erro ao iniciar download: endereço não permitido (use https): http://example.com/cliente.zip");
  EXPECT_TRUE(app.eventos().empty());
  EXPECT_FALSE(registrado("teste"));
}

// registrar_download hands out one control per id and returns nullptr for a duplicate.
TEST_F(Engine, OneJobPerIdAndEachJobRemovesOnlyItsOwnEntry) {
  auto outro = registrar_download("teste");
  ASSERT_TRUE(outro);
  EXPECT_EQ(registrar_download("teste"), nullptr);
  ServidorFake s([&](const PedidoHttp& p) { return teste::servir_objeto("PKzz", p); });
  // A job whose id is taken fails without contacting the server and leaves the other job's entry
  // in place.
  auto r = executar_download(job(s), relogio);
  ASSERT_EQ(r.tipo, Tipo::Falhou);
  EXPECT_EQ(r.texto, "Já existe um download ativo com id 'teste'");
  EXPECT_TRUE(s.pedidos().empty());
  {
    std::lock_guard<std::mutex> l(JOBS_DOWNLOAD.trava);
    EXPECT_EQ(JOBS_DOWNLOAD.jobs.at("teste"), outro);
  }
  // remover_download removes an entry only when the control it is given is the registered one.
  remover_download("teste", std::make_shared<ControleDownload>());
  EXPECT_TRUE(registrado("teste"));
  remover_download("teste", outro);
  EXPECT_FALSE(registrado("teste"));
}

// Checks the command table's order and kinds, then runs controlar_download through
// despachar_comando. chamar blocks on the recorded channel until the answer arrives.
TEST(ControlarDownload, ChecksTheActionFirstThenTheJob) {
  auto tabela = comandos_download();
  ASSERT_EQ(tabela.size(), 3u);
  EXPECT_EQ(tabela[0].nome, "controlar_download");
  EXPECT_EQ(tabela[0].tipo, TipoComando::Rapido);
  EXPECT_EQ(tabela[1].nome, "baixar_cliente");
  EXPECT_EQ(tabela[1].tipo, TipoComando::Lento);
  EXPECT_EQ(tabela[2].nome, "extrair_cliente");
  EXPECT_EQ(tabela[2].tipo, TipoComando::Lento);

  FakeAppHandle app;
  auto chamar = [&](Json args) {
    auto canal = std::make_shared<teste::CanalGravado>();
    EXPECT_TRUE(despachar_comando(tabela, {"controlar_download", std::move(args), canal}, app));
    return *canal->esperar();
  };
  struct Caso {
    Json args;
    std::string erro;
  };
  for (auto& c : std::vector<Caso>{
           {{{"jobId", "cliente"}, {"acao", "Pausar"}}, "Ação inválida 'Pausar'. Use: pausar, retomar ou cancelar."},
           {{{"jobId", "x"}, {"acao", " pausar"}}, "Ação inválida ' pausar'. Use: pausar, retomar ou cancelar."},
           {{{"jobId", "x"}, {"acao", "pausar"}}, "Nenhum download ativo com id 'x'"},
           {{{"jobId", "x"}}, "invalid args `acao` for command `controlar_download`: command controlar_download missing required key acao"},
       }) {
    auto r = chamar(c.args);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), c.erro);
  }
  // Once "patch" is registered, each action toggles its control's flags and the command answers
  // with JSON null.
  auto c = registrar_download("patch");
  auto r = chamar({{"jobId", "patch"}, {"acao", "pausar"}});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.json(), "null");
  EXPECT_TRUE(c->pausado.load());
  chamar({{"jobId", "patch"}, {"acao", "retomar"}});
  EXPECT_FALSE(c->pausado.load());
  chamar({{"jobId", "patch"}, {"acao", "pausar"}});
  // Cancelling a paused job sets cancelado and clears pausado, so a pause loop stops waiting.
  chamar({{"jobId", "patch"}, {"acao", "cancelar"}});
  EXPECT_TRUE(c->cancelado.load());
  EXPECT_FALSE(c->pausado.load());
  remover_download("patch", c);
}

TEST(RegrasDownload, PercentSpeedAndWaits) {
  // A total of 0 means the size is unknown, so the percentage is 0 rather than a division by zero.
  EXPECT_EQ(calcular_porcentagem(0, 0), 0u);
  EXPECT_EQ(calcular_porcentagem(5, 0), 0u);
  EXPECT_EQ(calcular_porcentagem(999, 1000), 99u);
  // More bytes than the total is held at 100.
  EXPECT_EQ(calcular_porcentagem(2000, 1000), 100u);
  // baixado x 100 overflows 64 bits.
  EXPECT_EQ(calcular_porcentagem(UINT64_MAX / 3, UINT64_MAX), 33u);
  EXPECT_EQ(calcular_porcentagem(UINT64_MAX, UINT64_MAX), 100u);

  // 4,000,000 bytes over 10.5 s is 380,952.38 bytes per second, rounded to 380,952.
  EXPECT_EQ(calcular_velocidade(4000000, 10500ms), 380952u);
  EXPECT_EQ(calcular_velocidade(3, 2s), 2u);  // 1.5 rounds away from zero
  EXPECT_EQ(calcular_velocidade(5, 2s), 3u);
  // A zero duration gives 0 instead of dividing by zero, and a huge rate saturates at UINT64_MAX.
  EXPECT_EQ(calcular_velocidade(1000, 0ns), 0u);
  EXPECT_EQ(calcular_velocidade(UINT64_MAX, 1ns), UINT64_MAX);

  std::vector<long> esperas;
  // The wait after attempt n doubles from 1,000 ms and is capped at 30,000 ms from the sixth
  // attempt.
  for (int n = 1; n <= 7; ++n) esperas.push_back(espera_apos_tentativa(n).count());
  EXPECT_EQ(esperas, (std::vector<long>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
}

TEST(RegrasDownload, SpeedEventsAreThrottledTo400ms) {
  using T = std::chrono::steady_clock::time_point;
  T t0{};
  MedidorVelocidade m;
  // Sets 1,000 bytes at t0 as the baseline for the first speed measurement.
  m.iniciar(1000, t0);
  EXPECT_EQ(m.apos_pedaco(5000, t0 + 100ms), std::nullopt);
  EXPECT_EQ(m.apos_pedaco(9000, t0 + 400ms), std::nullopt);  // not more than 400 ms yet
  EXPECT_EQ(m.apos_pedaco(9000, t0 + 400ms + 1ns), std::optional<std::uint64_t>(20000));  // 8,000 bytes over 0.400000001 s
  // Only 300 ms have passed since the event at 400 ms + 1 ns, so nothing is emitted yet.
  EXPECT_EQ(m.apos_pedaco(9500, t0 + 700ms), std::nullopt);
  // A 10 s pause inside the span counts in the elapsed time.
  EXPECT_EQ(m.apos_pedaco(4009000, t0 + 400ms + 1ns + 10500ms), std::optional<std::uint64_t>(380952));
}

// HTML detection looks only at the first 64 bytes. With 59 spaces, "<html" fits inside that
// window; with 60, only "<htm" does.
TEST(RegrasDownload, HtmlZipAndTexts) {
  EXPECT_TRUE(parece_html("<!DOCTYPE html>"));
  EXPECT_TRUE(parece_html("   <HtMl lang=pt>"));
  EXPECT_FALSE(parece_html(std::string(60, ' ') + "<html>"));  // past the 64-byte window
  EXPECT_TRUE(parece_html(std::string(59, ' ') + "<html>"));
  EXPECT_FALSE(parece_html("PK\x03\x04"));
  // A ZIP needs an uppercase "PK" start, and HTML right after it still disqualifies the body.
  EXPECT_TRUE(parece_zip("PK"));
  EXPECT_FALSE(parece_zip("P"));
  EXPECT_FALSE(parece_zip("pk"));
  EXPECT_FALSE(parece_zip("PK<!doctype html>"));

  const std::string tr = " \xE2\x80\x94 ";
  // Three network codes get a Portuguese explanation appended after a separator. Other codes, such
  // as 35, return the message unchanged.
  EXPECT_EQ(descrever_erro_rede(56, "Recv failure"),
            "Recv failure" + tr + "conexão interrompida (rede/timeout). O launcher vai tentar retomar automaticamente.");
  EXPECT_EQ(descrever_erro_rede(28, "Timeout"), "Timeout" + tr + "tempo esgotado na conexão.");
  EXPECT_EQ(descrever_erro_rede(7, "Failed to connect"), "Failed to connect" + tr + "falha ao conectar no servidor.");
  EXPECT_EQ(descrever_erro_rede(35, "SSL error"), "SSL error");

  // Whole characters, at most the limit.
  std::string s1999(1999, 'a');
  // 1,999 bytes plus a two-byte character would make 2,001, so the character is dropped rather
  // than split.
  EXPECT_EQ(cortar_utf8(s1999 + "\xC3\xA9", 2000), s1999);
  EXPECT_EQ(cortar_utf8(std::string(2000, 'b'), 2000), std::string(2000, 'b'));
  // 1,998 bytes plus a three-byte character would exceed 2,000, so it is dropped whole.
  EXPECT_EQ(cortar_utf8(std::string(1998, 'c') + "\xE2\x80\x94", 2000), std::string(1998, 'c'));
  EXPECT_EQ(cortar_utf8("\xC3\xA9", 1), "");

  // Valid UTF-8 passes through unchanged.
  EXPECT_EQ(utf8_com_substituicao("ok \xC3\xA9"), "ok \xC3\xA9");
  EXPECT_EQ(utf8_com_substituicao("\xE2\x80"), "\xEF\xBF\xBD");         // truncated sequence: one replacement
  EXPECT_EQ(utf8_com_substituicao("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong: each byte
}

}  // namespace
}  // namespace corvanta
