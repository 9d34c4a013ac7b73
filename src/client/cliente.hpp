// Installing the game client: downloading its archive through the download
// engine ("cliente" job) and unpacking it into the game folder. Also the
// subsystem's command list (download control, client download, extraction).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "download/engine.hpp"
#include "lib/app_handle.hpp"
#include "lib/command.hpp"

namespace corvanta {

inline constexpr std::string_view CAMINHO_ARQUIVO_CLIENTE = "/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip";
inline constexpr std::size_t LIMITE_AMOSTRA_CLIENTE = 2000;
inline constexpr std::chrono::milliseconds INTERVALO_PROGRESSO_EXTRACAO{500};

// The client archive's address on the object storage.
std::string url_cliente();

// Downloads the archive into `caminho_destino` (job "cliente", events
// "progresso-download"); null or the error text.
Resposta baixar_cliente(const std::string& caminho_destino, AppHandle& app);
Resposta baixar_cliente(const std::string& caminho_destino, AppHandle& app, const std::string& url,
                        RelogioDownload& relogio);

// Unpacks the archive into `pasta_destino`, dropping a folder level shared by
// every entry, with "progresso-extracao" events; the archive is deleted after
// success. null or the error text.
Resposta extrair_cliente(const std::string& caminho_zip, const std::string& pasta_destino, AppHandle& app);
Resposta extrair_cliente(const std::string& caminho_zip, const std::string& pasta_destino, AppHandle& app,
                         const std::function<std::chrono::steady_clock::time_point()>& agora);

// `controlar_download` (quick), `baixar_cliente` (slow), `extrair_cliente`
// (slow), in table order.
std::vector<Comando> comandos_download();

}  // namespace corvanta
