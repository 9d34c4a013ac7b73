/*
 * Tests starting the game, following its process and setting its language. iniciar_jogo checks the
 * executable name and the host first and writes nothing when either is refused. It then writes
 * Data/enUS/realmlist.wtf with the realm line as given and rewrites WTF/config.wtf with the locale
 * and host. Finally it starts the executable in the game folder, or runs it through wine when it
 * begins with "MZ", and returns the process id. verificar_processo_ativo follows that kept child
 * until it is reaped, then asks the system. The JOGO_FALSO script records its working folder and
 * argument count, so the tests can check how it was started.
 */
#include "game/lancamento.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "game/ajuda.hpp"
#include "lib/enderecos.hpp"

namespace corvanta {
namespace {

using teste::escrever;
using teste::ler;
using teste::PastaTemporaria;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A stand-in for the game: records its working folder and arguments, then
// runs until a file "parar" appears in that folder (or the folder is gone).
const char* const JOGO_FALSO =
    "#!/bin/sh\n"
    "pwd > cwd.txt\n"
    "echo \"$#\" > args.txt\n"
    "while [ ! -e parar ] && [ -e Wow.exe ]; do sleep 0.02; done\n";

// Mode 0755 lets the script be run directly. The permission test writes without it to get an exec
// failure.
void criar_executavel(const fs::path& p, const std::string& conteudo) {
  escrever(p, conteudo);
  ::chmod(p.c_str(), 0755);
}

// Polls every 10 ms until the condition holds or the deadline passes. It checks once more after
// the loop, so a condition that became true at the deadline still counts.
template <typename F>
bool esperar_ate(F cond, std::chrono::milliseconds limite = 10s) {
  auto fim = std::chrono::steady_clock::now() + limite;
  while (std::chrono::steady_clock::now() < fim) {
    if (cond()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return cond();
}

// A /proc entry stays while a child is a zombie, so its absence proves the child was reaped.
bool existe_no_proc(std::uint32_t pid) { return fs::exists("/proc/" + std::to_string(pid)); }

// Ends the fake game of a folder when the test leaves, and waits for it.
struct Parar {
  fs::path pasta;
  std::uint32_t pid = 0;
  // Writing "parar" ends the script's loop, then the destructor waits for the process to stop.
  // Because Parar is declared after the temporary folder, it is destroyed first, while the folder
  // still exists. A pid of 0 means no start succeeded, so there is nothing to wait for.
  ~Parar() {
    escrever(pasta / "parar", "");
    if (pid) esperar_ate([&] { return !verificar_processo_ativo(pid).valor(); });
  }
};

TEST(IniciarJogo, EscreveArquivosIniciaNaPastaEAcompanha) {
  PastaTemporaria d;
  criar_executavel(d / "Wow.exe", JOGO_FALSO);
  escrever(d / "WTF/config.wtf", "SET locale \"deDE\"\r\nSET gxWindow \"1\"\r\nset realmlist \"velho\"\r\n");
  Parar parar{d.caminho()};

  // The trailing blanks of the realm line stay in realmlist.wtf but are trimmed from the host in
  // config.wtf. "en" selects enUS as the locale.
  auto r = iniciar_jogo(d.str(), "Wow.exe", "set realmlist logon.exemplo.gg  ", "en");
  ASSERT_TRUE(r.ok()) << r.erro();
  const std::uint32_t pid = parar.pid = r.valor();
  EXPECT_EQ(ler(d / "Data/enUS/realmlist.wtf"), "set realmlist logon.exemplo.gg  ");
  EXPECT_EQ(ler(d / "WTF/config.wtf"),
            "SET gxWindow \"1\"\nSET locale \"enUS\"\nSET realmlist \"logon.exemplo.gg\"\n"
            "SET portal \"logon.exemplo.gg\"\n");

  // The script writes args.txt after cwd.txt, so waiting for args.txt ensures both files exist.
  ASSERT_TRUE(esperar_ate([&] { return fs::exists(d / "args.txt"); }));
  // canonical resolves links in the temporary path, since pwd prints the real folder.
  EXPECT_EQ(ler(d / "cwd.txt"), fs::canonical(d.caminho()).string() + "\n");
  // The script prints $#, so "0" shows that the game received no arguments.
  EXPECT_EQ(ler(d / "args.txt"), "0\n");

  auto vivo = verificar_processo_ativo(pid);
  ASSERT_TRUE(vivo.ok()) << vivo.erro();
  EXPECT_TRUE(vivo.valor());

  escrever(d / "parar", "");
  // The kept child answers false once it has ended and is reaped...
  ASSERT_TRUE(esperar_ate([&] { return !verificar_processo_ativo(pid).valor(); }));
  EXPECT_FALSE(existe_no_proc(pid));
  // ...and the next question goes to the system, which knows it no more.
  auto depois = verificar_processo_ativo(pid);
  ASSERT_TRUE(depois.ok());
  EXPECT_FALSE(depois.valor());
}

// A relative folder is resolved against the launcher's current folder at the time of the call. The
// old folder is restored before any ASSERT, which could otherwise return and leave the current
// folder changed.
TEST(IniciarJogo, PastaRelativaAoLauncher) {
  PastaTemporaria d;
  criar_executavel(d / "jogo/Wow.exe", JOGO_FALSO);
  Parar parar{d / "jogo"};
  fs::path antes = fs::current_path();
  fs::current_path(d.caminho());
  auto r = iniciar_jogo("jogo", "Wow.exe", "set realmlist h", "en");
  fs::current_path(antes);
  ASSERT_TRUE(r.ok()) << r.erro();
  parar.pid = r.valor();
  ASSERT_TRUE(esperar_ate([&] { return fs::exists(d / "jogo/args.txt"); }));
  EXPECT_EQ(ler(d / "jogo/cwd.txt"), fs::canonical(d / "jogo").string() + "\n");
}

// An empty realm line still produces the files: realmlist.wtf is empty, and the host lines in
// config.wtf carry empty quotes. Data/enUS is used even when the language is "pt".
TEST(IniciarJogo, SemConfigWtfNemPastasCriaTudo) {
  PastaTemporaria d;
  criar_executavel(d / "Wow.exe", "#!/bin/sh\nexit 0\n");
  auto r = iniciar_jogo(d.str(), "Wow.exe", "", "pt");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(ler(d / "Data/enUS/realmlist.wtf"), "");
  EXPECT_EQ(ler(d / "WTF/config.wtf"), "SET locale \"ptBR\"\nSET realmlist \"\"\nSET portal \"\"\n");
  // Waits for the script to end before the temporary folder is removed.
  esperar_ate([&] { return !verificar_processo_ativo(r.valor()).valor(); });
}

// Existing folders and files are matched without regard to case. The old names
// (data/EnUs/REALMLIST.WTF, wtf/Config.wtf) are written in place, and no new Data or WTF folder
// appears.
TEST(IniciarJogo, UsaPastasExistentesDeOutraCaixa) {
  PastaTemporaria d;
  criar_executavel(d / "Wow.exe", "#!/bin/sh\nexit 0\n");
  escrever(d / "data/EnUs/REALMLIST.WTF", "velho");
  escrever(d / "wtf/Config.wtf", "SET locale \"ptBR\"\nSET x \"1\"\n");
  auto r = iniciar_jogo(d.str(), "Wow.exe", "set realmlist h", "en");
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_FALSE(fs::exists(d / "Data"));
  EXPECT_FALSE(fs::exists(d / "WTF"));
  EXPECT_FALSE(fs::exists(d / "data/EnUs/realmlist.wtf"));
  EXPECT_EQ(ler(d / "data/EnUs/REALMLIST.WTF"), "set realmlist h");
  EXPECT_EQ(ler(d / "wtf/Config.wtf"), "SET x \"1\"\nSET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n");
  esperar_ate([&] { return !verificar_processo_ativo(r.valor()).valor(); });
}

// A missing folder or executable is reported with the full joined path. Names holding a slash, a
// backslash or "..", and the empty name, are refused as given. A host with a quote or line break
// is refused. None of these cases creates Data or WTF.
TEST(IniciarJogo, RecusasNaoEscrevemNada) {
  PastaTemporaria d;
  criar_executavel(d / "Wow.exe", "#!/bin/sh\nexit 0\n");
  criar_executavel(d / "sub/Wow.exe", "#!/bin/sh\nexit 0\n");
  struct Caso { std::string pasta, exe, realmlist, erro; };
  const Caso casos[] = {
      {(d / "nada").string(), "Wow.exe", "set realmlist h", "Executável não encontrado: " + (d / "nada/Wow.exe").string()},
      {d.str(), "Outro.exe", "set realmlist h", "Executável não encontrado: " + (d / "Outro.exe").string()},
      {d.str(), "sub/Wow.exe", "set realmlist h", "Executável inválido: sub/Wow.exe"},
      {d.str(), "sub\\Wow.exe", "set realmlist h", "Executável inválido: sub\\Wow.exe"},
      {d.str(), "../sh", "set realmlist h", "Executável inválido: ../sh"},
      {d.str(), "..", "set realmlist h", "Executável inválido: .."},
      {d.str(), "", "set realmlist h", "Executável inválido: "},
      {d.str(), "Wow.exe", "set realmlist h\"", "Realmlist inválido: o host não pode conter quebra de linha nem aspas"},
      {d.str(), "Wow.exe", " \n ", "Realmlist inválido: o host não pode conter quebra de linha nem aspas"},
  };
  for (const auto& c : casos) {
    auto r = iniciar_jogo(c.pasta, c.exe, c.realmlist, "en");
    ASSERT_FALSE(r.ok()) << c.exe;
    EXPECT_EQ(r.erro(), c.erro);
    EXPECT_FALSE(fs::exists(d / "Data")) << c.exe;
    EXPECT_FALSE(fs::exists(d / "WTF")) << c.exe;
  }
}

// The files are written before the start, so an exec failure leaves them in place. The error text
// is the system's message.
TEST(IniciarJogo, FalhaAoIniciarMantemOQueFoiEscrito) {
  PastaTemporaria d;
  escrever(d / "Wow.exe", "#!/bin/sh\nexit 0\n");  // not executable
  auto r = iniciar_jogo(d.str(), "Wow.exe", "set realmlist h", "en");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Erro ao iniciar o jogo: Permission denied");
  EXPECT_EQ(ler(d / "Data/enUS/realmlist.wtf"), "set realmlist h");
  EXPECT_TRUE(fs::exists(d / "WTF/config.wtf"));
}

// Restores PATH when the test leaves.
struct PathTemporario {
  std::string antigo;
  // An unset PATH is saved as an empty string, so after the test it comes back set but empty.
  explicit PathTemporario(const std::string& novo) : antigo(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", novo.c_str(), 1);
  }
  ~PathTemporario() { ::setenv("PATH", antigo.c_str(), 1); }
};

TEST(IniciarJogo, ProgramaDoWindowsPassaPeloWine) {
  PastaTemporaria d;
  escrever(d / "jogo/Wow.exe", std::string("MZ\x90\0\x03", 5));
  criar_executavel(d / "bin/wine",
                   "#!/bin/sh\n"
                   "pwd > wine-cwd.txt\n"
                   "printf '%s\\n' \"$@\" > wine-args.txt\n");
  // The relative entry comes first, and the lookup must still reach bin/wine. /usr/bin and /bin
  // stay on PATH so the wine script can find its own tools.
  PathTemporario path("relativo:" + (d / "bin").string() + ":/usr/bin:/bin");
  auto r = iniciar_jogo((d / "jogo").string(), "Wow.exe", "set realmlist h", "pt");
  ASSERT_TRUE(r.ok()) << r.erro();
  ASSERT_TRUE(esperar_ate([&] { return !verificar_processo_ativo(r.valor()).valor(); }));
  EXPECT_EQ(ler(d / "jogo/wine-cwd.txt"), fs::canonical(d / "jogo").string() + "\n");
  // One line means wine received one argument: the absolute path of the executable. It runs in the
  // game folder.
  EXPECT_EQ(ler(d / "jogo/wine-args.txt"), (d / "jogo/Wow.exe").string() + "\n");
}

// With no wine on PATH, the start fails with the usual prefix and a message that mentions wine.
TEST(IniciarJogo, SemWineDizPorque) {
  PastaTemporaria d;
  escrever(d / "Wow.exe", "MZ");
  fs::create_directory(d / "vazio");
  PathTemporario path((d / "vazio").string());
  auto r = iniciar_jogo(d.str(), "Wow.exe", "set realmlist h", "pt");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao iniciar o jogo: ", 0), 0u);
  EXPECT_NE(r.erro().find("wine"), std::string::npos) << r.erro();
}

// The first launch is released when the second starts. Its exit must still be reaped, which is
// shown by its /proc entry disappearing, and must read as not running while the second is still
// running.
TEST(IniciarJogo, SegundoJogoLiberaOPrimeiroQueEhColhidoAoTerminar) {
  PastaTemporaria a, b;
  criar_executavel(a / "Wow.exe", JOGO_FALSO);
  criar_executavel(b / "Wow.exe", JOGO_FALSO);
  Parar pa{a.caminho()}, pb{b.caminho()};
  auto p1 = iniciar_jogo(a.str(), "Wow.exe", "set realmlist h", "en");
  auto p2 = iniciar_jogo(b.str(), "Wow.exe", "set realmlist h", "en");
  ASSERT_TRUE(p1.ok() && p2.ok());
  pa.pid = p1.valor();
  pb.pid = p2.valor();
  // Both run; the first is now seen through the system.
  EXPECT_TRUE(verificar_processo_ativo(p1.valor()).valor());
  EXPECT_TRUE(verificar_processo_ativo(p2.valor()).valor());
  escrever(a / "parar", "");
  // The released child is reaped: it leaves no zombie behind.
  EXPECT_TRUE(esperar_ate([&] { return !existe_no_proc(p1.valor()); }));
  EXPECT_FALSE(verificar_processo_ativo(p1.valor()).valor());
  EXPECT_TRUE(verificar_processo_ativo(p2.valor()).valor());
}

// A thread id has a /proc entry but must not count as a process.
TEST(ProcessoAtivo, ComparaOIdExatamente) {
  EXPECT_TRUE(verificar_processo_ativo(static_cast<std::uint32_t>(::getpid())).valor());
  // A thread's id has a /proc entry too, but it is no process.
  std::atomic<pid_t> tid{0};
  std::atomic<bool> sair{false};
  std::thread t([&] {
    tid = static_cast<pid_t>(::syscall(SYS_gettid));
    while (!sair) std::this_thread::sleep_for(1ms);
  });
  while (tid == 0) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(fs::exists("/proc/" + std::to_string(tid.load())));
  EXPECT_FALSE(verificar_processo_ativo(static_cast<std::uint32_t>(tid.load())).valor());
  sair = true;
  t.join();
  // As a signed pid these ids become 0, -1 and the lowest negative value. Each must give ok with
  // false rather than an error.
  for (std::uint32_t pid : {0u, 4294967295u, 2147483648u}) {
    auto r = verificar_processo_ativo(pid);
    ASSERT_TRUE(r.ok()) << pid;
    EXPECT_FALSE(r.valor()) << pid;
  }
}

// The child exits but is not waited for, so its /proc stat shows state Z. A zombie must count as
// not running. The waitpid at the end reaps it.
TEST(ProcessoAtivo, ZumbiNaoEstaRodando) {
  pid_t filho = ::fork();
  if (filho == 0) ::_exit(0);
  ASSERT_GT(filho, 0);
  ASSERT_TRUE(esperar_ate([&] {
    std::string s = ler("/proc/" + std::to_string(filho) + "/stat");
    return s.find(") Z") != std::string::npos;
  }));
  EXPECT_FALSE(verificar_processo_ativo(static_cast<std::uint32_t>(filho)).valor());
  int st;
  ::waitpid(filho, &st, 0);
}

// A missing path and a regular file give the same error. Without an existing file, only the locale
// line is written, and "EN" maps to ptBR. An existing locale line is moved to the end, CR LF
// becomes LF, and the last line gains a newline.
TEST(DefinirIdioma, CasosDePastaEArquivo) {
  PastaTemporaria d;
  escrever(d / "arquivo", "x");
  EXPECT_EQ(definir_idioma_jogo((d / "nada").string(), "en").erro(), "Pasta do jogo não encontrada");
  EXPECT_EQ(definir_idioma_jogo((d / "arquivo").string(), "en").erro(), "Pasta do jogo não encontrada");

  fs::create_directory(d / "jogo");
  ASSERT_TRUE(definir_idioma_jogo((d / "jogo").string(), "EN").ok());
  EXPECT_EQ(ler(d / "jogo/WTF/config.wtf"), "SET locale \"ptBR\"\n");

  escrever(d / "jogo/WTF/config.wtf", "SET realmlist \"a\"\r\nset locale \"ptBR\"\r\nSET portal \"a\"");
  ASSERT_TRUE(definir_idioma_jogo((d / "jogo").string(), "en").ok());
  EXPECT_EQ(ler(d / "jogo/WTF/config.wtf"), "SET realmlist \"a\"\nSET portal \"a\"\nSET locale \"enUS\"\n");
}

// Bytes that are not UTF-8 are kept exactly, both by definir_idioma_jogo and by the rewrite inside
// iniciar_jogo.
TEST(DefinirIdioma, ArquivoQueNaoEhUtf8EhEditadoComoBytes) {
  PastaTemporaria d;
  escrever(d / "WTF/config.wtf", "SET accountName \"Jo\xE3o\"\nSET locale \"enUS\"\n");
  ASSERT_TRUE(definir_idioma_jogo(d.str(), "pt").ok());
  EXPECT_EQ(ler(d / "WTF/config.wtf"), "SET accountName \"Jo\xE3o\"\nSET locale \"ptBR\"\n");

  PastaTemporaria e;
  criar_executavel(e / "Wow.exe", "#!/bin/sh\nexit 0\n");
  escrever(e / "WTF/config.wtf", "SET accountName \"Jo\xE3o\"\n");
  auto r = iniciar_jogo(e.str(), "Wow.exe", "set realmlist h", "en");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(ler(e / "WTF/config.wtf"),
            "SET accountName \"Jo\xE3o\"\nSET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n");
  esperar_ate([&] { return !verificar_processo_ativo(r.valor()).valor(); });
}

TEST(DefinirIdioma, FalhasDeCriarEEscrever) {
  PastaTemporaria d;
  // A file named WTF exists, so it is not created: the write into it fails.
  escrever(d / "a/WTF", "um arquivo");
  auto r = definir_idioma_jogo((d / "a").string(), "en");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Erro ao escrever config.wtf: Not a directory");
  EXPECT_EQ(ler(d / "a/WTF"), "um arquivo");

  // A dangling link named WTF does not exist, and cannot be created.
  fs::create_directory(d / "c");
  // exists() follows the link and finds nothing, so the code tries to create WTF, which fails with
  // EEXIST.
  fs::create_directory_symlink(d / "c/sumiu", d / "c/WTF");
  r = definir_idioma_jogo((d / "c").string(), "en");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "Erro ao criar pasta WTF: File exists");

  // A folder in place of config.wtf makes the write fail with the write-stage prefix.
  fs::create_directories(d / "b/WTF/config.wtf");
  r = definir_idioma_jogo((d / "b").string(), "en");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro().rfind("Erro ao escrever config.wtf: ", 0), 0u) << r.erro();
}

// As in the settings file test, the read-only config.wtf is only enforced for an ordinary user.
// The write must fail with Permission denied and leave the content unchanged.
TEST(DefinirIdioma, ConfigSomenteLeituraFicaComoEsta) {
  PastaTemporaria d;
  escrever(d / "WTF/config.wtf", "SET locale \"enUS\"\n");
  ::chmod((d / "WTF/config.wtf").c_str(), 0444);
  teste::dar_ao_usuario_comum(d.caminho());
  const std::string r = teste::como_usuario_comum([&] {
    auto r = definir_idioma_jogo(d.str(), "pt");
    return r.ok() ? std::string("<written>") : r.erro();
  });
  EXPECT_EQ(r, "Erro ao escrever config.wtf: Permission denied");
  EXPECT_EQ(ler(d / "WTF/config.wtf"), "SET locale \"enUS\"\n");
}

}  // namespace
}  // namespace corvanta
