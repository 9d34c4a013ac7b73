// Updater mode: its two commands, the checks before anything is replaced,
// the replacement against a fake storage, the removal loop and a process
// killed in the middle of the swap.
#include <gtest/gtest.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "download/servidor_fake.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"
#include "support/sem_privilegios.hpp"
#include "update/atualizacao.hpp"
#include "update/modo_updater.hpp"
#include "app_config/app_config.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using teste::PastaTemporaria;

// A whole program for this platform as far as the check can tell, `n`
// bytes: the running test program's ELF identity and machine, one program
// header whose PT_LOAD segment covers the file up to the section-header
// table, and that table (two entries) at the very end.
std::string elf_desta_plataforma(std::size_t n = 200000, unsigned semente = 11) {
  std::string s = teste::objeto_zip(n, semente);
  ElfW(Ehdr) h{};
  std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&h), sizeof h);
  h.e_type = ET_DYN;
  h.e_phoff = sizeof h;
  h.e_phentsize = sizeof(ElfW(Phdr));
  h.e_phnum = 1;
  h.e_shentsize = sizeof(ElfW(Shdr));
  h.e_shnum = 2;
  h.e_shoff = n - 2 * sizeof(ElfW(Shdr));
  h.e_shstrndx = 0;
  ElfW(Phdr) ph{};
  ph.p_type = PT_LOAD;
  ph.p_offset = 0;
  ph.p_filesz = h.e_shoff;
  ph.p_memsz = h.e_shoff;
  s.replace(0, sizeof h, reinterpret_cast<const char*>(&h), sizeof h);
  s.replace(sizeof h, sizeof ph, reinterpret_cast<const char*>(&ph), sizeof ph);
  return s;
}

// ---- the arguments file ----------------------------------------------------------

TEST(LerArgsUpdater, AnyJsonValueOrTheStageText) {
  PastaTemporaria p;
  struct Caso {
    std::string conteudo;
    std::string esperado;  // the answer's JSON, or the start of the error text
    bool ok;
  };
  const std::vector<Caso> casos = {
      {R"({"versao_alvo":"1","url":"u","exe_original":"/a","extra":[1,{"z":0,"a":1}]})",
       R"({"versao_alvo":"1","url":"u","exe_original":"/a","extra":[1,{"z":0,"a":1}]})", true},
      {"[1,2]", "[1,2]", true},
      {"", "Erro ao parsear args do updater: parse error at line 1, column 1", false},
      {"{\"url\":", "Erro ao parsear args do updater: parse error at line 1, column 8", false},
      {std::string("{\"url\":\"\xff\"}"), "Erro ao ler args do updater: stream did not contain valid UTF-8", false},
  };
  for (const auto& c : casos) {
    teste::gravar_arquivo(p / "args.json", c.conteudo);
    Resposta r = ler_args_updater((p / "args.json").string());
    ASSERT_EQ(r.ok(), c.ok) << c.conteudo;
    if (c.ok) EXPECT_EQ(r.json(), c.esperado);
    else EXPECT_EQ(r.erro().rfind(c.esperado, 0), 0u) << r.erro();
  }
  EXPECT_EQ(ler_args_updater((p / "nao-existe.json").string()).erro(),
            "Erro ao ler args do updater: No such file or directory");
}

// ---- the dispatcher and the setup hook ----------------------------------------------

TEST(DespacharComandoUpdater, OnlyItsTwoCommands) {
  PastaTemporaria p;
  teste::gravar_arquivo(p / "args.json", R"({"url":"u"})");
  definir_caminho_args_updater((p / "args.json").string());
  teste::FakeAppHandle app;
  for (const char* nome : {"verificar_atualizacao", "iniciar_updater", "listar_exes", "ler_args", ""}) {
    EXPECT_FALSE(despachar_comando_updater(ChamadaComando{nome, Json::object(), std::make_shared<teste::CanalGravado>()},
                                           app))
        << nome;
  }
  auto canal = std::make_shared<teste::CanalGravado>();
  ASSERT_TRUE(despachar_comando_updater(ChamadaComando{"ler_args_updater", Json::object(), canal}, app));
  EXPECT_EQ(canal->esperar()->json(), R"({"url":"u"})");
  // A missing argument is refused before anything runs.
  canal = std::make_shared<teste::CanalGravado>();
  ASSERT_TRUE(despachar_comando_updater(ChamadaComando{"baixar_e_substituir", Json{{"url", "u"}}, canal}, app));
  auto r = canal->esperar();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->erro().rfind("invalid args `exeOriginal` for command `baixar_e_substituir`", 0), 0u) << r->erro();
}

// ---- the replacement ------------------------------------------------------------------

class Substituicao : public ::testing::Test {
 protected:
  PastaTemporaria pasta;
  fs::path temp = pasta / "tmp";
  fs::path instalacao = pasta / "instalado";
  fs::path exe = instalacao / "corvanta-launcher";
  fs::path args = temp / "corvanta-updater-args.json";
  std::string antigo = "\x7f" "ELF o launcher antigo";
  std::string novo = elf_desta_plataforma();
  std::string servido = novo;
  bool sem_tamanho = false;  // the body goes chunked, with no Content-Length
  std::string manifesto;     // when set, served at the launcher manifest's path
  teste::ServidorFake servidor{[this](const teste::PedidoHttp& p) {
    if (!manifesto.empty() && p.caminho.rfind(std::string(CAMINHO_MANIFESTO_LAUNCHER) + "?", 0) == 0) {
      teste::RespostaHttp m;
      m.corpo = manifesto;
      return m;
    }
    auto r = teste::servir_objeto(servido, p);
    r.chunked = sem_tamanho;
    return r;
  }};
  std::string url = servidor.url("/corvanta/launcher/corvanta-launcher-0.4.0");
  teste::FakeAppHandle app;
  teste::RelogioTeste relogio;
  std::vector<milliseconds> pausas;
  std::vector<fs::path> iniciados;
  int renomeacoes = 0;
  int falhas_renomear = 0;  // tries that fail before the rename succeeds
  bool saida_ok = true;
  int saidas = 0;
  std::vector<fs::path> testados;        // files given to the trial start
  std::string versao_respondida = "0.4.0";
  AmbienteSubstituicao amb;

  void SetUp() override {
    fs::create_directories(temp);
    fs::create_directories(instalacao);
    teste::gravar_arquivo(exe, antigo);
    fs::permissions(exe, fs::perms(0755));
    teste::gravar_arquivo(temp / "corvanta-updater", "copia do updater");
    escrever_args(exe.string(), url);
    amb.pasta_temp = [this] { return temp; };
    amb.storage = servidor.url("");
    amb.baixar = [this](JobDownload j) { return executar_download(std::move(j), relogio); };
    amb.dormir = [this](milliseconds d) { pausas.push_back(d); };
    amb.renomear = [this](const fs::path& de, const fs::path& para) {
      ++renomeacoes;
      if (falhas_renomear > 0) {
        --falhas_renomear;
        return EBUSY;
      }
      return ::rename(de.c_str(), para.c_str()) == 0 ? 0 : errno;
    };
    amb.iniciar = [this](const fs::path& p) {
      iniciados.push_back(p);
      ProcessoIniciado r;
      r.pid = 1;
      return r;
    };
    amb.iniciar_saida = [this] {
      ++saidas;
      return saida_ok;
    };
    // The fake programs served here cannot run: the trial start answers
    // for them (the real one is tested with the real launcher below).
    amb.versao_relatada = [this](const fs::path& p) {
      testados.push_back(p);
      return std::optional<std::string>(versao_respondida);
    };
  }

  void escrever_args(const std::string& exe_original, const std::string& u, const std::string& versao = "0.4.0") {
    teste::gravar_arquivo(args, texto_args_updater(exe_original, u, versao));
  }

  Resposta substituir(const std::string& u, const std::string& e) {
    return baixar_e_substituir(u, e, args.string(), app, amb);
  }
  Resposta substituir() { return substituir(url, exe.string()); }

  // The old launcher back in place, the updater's copy in the temporary
  // folder, nothing started yet.
  void recomecar() {
    teste::gravar_arquivo(exe, antigo);
    teste::gravar_arquivo(temp / "corvanta-updater", "copia do updater");
    iniciados.clear();
    saidas = 0;
  }

  // After a finished download, success or failure: the temporary folder
  // holds the arguments file alone (no download, no resume state, no copy).
  void esperar_temp_limpo() {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(temp)) nomes.push_back(e.path().filename().string());
    EXPECT_EQ(nomes, std::vector<std::string>{"corvanta-updater-args.json"});
  }

  // Either `instalado` at the launcher's path, or the old one untouched with
  // the text of an invalid update.
  void esperar_instalado_ou_recusado(const Resposta& r, const std::optional<std::string>& instalado) {
    if (instalado) {
      EXPECT_TRUE(r.ok()) << r.erro();
      EXPECT_TRUE(teste::ler_arquivo(exe) == *instalado);
    } else {
      EXPECT_EQ(r.erro(), "Arquivo de atualização inválido.");
      esperar_antigo_intacto();
    }
    esperar_temp_limpo();
  }

  void esperar_antigo_intacto() {
    EXPECT_TRUE(teste::ler_arquivo(exe) == antigo) << "the old launcher is not in place";
    EXPECT_TRUE(iniciados.empty());
    EXPECT_EQ(saidas, 0);
    for (const auto& e : fs::directory_iterator(instalacao))
      EXPECT_EQ(e.path(), exe) << "left beside the launcher: " << e.path();
  }
};

TEST_F(Substituicao, DownloadsChecksSwapsStartsTheNewLauncherAndCleansUp) {
  Resposta r = substituir();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.json(), "null");
  EXPECT_EQ(teste::ler_arquivo(exe), novo);
  struct stat st {};
  ASSERT_EQ(::stat(exe.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  // The 2 s pause before the first try, none after it: the rename worked at once.
  EXPECT_EQ(pausas, (std::vector<milliseconds>{milliseconds(2000)}));
  EXPECT_EQ(renomeacoes, 1);
  esperar_temp_limpo();  // the arguments file is never removed
  EXPECT_EQ(iniciados, (std::vector<fs::path>{exe}));
  EXPECT_EQ(saidas, 1);
  for (const auto& e : fs::directory_iterator(instalacao)) EXPECT_EQ(e.path(), exe);
  // The trial start ran the very copy that then took the old one's place.
  ASSERT_EQ(testados.size(), 1u);
  EXPECT_EQ(testados[0].parent_path(), instalacao);
  EXPECT_TRUE(pid_de_sobra_troca(testados[0].filename().string(), exe.filename().string()));
  auto eventos = app.eventos();
  ASSERT_FALSE(eventos.empty());
  for (const auto& e : eventos) EXPECT_EQ(e.nome, "progresso-atualizacao");
  EXPECT_EQ(eventos.back().payload["estado"], "concluido");
}

TEST_F(Substituicao, ALeftoverDownloadIsDiscardedNotResumed) {
  // The start of another build left by an earlier attempt.
  teste::gravar_arquivo(temp / "corvanta-launcher-update", elf_desta_plataforma(50000).substr(0, 40000));
  ASSERT_TRUE(substituir().ok());
  EXPECT_EQ(teste::ler_arquivo(exe), novo);
  auto pedidos = servidor.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_FALSE(pedidos[0].range());
}

TEST_F(Substituicao, ADownloadThatIsNoProgramForThisPlatformReplacesNothing) {
  std::string outra_maquina = novo;
  outra_maquina[18] = static_cast<char>(0xB7);  // e_machine: AArch64 (x86-64 is 0x3E)
  outra_maquina[19] = 0;
  std::string classe32 = novo;
  classe32[4] = 1;
  for (const std::string& corpo : {std::string("MZ\x90\0\3\0\0\0windows", 16), std::string("<html>erro</html>"),
                                   std::string("\x7f" "EL"), outra_maquina, classe32}) {
    recomecar();
    servido = corpo;
    esperar_instalado_ou_recusado(substituir(), std::nullopt);
  }
  EXPECT_TRUE(pausas.empty());  // refused before the wait
}

TEST_F(Substituicao, ANewLauncherThatDoesNotAnswerWithThePublishedVersionReplacesNothing) {
  struct Caso {
    std::optional<std::string> resposta;  // what the trial start reports
    std::string versao_alvo;              // what the manifest published (clean: see below for the rest)
    bool instalado;
  };
  for (const Caso& c : std::vector<Caso>{{std::nullopt, "0.4.0", false},
                                         {"0.3.18", "0.4.0", false},
                                         {"", "0.4.0", false},
                                         // A clean line of the published version, however either is spelled.
                                         {"not-a-launcher.0.4.0", "0.4.0", false},
                                         {"0.4.0 beta", "0.4.0", false},
                                         {"0.4.0.1", "0.4.0", false},
                                         {"0.4.0.0", "0.4.0", true},
                                         {"0.4", "0.4.0", true},
                                         {"0.4.0", "0.4", true},
                                         {"v0.4.0", "0.4.0", true},
                                         {"0.4.0", "v0.4.0", true},
                                         {"0.4.0", "0.4.0", true}}) {
    SCOPED_TRACE(c.resposta.value_or("(none)") + " for " + c.versao_alvo);
    recomecar();
    escrever_args(exe.string(), url, c.versao_alvo);
    amb.versao_relatada = [&](const fs::path&) { return c.resposta; };
    esperar_instalado_ou_recusado(substituir(), c.instalado ? std::optional<std::string>(novo) : std::nullopt);
  }
}

// What the trial start approved is what is renamed: a program that swaps
// another file in for its own, rewrites it or opens it to everyone before
// it answers gets nothing installed.
TEST_F(Substituicao, TheFileInstalledIsTheFileThatAnswered) {
  const std::string intruso = elf_desta_plataforma(200000, 99);
  struct Caso {
    std::string nome;
    std::function<void(const fs::path&)> durante;  // what the "program" does to its own file
    bool instalado;
  };
  for (const Caso& c : std::vector<Caso>{
           {"another program renamed over it",
            [&](const fs::path& f) {
              teste::gravar_arquivo(pasta / "intruso", intruso);
              fs::rename(pasta / "intruso", f);
            },
            false},
           {"its bytes rewritten in place",
            [&](const fs::path& f) {
              std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
              s.seekp(1000);
              s.write("X", 1);
            },
            false},
           {"its mode opened to everyone", [](const fs::path& f) { fs::permissions(f, fs::perms(0777)); }, false},
           {"nothing", [](const fs::path&) {}, true},
       }) {
    SCOPED_TRACE(c.nome);
    recomecar();
    amb.versao_relatada = [&](const fs::path& f) {
      c.durante(f);
      return std::optional<std::string>("0.4.0");
    };
    esperar_instalado_ou_recusado(substituir(), c.instalado ? std::optional<std::string>(novo) : std::nullopt);
  }
}

// A storage or proxy that sends the launcher chunked, or closes the
// connection to end it, announces no length: the whole file is installed,
// and the checks of its structure and the trial start refuse a cut one.
TEST_F(Substituicao, AWholeLauncherWithoutAnnouncedLengthIsInstalled) {
  sem_tamanho = true;
  esperar_instalado_ou_recusado(substituir(), novo);
  EXPECT_EQ(pausas, (std::vector<milliseconds>{milliseconds(2000)}));

  teste::ServidorFake fecha{[this](const teste::PedidoHttp&) {
    teste::RespostaHttp r;
    r.corpo = novo;
    r.sem_content_length = true;
    return r;
  }};
  amb.storage = fecha.url("");
  const std::string u = fecha.url("/corvanta/launcher/corvanta-launcher-0.4.0");
  escrever_args(exe.string(), u);
  recomecar();
  esperar_instalado_ou_recusado(substituir(u, exe.string()), novo);
}

#ifdef CORVANTA_PROGRAMA_VERSAO_TESTE
// The same through the real trial start, with a real program that does
// what a hostile build would (tests/native/update/programas).
TEST_F(Substituicao, TheRealTrialStartOfAHostileProgramInstallsNothing) {
  amb.versao_relatada = versao_relatada_por;
  const std::string programa = teste::ler_arquivo(CORVANTA_PROGRAMA_VERSAO_TESTE);
  const std::string intruso = elf_desta_plataforma(200000, 98);
  struct Caso {
    std::string nome;
    std::string resposta;  // what it prints; empty: "0.4.0"
    bool troca_o_proprio_arquivo, sem_tamanho, instalado;
  };
  for (const Caso& c : std::vector<Caso>{
           {"renames another program over its own file, then answers", "", true, false, false},
           {"answers a line that only ends with the version", "not-a-launcher.0.4.0\n", false, false, false},
           {"answers a longer version", "0.4.0.1\n", false, false, false},
           {"answers the version", "", false, false, true},
           {"answers the version, sent without a length", "", false, true, true},
       }) {
    SCOPED_TRACE(c.nome);
    recomecar();
    servido = programa;
    sem_tamanho = c.sem_tamanho;
    fs::remove(pasta / "resposta");
    fs::remove(pasta / "intruso");
    if (!c.resposta.empty()) teste::gravar_arquivo(pasta / "resposta", c.resposta);
    if (c.troca_o_proprio_arquivo) teste::gravar_arquivo(pasta / "intruso", intruso);
    esperar_instalado_ou_recusado(substituir(), c.instalado ? std::optional<std::string>(programa) : std::nullopt);
    if (c.troca_o_proprio_arquivo) {
      EXPECT_FALSE(fs::exists(pasta / "intruso")) << "the program did run";
    }
  }
}

// From the check to the swap as the launcher runs them, with a real new
// launcher that prints a given "--versao" line: the check's answer goes to
// the real hand-over, whose arguments file goes to the replacement. A
// published version is either installed by the build that prints it,
// however either is spelled, or not offered at all: a newer version that is
// not clean fails the check, so nothing is downloaded, no marker is written
// and the main window stays.
TEST_F(Substituicao, WhatTheCheckOffersIsWhatTheTrialStartInstalls) {
  amb.versao_relatada = versao_relatada_por;
  servido = teste::ler_arquivo(CORVANTA_PROGRAMA_VERSAO_TESTE);
  const std::string url_manifesto = servidor.url(std::string(CAMINHO_MANIFESTO_LAUNCHER));
  const std::string instalada = "0.3.18";
  ClienteHttp cliente;
  auto verificar = [&](const std::string& versao_local) {
    return verificar_atualizacao(versao_local, url_manifesto, [&]() -> ClienteHttp& { return cliente; },
                                 std::chrono::system_clock::now());
  };
  teste::gravar_arquivo(pasta / "imagem", "imagem do launcher em execução");
  int encerrado = 0;
  AmbienteHandover handover;
  handover.executavel = [this](std::string&) { return std::optional<fs::path>(exe); };
  handover.imagem = pasta / "imagem";
  handover.pasta_temp = [this] { return temp; };
  handover.storage = amb.storage;
  handover.iniciar = [](const fs::path&, const std::vector<std::string>&) {
    ProcessoIniciado p;
    p.pid = 1;
    return p;
  };
  handover.encerrar = [&] { ++encerrado; };

  enum class Fim { Instalado, Recusado, NaoOferecido, Recusa };
  struct Caso {
    std::string publicada, impressa;
    Fim fim;
  };
  for (const Caso& c : std::vector<Caso>{
           {"0.4.0", "0.4.0", Fim::Instalado},
           {"v0.4.0", "0.4.0", Fim::Instalado},
           {"0.4", "0.4.0", Fim::Instalado},
           {"0.04.0", "0.4.0", Fim::Instalado},
           {"0.4.0.0", "0.4.0", Fim::Instalado},
           {"0.4.0", "not-a-launcher.0.4.0", Fim::Recusado},
           {"0.4.0", "0.4.0 beta", Fim::Recusado},
           {"0.4.0", "0.4.1", Fim::Recusado},
           {" 0.4.0", "0.4.0", Fim::Recusa},
           {"V0.4.0", "0.4.0", Fim::Recusa},
           {"+0.4.0", "0.4.0", Fim::Recusa},
           {"x0.4.0", "0.4.0", Fim::Recusa},
           {"0.4.0-beta", "0.4.0", Fim::Recusa},
           {"0.3.18", "0.3.18", Fim::NaoOferecido},
           {"0.3.18.0", "0.3.18", Fim::NaoOferecido},
       }) {
    SCOPED_TRACE("published \"" + c.publicada + "\", printed \"" + c.impressa + "\"");
    recomecar();
    fs::remove(temp / "corvanta-update-attempted");
    manifesto = Json{{"version", c.publicada}, {"url", url}}.dump();
    teste::gravar_arquivo(pasta / "resposta", c.impressa + "\n");
    const std::size_t pedidos_antes = servidor.pedidos().size();

    Resposta r = verificar(instalada);
    if (c.fim == Fim::Recusa) {
      EXPECT_EQ(r.erro(), texto_versao_publicada_invalida(c.publicada));
      EXPECT_EQ(servidor.pedidos().size(), pedidos_antes + 1) << "only the manifest was asked for";
      EXPECT_FALSE(fs::exists(temp / "corvanta-update-attempted"));
      esperar_antigo_intacto();
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.erro();
    const Json info = Json::parse(r.json());
    EXPECT_EQ(info["atualizacao_disponivel"], c.fim != Fim::NaoOferecido);
    if (c.fim == Fim::NaoOferecido) continue;

    // The main page hands over what the check answered.
    encerrado = 0;
    ASSERT_EQ(iniciar_updater(info["url_download"], info["versao_remota"], handover), std::nullopt);
    ASSERT_EQ(encerrado, 1);
    EXPECT_TRUE(fs::remove(temp / "corvanta-update-attempted"));
    const bool instalado = c.fim == Fim::Instalado;
    esperar_instalado_ou_recusado(substituir(), instalado ? std::optional<std::string>(servido) : std::nullopt);
    // The new launcher's own check finds nothing newer: no second hand-over.
    if (instalado) {
      Resposta depois = verificar(c.impressa);
      ASSERT_TRUE(depois.ok()) << depois.erro();
      EXPECT_EQ(Json::parse(depois.json())["atualizacao_disponivel"], false);
    }
  }
}
#endif

#ifdef CORVANTA_LAUNCHER_TESTE
// Wrong objects of the announced length that pass every structural check,
// each made from the real launcher: the trial start refuses them all and
// leaves nothing running; the real launcher itself is installed.
TEST_F(Substituicao, TheTrialStartOfTheRealLauncherRefusesWhatCannotRun) {
  amb.versao_relatada = versao_relatada_por;
  const fs::path despojado = pasta / "launcher-real";
  const std::string comando = "objcopy --strip-debug '" + std::string(CORVANTA_LAUNCHER_TESTE) + "' '" +
                              despojado.string() + "' 2>/dev/null";
  if (std::system(comando.c_str()) != 0) fs::copy_file(CORVANTA_LAUNCHER_TESTE, despojado);
  const std::string real = teste::ler_arquivo(despojado);
  ElfW(Ehdr) h{};
  ASSERT_GT(real.size(), sizeof h);
  std::memcpy(&h, real.data(), sizeof h);
  auto cabecalho_programa = [&](std::size_t i) {
    ElfW(Phdr) ph{};
    std::memcpy(&ph, real.data() + h.e_phoff + i * sizeof ph, sizeof ph);
    return ph;
  };
  auto com_cabecalho = [&](std::string s, std::size_t i, const ElfW(Phdr)& ph) {
    s.replace(h.e_phoff + i * sizeof ph, sizeof ph, reinterpret_cast<const char*>(&ph), sizeof ph);
    return s;
  };
  // The headers and the program-header table, then zeros to the same size.
  const std::size_t cabecalhos = h.e_phoff + h.e_phnum * sizeof(ElfW(Phdr));
  const std::string zeros = real.substr(0, cabecalhos) + std::string(real.size() - cabecalhos, '\0');
  std::string metade, sem_interpretador;
  for (std::size_t i = 0; i < h.e_phnum; ++i) {
    ElfW(Phdr) ph = cabecalho_programa(i);
    if (ph.p_type == PT_LOAD) {
      ph.p_filesz /= 2;
      metade = com_cabecalho(real, i, ph);
    } else if (ph.p_type == PT_INTERP) {
      sem_interpretador = real;
      const std::string falso = "/nao/existe/ld.so";
      ASSERT_LT(falso.size(), ph.p_filesz);
      sem_interpretador.replace(ph.p_offset, ph.p_filesz, falso + std::string(ph.p_filesz - falso.size(), '\0'));
    }
  }
  ASSERT_FALSE(metade.empty());
  ASSERT_FALSE(sem_interpretador.empty());
  const std::string versao(VERSAO_APP);
  struct Caso {
    std::string nome, corpo, versao_alvo;
    bool instalado;
    bool sem_tamanho = false;
  };
  for (const Caso& c : std::vector<Caso>{{"headers followed by zeros", zeros, versao, false},
                                         {"the last loadable segment halved", metade, versao, false},
                                         {"a missing program interpreter", sem_interpretador, versao, false},
                                         {"a launcher of another version", real, "9.9.9", false},
                                         {"the launcher itself", real, versao, true},
                                         {"the launcher itself, sent without a length", real, versao, true, true}}) {
    SCOPED_TRACE(c.nome);
    recomecar();
    servido = c.corpo;
    sem_tamanho = c.sem_tamanho;
    escrever_args(exe.string(), url, c.versao_alvo);
    const auto t0 = std::chrono::steady_clock::now();
    Resposta r = substituir();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, PRAZO_TESTE_NOVO_LAUNCHER + std::chrono::seconds(2));
    esperar_instalado_ou_recusado(r, c.instalado ? std::optional<std::string>(real) : std::nullopt);
    // No process runs from a file of the installation folder.
    for (const auto& e : fs::directory_iterator("/proc")) {
      std::error_code ec;
      const fs::path alvo = fs::read_symlink(e.path() / "exe", ec);
      if (!ec) {
        EXPECT_NE(alvo.parent_path(), instalacao) << e.path();
      }
    }
  }
}
#endif

TEST_F(Substituicao, ArgumentsMustBeTheOnesTheUpdaterWasStartedWith) {
  const std::string texto = "Argumentos do updater não conferem com o arquivo de args.";
  EXPECT_EQ(substituir(url + "?outro", exe.string()).erro(), texto);
  EXPECT_EQ(substituir(url, (instalacao / "outro").string()).erro(), texto);
  teste::gravar_arquivo(args, "[\"" + url + "\"]");
  EXPECT_EQ(substituir().erro(), texto);
  fs::remove(args);
  EXPECT_EQ(substituir().erro(), "Erro ao ler args do updater: No such file or directory");
  EXPECT_TRUE(servidor.pedidos().empty());
  esperar_antigo_intacto();
}

TEST_F(Substituicao, TheOriginalMustBeAnAbsolutePathToARegularFileOrNothing) {
  fs::create_directory(pasta / "pasta");
  fs::create_symlink(exe, pasta / "link");
  fs::create_symlink(instalacao / "nada", pasta / "link-solto");
  for (const std::string& e : {std::string("corvanta-launcher"), (pasta / "pasta").string(), (pasta / "link").string(),
                               (pasta / "link-solto").string(), (exe / "dentro").string(), std::string()}) {
    escrever_args(e, url);
    EXPECT_EQ(substituir(url, e).erro(), "Executável original inválido: " + e);
  }
  EXPECT_TRUE(servidor.pedidos().empty());
  esperar_antigo_intacto();
  EXPECT_TRUE(fs::is_symlink(pasta / "link"));
  EXPECT_FALSE(fs::exists(instalacao / "nada"));
}

TEST_F(Substituicao, ALauncherDeletedByHandIsCreatedByTheCopy) {
  fs::remove(exe);
  Resposta r = substituir();
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(exe), novo);
  struct stat st {};
  ASSERT_EQ(::stat(exe.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(iniciados, (std::vector<fs::path>{exe}));
}

// The storage as a hostile or broken server would serve the launcher: every
// answer below once reported success and left a file that cannot start.
TEST_F(Substituicao, OnlyAWholeLauncherReplacesTheOld) {
  const std::string grande = elf_desta_plataforma(3 << 20, 12);
  const std::size_t metade = grande.size() / 2;
  struct Caso {
    std::string nome;
    std::function<teste::RespostaHttp(const teste::PedidoHttp&)> servir;
    std::string erro;  // the start of the answer
  };
  const std::string invalido = "Arquivo de atualização inválido.";
  std::vector<Caso> casos = {
      {"its first MiB, with a matching Content-Length",
       [&](const teste::PedidoHttp&) {
         teste::RespostaHttp r;
         r.corpo = grande.substr(0, 1 << 20);
         return r;
       },
       invalido},
      {"its 64-byte ELF header alone",
       [&](const teste::PedidoHttp&) {
         teste::RespostaHttp r;
         r.corpo = grande.substr(0, 64);
         return r;
       },
       invalido},
      {"half of it, then every resume answered 416 */half",
       [&](const teste::PedidoHttp& p) {
         teste::RespostaHttp r;
         if (p.range()) {
           r.status = 416;
           r.cabecalhos.push_back({"Content-Range", "bytes */" + std::to_string(metade)});
           return r;
         }
         r.corpo = grande;
         r.fechar_apos = metade;
         return r;
       },
       "Download falhou após "},
      {"half of it, chunked, with a clean end",
       [&](const teste::PedidoHttp&) {
         teste::RespostaHttp r;
         r.corpo = grande.substr(0, metade);
         r.chunked = true;
         return r;
       },
       invalido},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::ServidorFake s(c.servir);
    const std::string u = s.url("/corvanta/launcher/corvanta-launcher-0.4.0");
    escrever_args(exe.string(), u);
    amb.storage = s.url("");
    recomecar();
    Resposta r = substituir(u, exe.string());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().rfind(c.erro, 0), 0u) << r.erro();
    esperar_antigo_intacto();
    esperar_temp_limpo();
  }
  // The 416 case: restarted from byte 0 once, then given up.
  EXPECT_TRUE(pausas.empty());
}

TEST_F(Substituicao, TheJobIsBoundedAndKeptOnTheStorageOrigin) {
  JobDownload visto;
  amb.baixar = [&](JobDownload j) {
    visto = j;
    return ResultadoDownload::falhou("parou");
  };
  substituir();
  EXPECT_EQ(visto.tamanho_maximo, 512ull << 20);
  EXPECT_EQ(visto.origem_redirecionamentos, amb.storage);
}

TEST_F(Substituicao, ARedirectLeavingTheStorageIsNotFollowed) {
  std::atomic<int> fora{0};
  teste::ServidorFake outro{[&](const teste::PedidoHttp& p) {
    ++fora;
    return teste::servir_objeto(novo, p);
  }};
  teste::ServidorFake storage{[&](const teste::PedidoHttp& p) {
    teste::RespostaHttp r;
    r.status = 302;
    r.cabecalhos.push_back({"Location", p.caminho == "/dentro" ? outro.url("/l") : std::string("/final")});
    if (p.caminho == "/final") return teste::servir_objeto(novo, p);
    return r;
  }};
  amb.storage = storage.url("");
  // Within the storage's origin, a relative hop is followed.
  escrever_args(exe.string(), storage.url("/primeiro"));
  Resposta r = substituir(storage.url("/primeiro"), exe.string());
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(teste::ler_arquivo(exe), novo);

  teste::gravar_arquivo(exe, antigo);
  iniciados.clear();
  saidas = 0;
  escrever_args(exe.string(), storage.url("/dentro"));
  r = substituir(storage.url("/dentro"), exe.string());
  EXPECT_EQ(r.erro(), "Download falhou após 1 tentativa: Redirecionamento para fora do servidor de origem recusado: " +
                          outro.url("/l"));
  EXPECT_EQ(fora.load(), 0);
  esperar_antigo_intacto();
}

// The client follows the first Location of a redirect; a check of any
// other one would let another origin's file through. A redirect that names
// more than one target is refused, whatever their order.
TEST_F(Substituicao, ARedirectNamingTwoTargetsIsRefused) {
  std::atomic<int> fora{0};
  teste::ServidorFake outro{[&](const teste::PedidoHttp& p) {
    ++fora;
    return teste::servir_objeto(novo, p);
  }};
  std::vector<std::string> locais;
  teste::ServidorFake storage{[&](const teste::PedidoHttp& p) {
    if (p.caminho == "/final") return teste::servir_objeto(novo, p);
    teste::RespostaHttp r;
    r.status = 302;
    for (const auto& l : locais) r.cabecalhos.push_back({"Location", l});
    return r;
  }};
  amb.storage = storage.url("");
  const std::string u = storage.url("/primeiro");
  escrever_args(exe.string(), u);
  for (const auto& par : std::vector<std::vector<std::string>>{
           {outro.url("/l"), "/final"}, {"/final", outro.url("/l")}, {"", outro.url("/l")}, {"/final", "/final"}}) {
    SCOPED_TRACE(par[0] + " then " + par[1]);
    locais = par;
    EXPECT_EQ(substituir(u, exe.string()).erro(),
              "Download falhou após 1 tentativa: Redirecionamento recusado: a resposta traz mais de um Location");
    EXPECT_EQ(fora.load(), 0);
    esperar_antigo_intacto();
  }
}

TEST_F(Substituicao, OnlyFromTheObjectStorage) {
  for (const std::string& u : {std::string("https://evil.example/l"), std::string("http://127.0.0.2:1/l"),
                               std::string("ftp://127.0.0.1/l")}) {
    escrever_args(exe.string(), u);
    EXPECT_EQ(substituir(u, exe.string()).erro(), "Endereço de atualização não permitido: " + u);
  }
  const std::string longa = "https://evil.example/" + std::string(100000, 'l');
  escrever_args(exe.string(), longa);
  EXPECT_EQ(substituir(longa, exe.string()).erro(), texto_endereco_nao_permitido(longa));
  EXPECT_TRUE(servidor.pedidos().empty());
  esperar_antigo_intacto();
}

// A target version the trial start could never confirm is refused before
// the download, with the hand-over's text: no request, nothing written, the
// old launcher in place.
TEST_F(Substituicao, AVersionThatIsNotCleanIsRefusedBeforeTheDownload) {
  std::string longa = " 0.4";
  for (int i = 0; i < 50000; ++i) longa += ".0";
  for (const std::string& versao : {std::string(" 0.3.19"), std::string("0.3.19-beta"), std::string(""), longa}) {
    SCOPED_TRACE('"' + trecho_citado(versao) + '"');
    escrever_args(exe.string(), url, versao);
    EXPECT_EQ(substituir().erro(), texto_versao_publicada_invalida(versao));
    EXPECT_TRUE(servidor.pedidos().empty());
    EXPECT_TRUE(testados.empty());
    EXPECT_EQ(teste::ler_arquivo(temp / "corvanta-updater"), "copia do updater");
    EXPECT_FALSE(fs::exists(temp / "corvanta-launcher-update"));
    esperar_antigo_intacto();
  }
}

TEST_F(Substituicao, RemovalLoopTriesThirtyOneTimesWithThirtyPauses) {
  struct Caso {
    int falhas;
    bool ok;
    int pausas_500;
  };
  for (const Caso& c : std::vector<Caso>{{1, true, 1}, {5, true, 5}, {30, true, 30}, {31, false, 30}, {1000, false, 30}}) {
    teste::gravar_arquivo(exe, antigo);
    teste::gravar_arquivo(temp / "corvanta-updater", "copia");
    pausas.clear();
    iniciados.clear();
    saidas = 0;
    renomeacoes = 0;
    falhas_renomear = c.falhas;
    Resposta r = substituir();
    std::vector<milliseconds> esperadas{milliseconds(2000)};
    esperadas.insert(esperadas.end(), c.pausas_500, milliseconds(500));
    EXPECT_EQ(pausas, esperadas) << c.falhas;
    if (c.ok) {
      EXPECT_TRUE(r.ok()) << c.falhas;
      EXPECT_EQ(renomeacoes, c.falhas + 1);
      EXPECT_EQ(teste::ler_arquivo(exe), novo);
    } else {
      EXPECT_EQ(r.erro(), "Não foi possível remover o executável antigo após 30 tentativas.");
      EXPECT_EQ(renomeacoes, 31);
      esperar_antigo_intacto();
    }
    // The next try downloads afresh: neither the download nor the
    // updater's copy is kept.
    esperar_temp_limpo();
  }
}

TEST_F(Substituicao, DownloadOutcomesMapToTheirTexts) {
  struct Caso {
    ResultadoDownload resultado;
    std::string texto;
  };
  for (const Caso& c : std::vector<Caso>{
           {ResultadoDownload::cancelado(), "Download da atualização cancelado."},
           {ResultadoDownload::falhou("Erro HTTP: 404 Not Found"), "Erro HTTP: 404 Not Found"},
           {ResultadoDownload::nao_zip("x"), "Arquivo de atualização inválido."},
       }) {
    recomecar();
    amb.baixar = [&](JobDownload j) {
      teste::gravar_arquivo(j.destino, "parte do download");  // what a failed job leaves
      return c.resultado;
    };
    EXPECT_EQ(substituir().erro(), c.texto);
    esperar_temp_limpo();
  }
  JobDownload visto;
  amb.baixar = [&](JobDownload j) {
    visto = j;
    return ResultadoDownload::falhou("parou");
  };
  substituir();
  EXPECT_EQ(visto.id, "updater");
  EXPECT_EQ(visto.evento, "progresso-atualizacao");
  EXPECT_FALSE(visto.exigir_zip);
  EXPECT_EQ(visto.destino, temp / "corvanta-launcher-update");
  EXPECT_EQ(visto.url, url);
  EXPECT_EQ(visto.app, &app);
  esperar_antigo_intacto();
}

TEST_F(Substituicao, ACopyThatCannotBeWrittenKeepsTheOldLauncher) {
  // A name so long that no file can be created beside it.
  fs::path longo = instalacao / std::string(250, 'c');
  teste::gravar_arquivo(longo, antigo);
  escrever_args(longo.string(), url);
  EXPECT_EQ(substituir(url, longo.string()).erro(), "Erro ao copiar novo executável: File name too long");
  EXPECT_EQ(teste::ler_arquivo(longo), antigo);
  fs::remove(longo);
  esperar_antigo_intacto();
  esperar_temp_limpo();

  // A folder the player may not write.
  escrever_args(exe.string(), url);
  fs::permissions(instalacao, fs::perms(0555));
  teste::dar_ao_usuario_comum(pasta.caminho());
  const std::string r = teste::como_usuario_comum([&] {
    Resposta r = substituir();
    return (r.ok() ? std::string("<replaced>") : r.erro()) + (iniciados.empty() && saidas == 0 ? "" : " <started>");
  });
  fs::permissions(instalacao, fs::perms(0755));
  EXPECT_EQ(r, "Erro ao copiar novo executável: Permission denied");
  esperar_antigo_intacto();
}

TEST_F(Substituicao, ALauncherThatDoesNotStartOrNoExitThreadIsStillSuccess) {
  amb.iniciar = [this](const fs::path& p) {
    iniciados.push_back(p);
    ProcessoIniciado r;
    r.erro = "Exec format error";
    return r;
  };
  saida_ok = false;
  EXPECT_TRUE(substituir().ok());
  EXPECT_EQ(teste::ler_arquivo(exe), novo);
}

// ---- a process killed during the swap ----------------------------------------------------

TEST(SobrasTroca, OnlyFreshFilesOfDeadProcessesAreRemoved) {
  PastaTemporaria p;
  teste::gravar_arquivo(p / "launcher", "antigo");
  pid_t morto = ::fork();
  ASSERT_GE(morto, 0);
  if (morto == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(morto, nullptr, 0), morto);
  const std::string vivo = std::to_string(::getpid());
  const std::string de_morto = "launcher.novo-" + std::to_string(morto) + "-3";
  for (const std::string& n : {de_morto, "launcher.novo-" + vivo + "-0", std::string("launcher.novo-x-1"),
                               std::string("launcher.novo-") + std::to_string(morto) + "-",
                               "outro.novo-" + std::to_string(morto) + "-0", std::string("launcher.tmp-1-1")})
    teste::gravar_arquivo(p / n, "x");
  fs::create_directory(p / ("launcher.novo-" + std::to_string(morto) + "-4"));  // not a file: stays
  EXPECT_EQ(remover_sobras_troca(p / "launcher"), 1);
  EXPECT_FALSE(fs::exists(p / de_morto));
  std::size_t restantes = 0;
  for (const auto& e : fs::directory_iterator(p.caminho())) {
    (void)e;
    ++restantes;
  }
  EXPECT_EQ(restantes, 7u);  // the launcher, five other names, the folder
}

// A swap killed at a random moment, 30 times; what the next start (or the
// next updater) cleans leaves only the launcher, whole, beside it.
TEST(SobrasTroca, AKillLoopOverTheSwapLeavesNothingBehind) {
  PastaTemporaria p;
  const std::string antigo = elf_desta_plataforma(2 << 20, 21);
  const std::string novo = elf_desta_plataforma(4 << 20, 22);
  teste::gravar_arquivo(p / "download", novo);
  std::mt19937 aleatorio(1234);
  int deixadas = 0;
  for (int rodada = 0; rodada < 30; ++rodada) {
    SCOPED_TRACE(rodada);
    teste::gravar_arquivo(p / "launcher", antigo);
    pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      trocar_executavel(p / "download", p / "launcher", [](const fs::path& de, const fs::path& para) {
        return ::rename(de.c_str(), para.c_str()) == 0 ? 0 : errno;
      });
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(aleatorio() % 20000));
    ::kill(filho, SIGKILL);
    ASSERT_EQ(::waitpid(filho, nullptr, 0), filho);
    for (const auto& e : fs::directory_iterator(p.caminho()))
      if (pid_de_sobra_troca(e.path().filename().string(), "launcher")) ++deixadas;
    remover_sobras_troca(p / "launcher");
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(p.caminho())) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"download", "launcher"}));
    const std::string agora = teste::ler_arquivo(p / "launcher");
    EXPECT_TRUE(agora == antigo || agora == novo) << "size " << agora.size();
  }
  // The loop did kill swaps half-way (else it showed nothing).
  EXPECT_GT(deixadas, 0);
}

TEST(TrocaInterrompida, TheLauncherPathAlwaysHoldsAWholeLauncher) {
  struct Caso {
    EtapaTroca etapa;
    bool novo_no_lugar;
  };
  for (const Caso& c : std::vector<Caso>{{EtapaTroca::CopiaIniciada, false},
                                         {EtapaTroca::CopiaGravada, false},
                                         {EtapaTroca::Renomeado, true}}) {
    PastaTemporaria p;
    const std::string antigo = elf_desta_plataforma(3 << 20);
    const std::string novo = elf_desta_plataforma(5 << 20) + "novo";
    teste::gravar_arquivo(p / "launcher", antigo);
    fs::permissions(p / "launcher", fs::perms(0755));
    teste::gravar_arquivo(p / "download", novo);
    pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      trocar_executavel(
          p / "download", p / "launcher",
          [](const fs::path& de, const fs::path& para) { return ::rename(de.c_str(), para.c_str()) == 0 ? 0 : errno; },
          [&](EtapaTroca e) {
            if (e == c.etapa) ::raise(SIGKILL);
          });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string agora = teste::ler_arquivo(p / "launcher");
    EXPECT_TRUE(agora == (c.novo_no_lugar ? novo : antigo)) << static_cast<int>(c.etapa) << " size " << agora.size();
    struct stat st {};
    ASSERT_EQ(::stat((p / "launcher").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0111u);
  }
}

}  // namespace
}  // namespace corvanta
