#include "platform/registro_falhas.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace corvanta {

namespace {

constexpr std::size_t TAMANHO_NOME = 48;
constexpr int VAGAS = 16;

// A short text that any thread may write and the handler may read without
// a lock: one atomic character at a time (a read during a write shows a mix
// of both names at worst).
struct Nome {
  std::atomic<char> c[TAMANHO_NOME];
  void guardar(std::string_view s) {
    std::size_t n = s.size() < TAMANHO_NOME - 1 ? s.size() : TAMANHO_NOME - 1;
    for (std::size_t i = 0; i < n; ++i) c[i].store(s[i], std::memory_order_relaxed);
    c[n].store('\0', std::memory_order_release);
  }
};

struct Vaga {
  std::atomic<int> estado{0};  // 0 free, 1 being filled, 2 in flight
  Nome nome;
};

Vaga vagas[VAGAS];
Nome ultimo_comando;
Nome ultimo_evento;
char caminho_log[4096];
bool instalado = false;
alignas(16) char pilha_alternativa[64 * 1024];

// A small writer into a fixed buffer: async-signal-safe, cuts at the end.
struct Escritor {
  char* p;
  std::size_t tamanho;
  std::size_t n = 0;
  void ch(char c) {
    if (n + 1 < tamanho) p[n++] = c;
  }
  void txt(const char* s) {
    while (*s) ch(*s++);
  }
  void nome(const Nome& nm) {
    for (std::size_t i = 0; i < TAMANHO_NOME; ++i) {
      char c = nm.c[i].load(std::memory_order_acquire);
      if (!c) break;
      // Only printable bytes: the log stays one line of text.
      ch(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f ? c : '?');
    }
  }
  void num(unsigned long long v, int largura = 1) {
    char d[24];
    int k = 0;
    do {
      d[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    while (k < largura) d[k++] = '0';
    while (k) ch(d[--k]);
  }
  void hex(unsigned long long v) {
    txt("0x");
    char d[16];
    int k = 0;
    do {
      d[k++] = "0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v);
    while (k) ch(d[--k]);
  }
  void fim() {
    if (tamanho) p[n < tamanho ? n : tamanho - 1] = '\0';
  }
};

const char* nome_sinal(int s) {
  switch (s) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "signal";
  }
}

// "YYYY-MM-DD HH:MM:SS UTC" from the seconds since the epoch, without the
// C library's (not async-signal-safe) time conversions.
void escrever_hora(Escritor& e, long long t) {
  long long dias = t / 86400, seg = t % 86400;
  if (seg < 0) seg += 86400, --dias;
  // days since 1970-01-01 to a civil date (proleptic Gregorian)
  long long z = dias + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  long long d = doy - (153 * mp + 2) / 5 + 1;
  long long m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  e.num(static_cast<unsigned long long>(y), 4);
  e.ch('-');
  e.num(static_cast<unsigned long long>(m), 2);
  e.ch('-');
  e.num(static_cast<unsigned long long>(d), 2);
  e.ch(' ');
  e.num(static_cast<unsigned long long>(seg / 3600), 2);
  e.ch(':');
  e.num(static_cast<unsigned long long>(seg / 60 % 60), 2);
  e.ch(':');
  e.num(static_cast<unsigned long long>(seg % 60), 2);
  e.txt(" UTC: ");
}

std::atomic<bool> registrado{false};

void tratar_sinal(int sinal, siginfo_t* info, void*) {
  int erro_salvo = errno;
  // One line per process: a second fault while dying adds nothing.
  if (!registrado.exchange(true)) {
    char linha[1536];
    Escritor e{linha, sizeof linha};
    escrever_hora(e, static_cast<long long>(time(nullptr)));
    long thread = static_cast<long>(syscall(SYS_gettid));
    bool enviado = info && info->si_code <= 0;  // kill(), tgkill(), raise(), abort()
    e.n += compor_linha_falha(linha + e.n, sizeof linha - e.n, sinal, info ? info->si_addr : nullptr,
                              enviado ? static_cast<long>(info->si_pid) : -1, thread, thread == getpid());
    int fd = open(caminho_log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      (void)!write(fd, linha, e.n);
      close(fd);
    }
    (void)!write(STDERR_FILENO, linha, e.n);
  }
  errno = erro_salvo;
  // Back to the system's action, whoever called us: a library that installed
  // its handler after ours (WebKit's JavaScript engine does) calls this one
  // for faults that are not its own, and stays installed, so SA_RESETHAND
  // alone would bring the signal straight back here. The signal is blocked
  // while this runs; raised again it is delivered as soon as the handlers
  // return and ends the process the way the system would have (core dump).
  struct sigaction padrao {};
  padrao.sa_handler = SIG_DFL;
  sigemptyset(&padrao.sa_mask);
  sigaction(sinal, &padrao, nullptr);
  raise(sinal);
}

}  // namespace

std::size_t compor_linha_falha(char* destino, std::size_t tamanho, int sinal, const void* endereco,
                               long remetente, long thread, bool thread_principal) {
  Escritor e{destino, tamanho};
  e.txt("fatal signal ");
  e.txt(nome_sinal(sinal));
  e.txt(" (");
  e.num(static_cast<unsigned long long>(sinal < 0 ? 0 : sinal));
  e.txt(")");
  if (remetente >= 0) {
    e.txt(" sent by process ");
    e.num(static_cast<unsigned long long>(remetente));
  } else {
    e.txt(" at address ");
    e.hex(reinterpret_cast<unsigned long long>(endereco));
    // WebKit's release assertions crash on purpose by writing to this address.
    if (reinterpret_cast<unsigned long long>(endereco) == 0xbbadbeefULL) e.txt(" (a WebKit release assertion)");
  }
  e.txt(", thread ");
  e.num(static_cast<unsigned long long>(thread < 0 ? 0 : thread));
  e.txt(thread_principal ? " (main thread)" : " (worker thread)");
  e.txt("; commands in flight: ");
  bool algum = false;
  for (const Vaga& v : vagas) {
    if (v.estado.load(std::memory_order_acquire) != 2) continue;
    if (algum) e.txt(", ");
    e.nome(v.nome);
    algum = true;
  }
  if (!algum) e.txt("none");
  e.txt("; last command: ");
  if (ultimo_comando.c[0].load(std::memory_order_acquire)) e.nome(ultimo_comando);
  else e.txt("none");
  e.txt("; last event: ");
  if (ultimo_evento.c[0].load(std::memory_order_acquire)) e.nome(ultimo_evento);
  else e.txt("none");
  // Room is kept for the line end even when the text was cut.
  if (e.n + 1 >= tamanho && tamanho >= 2) e.n = tamanho - 2;
  e.ch('\n');
  e.fim();
  return e.n;
}

int iniciar_comando(std::string_view nome) {
  ultimo_comando.guardar(nome);
  for (int i = 0; i < VAGAS; ++i) {
    int livre = 0;
    if (vagas[i].estado.compare_exchange_strong(livre, 1, std::memory_order_acq_rel)) {
      vagas[i].nome.guardar(nome);
      vagas[i].estado.store(2, std::memory_order_release);
      return i;
    }
  }
  return -1;
}

void concluir_comando(int vaga) {
  if (vaga >= 0 && vaga < VAGAS) vagas[vaga].estado.store(0, std::memory_order_release);
}

void registrar_evento(std::string_view nome) { ultimo_evento.guardar(nome); }

void instalar_registro_falhas(const std::filesystem::path& arquivo) {
  const std::string& s = arquivo.native();
  if (instalado || s.empty() || s.size() >= sizeof caminho_log) return;
  std::memcpy(caminho_log, s.c_str(), s.size() + 1);
  // Its own stack, so an overflow of the main thread's stack is still logged.
  stack_t pilha{};
  pilha.ss_sp = pilha_alternativa;
  pilha.ss_size = sizeof pilha_alternativa;
  (void)sigaltstack(&pilha, nullptr);
  struct sigaction a {};
  a.sa_sigaction = tratar_sinal;
  a.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&a.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) sigaction(s, &a, nullptr);
  instalado = true;
}

}  // namespace corvanta
