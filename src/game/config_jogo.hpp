// The saved game configuration, "game-config.json" in the app-data folder.
//
// The file is the only store: every load reads it again, every save
// rewrites it whole. The patch commands load and save it through
// `carregar_config` / `salvar_config` too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lib/app_handle.hpp"
#include "lib/command.hpp"
#include "game/resultado.hpp"

namespace corvanta {

struct GameConfig {
  std::optional<std::string> pasta_jogo;
  std::optional<std::string> exe_selecionado;
  std::string realmlist;
  std::string idioma;
  std::string versao_patch;

  bool operator==(const GameConfig&) const = default;
};

// "set realmlist " followed by the realm host.
std::string realmlist_padrao();

// {none, none, realmlist_padrao(), "pt", ""}.
GameConfig config_padrao();

// Path of "game-config.json"; creates the app-data folder (a failure is
// left to the read or write that follows). None when the app-data folder
// cannot be determined.
std::optional<std::filesystem::path> caminho_config(AppHandle& app);

// Loads the configuration. An absent file gives the defaults (nothing is
// written); any other failure is an error text ("Erro ao ler config: ...",
// "Erro ao parsear config: ...", or the missing app-data folder).
Resultado<GameConfig> carregar_config(AppHandle& app);

// Writes all five fields whole (temporary file + rename). Returns an
// error text on failure.
std::optional<std::string> salvar_config(AppHandle& app, const GameConfig& cfg);

// The file text: pretty JSON, two-space indent, declared key order, no final
// line feed. Fails ("texto" holds the writer's message) on a text that is
// not valid UTF-8.
Resultado<std::string> config_jogo_para_json(const GameConfig& cfg);

// Strict reader of the file text: object or array form, duplicate keys
// refused, unknown keys skipped, null only for the two optional fields.
// The error text carries the fault with its line and column.
Resultado<GameConfig> ler_config_jogo(std::string_view texto);

// The same rules over an already parsed JSON value (the `config` argument
// of salvar_config_jogo); the error text has no position.
Resultado<GameConfig> ler_config_jogo(const Json& valor);

// The reply form: one object, five keys in declared order, null for none.
JsonOrdenado config_jogo_para_resposta(const GameConfig& cfg);

}  // namespace corvanta
