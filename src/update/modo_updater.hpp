// The updater mode: the copy of the launcher started with "--updater <args
// file>" downloads the new launcher (job "updater", events
// "progresso-atualizacao"), checks it, swaps it in for the old executable,
// starts it and ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "download/engine.hpp"
#include "lib/app_handle.hpp"
#include "lib/command.hpp"
#include "lib/dispatcher.hpp"
#include "platform/executavel.hpp"
#include "platform/processo.hpp"

namespace corvanta {

inline constexpr std::chrono::seconds ESPERA_ANTES_SUBSTITUIR{2};
inline constexpr int MAX_TENTATIVAS_REMOCAO = 30;
inline constexpr std::chrono::milliseconds INTERVALO_REMOCAO{500};
inline constexpr std::chrono::seconds ESPERA_SAIDA_UPDATER{10};
// The largest launcher the updater downloads; a bigger (or endless) body is
// refused before it fills the disk.
inline constexpr std::uint64_t TAMANHO_MAXIMO_ATUALIZACAO = 512ull * 1024 * 1024;

// The switch with which the launcher only prints its version (a line) and
// ends with 0; the updater starts a new launcher once with it before the
// swap, with a minimal environment, and waits at most PRAZO_TESTE_NOVO_LAUNCHER.
inline constexpr std::string_view OPCAO_VERSAO = "--versao";
inline constexpr std::chrono::seconds PRAZO_TESTE_NOVO_LAUNCHER{5};
inline constexpr std::size_t LIMITE_SAIDA_VERSAO = 64;

// The version `programa` prints for OPCAO_VERSAO: started with only
// CORVANTA_AUTOMATION passed on (when it is "1" here, so a test build reports
// its test version as the running one does), in "/", its output bounded;
// nullopt unless it printed exactly one non-empty line and exited with 0
// within the time. Nothing it started is left running.
std::optional<std::string> versao_relatada_por(const std::filesystem::path& programa);

// The arguments-file path the updater was started with (managed state of
// the mode, set by its setup hook).
void definir_caminho_args_updater(std::string caminho);
std::string caminho_args_updater();

// The arguments file as a JSON value of any shape, or the error text.
Resposta ler_args_updater(const std::string& caminho_args);

// What the replacement needs of the system, replaceable in tests.
struct AmbienteSubstituicao {
  std::function<std::filesystem::path()> pasta_temp;  // throws when it cannot be had
  std::string storage;                                // origin the download must come from
  std::function<ResultadoDownload(JobDownload)> baixar;
  std::function<void(std::chrono::milliseconds)> dormir;
  // One try to move the fresh file over the old one: 0 or an errno.
  std::function<int(const std::filesystem::path& de, const std::filesystem::path& para)> renomear;
  std::function<ProcessoIniciado(const std::filesystem::path& programa)> iniciar;
  // The trial start of the new launcher (`versao_relatada_por`).
  std::function<std::optional<std::string>(const std::filesystem::path& programa)> versao_relatada;
  // Starts the detached exit thread; false when it cannot be created.
  std::function<bool()> iniciar_saida;
  std::function<void(EtapaTroca)> observar_troca;
};
AmbienteSubstituicao ambiente_substituicao_padrao();

// The whole replacement; null or the error text.
Resposta baixar_e_substituir(const std::string& url, const std::string& exe_original,
                             const std::string& caminho_args, AppHandle& app, const AmbienteSubstituicao& amb);

// The mode's two commands, `ler_args_updater` (quick) and
// `baixar_e_substituir` (slow).
const std::vector<Comando>& tabela_modo_updater();

// The mode's dispatcher: only the two names above; false for any other.
bool despachar_comando_updater(ChamadaComando chamada, AppHandle& app);

// Body of the exit thread: sleeps ESPERA_SAIDA_UPDATER, ends the process (0).
[[noreturn]] void encerrar_apos_espera();

}  // namespace corvanta
