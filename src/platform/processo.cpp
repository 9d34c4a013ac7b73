#include "platform/processo.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/registro_falhas.hpp"

extern char** environ;

namespace corvanta {
namespace fs = std::filesystem;

namespace {

// `textos` as the null-ended array of pointers exec wants (they stay owned
// by `textos`).
std::vector<char*> lista_c(std::vector<std::string>& textos) {
  std::vector<char*> r;
  for (auto& t : textos) r.push_back(t.data());
  r.push_back(nullptr);
  return r;
}

// The launcher may block or ignore signals (SIGPIPE for its sockets); a
// child starts with an empty mask and the default handling of every signal.
// `flags` adds to the spawn flags this sets.
void sinais_padrao(posix_spawnattr_t& attr, short flags) {
  sigset_t vazio, todos;
  sigemptyset(&vazio);
  sigfillset(&todos);
  sigdelset(&todos, SIGKILL);
  sigdelset(&todos, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &vazio);
  posix_spawnattr_setsigdefault(&attr, &todos);
  posix_spawnattr_setflags(&attr, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | flags));
}

// A child gets the standard streams and nothing else: descriptors that the
// launcher or its libraries opened without close-on-exec (GLib's, WebKit's,
// the download's files) are closed in the child before the program runs.
int sem_descritores_herdados(posix_spawn_file_actions_t& acoes) {
  return posix_spawn_file_actions_addclosefrom_np(&acoes, STDERR_FILENO + 1);
}

}  // namespace

ProcessoIniciado iniciar_processo(const fs::path& programa, const std::vector<std::string>& argumentos,
                                  const fs::path& pasta_trabalho) {
  ProcessoIniciado r;
  std::vector<std::string> textos{programa.string()};
  textos.insert(textos.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv = lista_c(textos);

  posix_spawn_file_actions_t acoes;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&acoes);
  posix_spawnattr_init(&attr);
  int e = posix_spawn_file_actions_addchdir_np(&acoes, pasta_trabalho.c_str());
  if (e == 0) e = sem_descritores_herdados(acoes);
  sinais_padrao(attr, 0);
  pid_t pid = 0;
  if (e == 0) e = posix_spawn(&pid, programa.c_str(), &acoes, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&attr);
  if (e != 0) {
    r.erro = std::strerror(e);
    return r;
  }
  r.pid = pid;
  return r;
}

ExecucaoCurta executar_curto(const fs::path& programa, const std::vector<std::string>& argumentos,
                             const std::vector<std::string>& ambiente, std::chrono::milliseconds prazo,
                             std::size_t limite_saida) {
  using Relogio = std::chrono::steady_clock;
  ExecucaoCurta r;
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) {
    r.erro = std::strerror(errno);
    return r;
  }
  std::vector<std::string> textos{programa.string()};
  textos.insert(textos.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv = lista_c(textos);
  std::vector<std::string> vars(ambiente);
  std::vector<char*> envp = lista_c(vars);

  posix_spawn_file_actions_t acoes;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&acoes);
  posix_spawnattr_init(&attr);
  int e = posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (e == 0) e = posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
  if (e == 0) e = posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (e == 0) e = posix_spawn_file_actions_addchdir_np(&acoes, "/");
  if (e == 0) e = sem_descritores_herdados(acoes);  // after the dup2: the pipe's own end goes too
  posix_spawnattr_setpgroup(&attr, 0);  // a group of its own, killed as a whole below
  sinais_padrao(attr, POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  if (e == 0) e = posix_spawn(&pid, programa.c_str(), &acoes, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&attr);
  ::close(tubo[1]);
  if (e != 0) {
    ::close(tubo[0]);
    r.erro = std::strerror(e);
    return r;
  }

  const auto prazo_final = Relogio::now() + prazo;
  auto resta_ms = [&] {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(prazo_final - Relogio::now()).count();
    return ms > 0 ? static_cast<int>(std::min<long long>(ms, 1000)) : 0;
  };
  char buf[4096];
  for (;;) {
    pollfd p{tubo[0], POLLIN, 0};
    const int ms = resta_ms();
    int pr = ms > 0 ? ::poll(&p, 1, ms) : 0;
    if (pr < 0 && errno == EINTR) continue;
    if (pr == 0) {
      if (resta_ms() > 0) continue;
      r.prazo_esgotado = true;
      break;
    }
    ssize_t n = ::read(tubo[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end of its output (or a broken pipe)
    r.saida.append(buf, static_cast<std::size_t>(std::min<ssize_t>(n, static_cast<ssize_t>(limite_saida + 1))));
    if (r.saida.size() > limite_saida) {
      r.saida.resize(limite_saida);
      r.saida_demais = true;
      break;
    }
  }
  ::close(tubo[0]);
  // Its output has ended; it must also end in time. Waited for without
  // reaping, so its id (the group's) cannot be taken by another process
  // before the group is killed.
  while (!r.prazo_esgotado && !r.saida_demais) {
    siginfo_t si{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &si, WEXITED | WNOHANG | WNOWAIT) != 0 && errno != EINTR) break;
    if (si.si_pid == pid) break;
    if (resta_ms() == 0) {
      r.prazo_esgotado = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!r.prazo_esgotado && !r.saida_demais) {
    if (WIFEXITED(status)) r.codigo = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) r.sinal = WTERMSIG(status);
  }
  return r;
}

bool eh_programa_windows(const fs::path& arquivo) {
  int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char m[2] = {};
  ssize_t n = ::read(fd, m, 2);
  ::close(fd);
  return n == 2 && m[0] == 'M' && m[1] == 'Z';
}

std::optional<fs::path> procurar_no_path(const std::string& nome) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view resto = path;
  while (true) {
    auto dois_pontos = resto.find(':');
    std::string_view pasta = resto.substr(0, dois_pontos);
    if (!pasta.empty() && pasta.front() == '/') {  // relative PATH entries are never searched
      fs::path p = fs::path(std::string(pasta)) / nome;
      struct stat st {};
      if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0) return p;
    }
    if (dois_pontos == std::string_view::npos) break;
    resto.remove_prefix(dois_pontos + 1);
  }
  return std::nullopt;
}

ProcessoIniciado iniciar_executavel(const fs::path& caminho, const fs::path& pasta_trabalho) {
  // The child changes folder before it runs the program, so a relative path
  // would be looked up from the wrong place.
  std::error_code ec;
  fs::path executavel = fs::absolute(caminho, ec);
  if (ec) executavel = caminho;
#ifndef _WIN32
  if (eh_programa_windows(executavel)) {
    auto wine = procurar_no_path("wine");
    if (!wine) {
      ProcessoIniciado r;
      r.erro = "programa `wine` não encontrado no PATH (necessário para executar programas do Windows)";
      return r;
    }
    return iniciar_processo(*wine, {executavel.string()}, pasta_trabalho);
  }
#endif
  return iniciar_processo(executavel, {}, pasta_trabalho);
}

EstadoFilho consultar_filho(pid_t pid, std::string& erro) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return EstadoFilho::Rodando;
  if (r == pid) return EstadoFilho::Terminou;
  erro = std::strerror(errno);
  return EstadoFilho::Erro;
}

void liberar_filho(pid_t pid) {
  if (pid <= 0) return;
  try {
    nova_thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to wait with: try once now; at worst the child stays a
    // zombie until the launcher ends.
    int status = 0;
    ::waitpid(pid, &status, WNOHANG);
  }
}

std::optional<bool> processo_em_execucao(std::uint32_t pid, std::string& erro) {
  struct stat st {};
  if (::stat("/proc/self", &st) != 0) {
    erro = std::string("/proc indisponível: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (pid == 0) return false;
  const std::string dec = std::to_string(pid);
  std::ifstream f("/proc/" + dec + "/status");
  if (!f) {
    if (errno == ENOENT || errno == ESRCH || errno == 0) return false;
    erro = std::strerror(errno);
    return std::nullopt;
  }
  // A thread id also has an entry under /proc; only a process whose thread
  // group id is exactly the asked id counts.
  std::string linha, estado, tgid;
  while (std::getline(f, linha)) {
    if (linha.rfind("State:", 0) == 0) {
      std::istringstream in(linha.substr(6));
      in >> estado;
    } else if (linha.rfind("Tgid:", 0) == 0) {
      std::istringstream in(linha.substr(5));
      in >> tgid;
    }
  }
  if (tgid != dec) return false;
  return !(estado == "Z" || estado == "X" || estado.empty());
}

}  // namespace corvanta
