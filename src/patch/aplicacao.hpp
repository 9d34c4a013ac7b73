// Applying a patch: the archive is downloaded into the private temporary
// folder through the download engine (job "patch"), unpacked over the game
// folder in process, deleted, and the version recorded as `versao_patch`.
// Progress goes out on "progresso-patch-jogo": the engine's download
// payloads, one extraction marker, then one payload per archive entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "download/engine.hpp"
#include "lib/app_handle.hpp"
#include "lib/command.hpp"

namespace corvanta {

inline constexpr std::string_view EVENTO_PATCH = "progresso-patch-jogo";
inline constexpr std::string_view ID_JOB_PATCH = "patch";
inline constexpr std::size_t LIMITE_AMOSTRA_PATCH = 500;
// The fixed archive name that every run deletes first.
inline constexpr std::string_view NOME_PATCH_ANTIGO = "corvanta-game-patch.zip";

// Every character that is not an ASCII letter, digit, "-" or "." becomes one
// "_", whatever its encoded length; an invalid byte counts as one character.
std::string sanear_nome_arquivo(std::string_view texto);
// sanear_nome_arquivo, or "desconhecida" when that is empty.
std::string rotulo_versao(std::string_view versao);
// "corvanta-game-patch-v" + rotulo_versao(versao) + ".zip" in `pasta_temp`.
std::filesystem::path caminho_arquivo_patch(const std::filesystem::path& pasta_temp, std::string_view versao);

// {baixado 0, estado "extraindo", fase "extraindo", porcentagem 0, total 0,
// velocidade 0}, keys sorted.
Json payload_inicio_extracao_patch();
// {arquivo_atual, fase "extraindo", porcentagem, total_arquivos}, keys
// sorted; porcentagem = atual * 100 / total rounded down, 0 for total 0.
Json payload_progresso_extracao_patch(std::uint32_t atual, std::uint32_t total);

// The whole run: null, or the error text. A second run while one is in
// progress is refused at once.
Resposta baixar_e_aplicar_patch(const std::string& url, const std::string& versao, const std::string& pasta_jogo,
                                AppHandle& app);
// The same with the temporary folder and the engine's clock given.
Resposta baixar_e_aplicar_patch(const std::string& url, const std::string& versao, const std::string& pasta_jogo,
                                AppHandle& app, const std::filesystem::path& pasta_temp, RelogioDownload& relogio);

}  // namespace corvanta
