// The program's start: choosing the run mode and assembling each mode in
// the web-view shell.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app_config/app_config.hpp"
#include "shell/construtor_app.hpp"

namespace corvanta {

inline constexpr std::string_view NOME_BAT_UPDATER = "corvanta-updater.bat";
inline constexpr std::size_t PILHA_THREAD_CONFIG = 8u * 1024u * 1024u;
// The updater mode's fatal start failure.
inline constexpr std::string_view FALHA_INICIAR_UPDATER = "erro ao iniciar updater";

struct EscolhaModo {
  enum class Modo { Normal, Updater };
  Modo modo = Modo::Normal;
  std::string caminho_args;  // updater mode: the second argument, unchanged
};

// Updater mode when there are at least 3 arguments (program path included)
// and the first one after the path is exactly "--updater"; everything after
// the second argument is ignored. Normal mode otherwise. Arguments are taken
// as the bytes the system gave, so the flag is compared byte for byte.
EscolhaModo escolher_modo_execucao(const std::vector<std::string>& argumentos);

// Deletes "corvanta-updater.bat" from `pasta`. Every failure (missing file,
// no access, a folder of that name) is ignored.
void apagar_bat_updater(const std::filesystem::path& pasta);
// The same, in the private temporary folder; a folder that cannot be had is
// ignored as well.
void apagar_bat_updater();

// Builds the application configuration on its own thread with an 8 MiB
// stack. A thread that cannot be created, or a build that fails, ends the
// process with exit code 101.
AppConfig construir_config_em_thread(ConjuntoAssets assets, std::size_t pilha = PILHA_THREAD_CONFIG);

// The normal mode: registers the opener (with its link script), the
// dialogs, the setup hook, the window-event hook and the command
// dispatcher, in that order, then runs the application.
int executar_launcher(ConstrutorApp& app, ConjuntoAssets assets);

// The updater mode: the opener, the mode's own dispatcher (its two commands
// only) and its setup hook, which keeps `caminho_args` for the commands. A
// start that fails ends with "erro ao iniciar updater" and the shell's error.
int executar_updater(ConstrutorApp& app, ConjuntoAssets assets, const std::string& caminho_args);

}  // namespace corvanta
