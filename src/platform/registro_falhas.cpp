#include "platform/registro_falhas.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace corvanta {

namespace {

constexpr std::size_t TAMANHO_NOME = 48;
constexpr int VAGAS = 16;
// Frames of the crashing thread's stack in the line.
constexpr int QUADROS = 40;
// The crash handler's own stack, per thread.
constexpr std::size_t TAMANHO_PILHA_SINAIS = 64 * 1024;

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

// Where the signal interrupted the thread (the faulting instruction, or
// wherever a sent signal found it).
void* endereco_interrompido(void* contexto) {
  if (!contexto) return nullptr;
#if defined(__x86_64__)
  return reinterpret_cast<void*>(static_cast<ucontext_t*>(contexto)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<void*>(static_cast<ucontext_t*>(contexto)->uc_mcontext.pc);
#else
  return nullptr;
#endif
}

// Opens the log for appending, only when it is a regular file: a FIFO (or
// anything else put there) gets nothing and never blocks the dying process.
// An existing log is made owner-only again. -1 when there is none to write.
int abrir_log() {
  int fd = open(caminho_log, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  (void)fchmod(fd, 0600);
  // A line left without its end (a process that died while writing it)
  // gets one, so this line starts on its own.
  char ultimo = '\n';
  if (st.st_size > 0 && lseek(fd, -1, SEEK_END) >= 0 && read(fd, &ultimo, 1) == 1 && ultimo != '\n')
    (void)!write(fd, "\n", 1);
  return fd;
}

void escrever_em_tudo(int fd, const char* texto, std::size_t n) {
  if (fd >= 0) (void)!write(fd, texto, n);
  (void)!write(STDERR_FILENO, texto, n);
}

void tratar_sinal(int sinal, siginfo_t* info, void* contexto) {
  int erro_salvo = errno;
  // One line per process: a second fault while dying adds nothing.
  if (!registrado.exchange(true)) {
    // First what is known for sure, without its line end: the stack comes
    // after it, and should walking the stack fault, this much is written.
    char linha[1536];
    Escritor e{linha, sizeof linha};
    escrever_hora(e, static_cast<long long>(time(nullptr)));
    long thread = static_cast<long>(syscall(SYS_gettid));
    bool enviado = info && info->si_code <= 0;  // kill(), tgkill(), raise(), abort()
    e.n += compor_linha_falha(linha + e.n, sizeof linha - e.n, sinal, info ? info->si_addr : nullptr,
                              enviado ? static_cast<long>(info->si_pid) : -1, thread, thread == getpid());
    if (e.n > 0 && linha[e.n - 1] == '\n') --e.n;
    int fd = abrir_log();
    escrever_em_tudo(fd, linha, e.n);

    // The stack: backtrace() was called once at installation, so its
    // unwinder is loaded and it allocates nothing here. The frames before
    // the interrupted one are the handlers' own (ours, and WebKit's when it
    // chained to ours).
    void* quadros[QUADROS + 1];
    int n = backtrace(quadros, QUADROS + 1);
    void* onde = endereco_interrompido(contexto);
    int inicio = -1;
    for (int i = 0; i < n && inicio < 0; ++i)
      if (quadros[i] == onde) inicio = i;
    if (inicio < 0 && n > 0 && onde) {
      // Not found by the unwinder (a jump to a bad address): that address,
      // then what the unwinder saw.
      quadros[0] = onde;
      inicio = 0;
    }
    char pilha[2048];
    std::size_t tam = 0;
    if (inicio >= 0) tam = compor_pilha(pilha, sizeof pilha, quadros + inicio, n - inicio, "/proc/self/maps");
    char resto[sizeof pilha + 16];
    Escritor r{resto, sizeof resto};
    if (tam) {
      r.txt("; stack: ");
      r.txt(pilha);
    }
    r.ch('\n');
    escrever_em_tudo(fd, resto, r.n);
    if (fd >= 0) close(fd);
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

// A hexadecimal number at the start of `s`; `s` moves past it.
std::uintptr_t ler_hex(const char*& s) {
  std::uintptr_t v = 0;
  for (;; ++s) {
    char c = *s;
    if (c >= '0' && c <= '9') v = v * 16 + static_cast<std::uintptr_t>(c - '0');
    else if (c >= 'a' && c <= 'f') v = v * 16 + static_cast<std::uintptr_t>(c - 'a' + 10);
    else return v;
  }
}

// One line of /proc/<pid>/maps: "start-end perms offset dev inode   path".
struct Mapeamento {
  std::uintptr_t inicio = 0, fim = 0, deslocamento = 0;
  const char* caminho = "";  // inside the line; empty for anonymous memory
};

// Skips one blank and the field after it.
bool pular_campo(const char*& s) {
  if (*s++ != ' ') return false;
  while (*s && *s != ' ') ++s;
  return true;
}

bool ler_mapeamento(const char* linha, Mapeamento& m) {
  const char* s = linha;
  m.inicio = ler_hex(s);
  if (*s++ != '-') return false;
  m.fim = ler_hex(s);
  if (!pular_campo(s) || *s++ != ' ') return false;  // perms
  m.deslocamento = ler_hex(s);
  if (!pular_campo(s) || !pular_campo(s)) return false;  // dev, inode
  while (*s == ' ') ++s;
  m.caminho = s;
  return true;
}

// Where a module is loaded, from the lines of its file: maps lists them in
// address order, its first one (offset 0) first.
struct Modulo {
  char caminho[512] = "";
  std::uintptr_t base = 0;
  void seguir(const Mapeamento& m) {
    if (std::strncmp(caminho, m.caminho, sizeof caminho) == 0) return;
    std::size_t k = 0;
    for (; m.caminho[k] && k + 1 < sizeof caminho; ++k) caminho[k] = m.caminho[k];
    caminho[k] = '\0';
    base = m.inicio - m.deslocamento;
  }
};

}  // namespace

std::size_t compor_pilha(char* destino, std::size_t tamanho, void* const* enderecos, int n, const char* mapas) {
  constexpr int MAXIMO = 64;
  if (n > MAXIMO) n = MAXIMO;
  if (n < 0) n = 0;
  // Per frame: its module's file name and the offset in it, once found.
  struct Achado {
    char nome[64];
    std::uintptr_t deslocamento;
    bool achado;
  } achados[MAXIMO];
  for (int i = 0; i < n; ++i) achados[i].achado = false;

  int fd = mapas ? open(mapas, O_RDONLY | O_CLOEXEC) : -1;
  if (fd >= 0) {
    char bloco[4096];
    char linha[1024];
    std::size_t tam_linha = 0;
    Modulo modulo;
    auto tratar_linha = [&] {
      linha[tam_linha] = '\0';
      tam_linha = 0;
      Mapeamento m;
      if (!ler_mapeamento(linha, m) || !m.caminho[0]) return;
      modulo.seguir(m);
      for (int i = 0; i < n; ++i) {
        auto a = reinterpret_cast<std::uintptr_t>(enderecos[i]);
        if (achados[i].achado || a < m.inicio || a >= m.fim) continue;
        // The file name only, without the " (deleted)" of a replaced file;
        // a blank would split the list, so it becomes '_'.
        const char* nome = modulo.caminho;
        for (const char* c = modulo.caminho; *c; ++c)
          if (*c == '/') nome = c + 1;
        std::size_t fim = std::strlen(nome);
        constexpr char APAGADO[] = " (deleted)";
        constexpr std::size_t TAM_APAGADO = sizeof APAGADO - 1;
        if (fim >= TAM_APAGADO && std::strcmp(nome + fim - TAM_APAGADO, APAGADO) == 0) fim -= TAM_APAGADO;
        std::size_t k = 0;
        for (; k < fim && k + 1 < sizeof achados[i].nome; ++k)
          achados[i].nome[k] = static_cast<unsigned char>(nome[k]) > 0x20 && nome[k] != 0x7f ? nome[k] : '_';
        achados[i].nome[k] = '\0';
        achados[i].deslocamento = a - modulo.base;
        achados[i].achado = true;
      }
    };
    for (;;) {
      ssize_t lidos = read(fd, bloco, sizeof bloco);
      if (lidos < 0 && errno == EINTR) continue;
      if (lidos <= 0) break;
      for (ssize_t j = 0; j < lidos; ++j) {
        if (bloco[j] == '\n') tratar_linha();
        else if (tam_linha + 1 < sizeof linha) linha[tam_linha++] = bloco[j];
      }
    }
    if (tam_linha) tratar_linha();
    close(fd);
  }

  Escritor e{destino, tamanho};
  for (int i = 0; i < n; ++i) {
    if (i) e.ch(' ');
    if (achados[i].achado) {
      e.txt(achados[i].nome);
      e.ch('+');
      e.hex(achados[i].deslocamento);
    } else {
      e.hex(reinterpret_cast<std::uintptr_t>(enderecos[i]));
    }
  }
  e.fim();
  return e.n < tamanho ? e.n : (tamanho ? tamanho - 1 : 0);
}

namespace {

// The crash handler's stack of one thread, released when the thread ends.
struct PilhaSinais {
  void* memoria = nullptr;
  std::size_t total = 0;
  ~PilhaSinais() {
    if (!memoria) return;
    stack_t desligada{};
    desligada.ss_flags = SS_DISABLE;
    (void)sigaltstack(&desligada, nullptr);
    munmap(memoria, total);
  }
};
thread_local PilhaSinais pilha_da_thread;

}  // namespace

void preparar_pilha_sinais() {
  stack_t atual{};
  if (sigaltstack(nullptr, &atual) == 0 && !(atual.ss_flags & SS_DISABLE)) return;
  long pagina = sysconf(_SC_PAGESIZE);
  if (pagina <= 0) pagina = 4096;
  std::size_t total = TAMANHO_PILHA_SINAIS + static_cast<std::size_t>(pagina);
  void* m = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (m == MAP_FAILED) return;
  // A guard page below it: a handler that overflows this stack faults
  // instead of writing over other memory.
  (void)mprotect(m, static_cast<std::size_t>(pagina), PROT_NONE);
  stack_t pilha{};
  pilha.ss_sp = static_cast<char*>(m) + pagina;
  pilha.ss_size = TAMANHO_PILHA_SINAIS;
  if (sigaltstack(&pilha, nullptr) != 0) {
    munmap(m, total);
    return;
  }
  pilha_da_thread.memoria = m;
  pilha_da_thread.total = total;
}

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
  // The unwinder behind backtrace() is loaded on its first call: made here,
  // so that the handler neither loads nor allocates anything.
  void* aquecer[2];
  (void)backtrace(aquecer, 2);
  struct sigaction a {};
  a.sa_sigaction = tratar_sinal;
  a.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&a.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) sigaction(s, &a, nullptr);
  instalado = true;
}

}  // namespace corvanta
