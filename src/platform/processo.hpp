// Child processes: starting a program in a working folder, asking without
// waiting whether a child has ended, releasing a child so it is still
// reaped, and asking the system whether any process with a given id runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvanta {

struct ProcessoIniciado {
  pid_t pid = 0;
  std::string erro;  // empty on success: the system's error text otherwise
  bool ok() const { return erro.empty(); }
};

// Starts `programa` with `argumentos` (argv[1..]) in `pasta_trabalho`, with
// the launcher's environment and standard streams, default signal handling
// and an empty signal mask. It inherits no descriptor of the launcher but
// the three standard streams.
ProcessoIniciado iniciar_processo(const std::filesystem::path& programa,
                                  const std::vector<std::string>& argumentos,
                                  const std::filesystem::path& pasta_trabalho);

// True when the file begins with "MZ" (a Windows program).
bool eh_programa_windows(const std::filesystem::path& arquivo);

// The first executable regular file named `nome` in the folders of PATH.
std::optional<std::filesystem::path> procurar_no_path(const std::string& nome);

// Starts an executable as the user would: a Windows program through `wine`
// from PATH (when not on Windows), anything else directly.
ProcessoIniciado iniciar_executavel(const std::filesystem::path& executavel,
                                    const std::filesystem::path& pasta_trabalho);

// What a short run of a program left: its standard output (at most the
// limit asked for) and how it ended.
struct ExecucaoCurta {
  std::string erro;       // the program could not be started: the system's text
  std::string saida;      // standard output, up to the limit
  bool saida_demais = false;  // it wrote more than the limit
  bool prazo_esgotado = false;  // it had not ended in time and was killed
  int codigo = -1;        // exit code; -1 when it did not exit by itself
  int sinal = 0;          // the signal that ended it, else 0
  bool saiu_com(int c) const { return erro.empty() && !saida_demais && !prazo_esgotado && sinal == 0 && codigo == c; }
};

// Runs `programa` with `argumentos` once and waits at most `prazo` for it to
// end: in "/" as its working folder, with exactly the environment
// `ambiente` ("NAME=value" entries), standard input and error on /dev/null
// and standard output read into `saida` up to `limite_saida` bytes, and no
// other descriptor of the launcher. It runs in a process group of its own;
// whatever happens, that group is killed and the program reaped before the
// answer, so nothing it started is left.
ExecucaoCurta executar_curto(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                             const std::vector<std::string>& ambiente, std::chrono::milliseconds prazo,
                             std::size_t limite_saida);

enum class EstadoFilho { Rodando, Terminou, Erro };

// Asks, without waiting, whether our child `pid` has ended (and reaps it
// when it has). On Erro, `erro` holds the system's error text.
EstadoFilho consultar_filho(pid_t pid, std::string& erro);

// Lets go of a child without stopping it: a background waiter reaps it when
// it ends, so it never lingers as a zombie.
void liberar_filho(pid_t pid);

// Whether a process (not a thread) with exactly this id exists and has not
// ended (zombies count as ended), from /proc. nullopt with `erro` set when
// the system cannot be asked.
std::optional<bool> processo_em_execucao(std::uint32_t pid, std::string& erro);

}  // namespace corvanta
