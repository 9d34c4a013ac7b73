// Discord rich presence. The page reports what the player is doing through
// the quick command `atualizar_presenca`; the command only queues a message.
// One background thread, started by the first message, owns the connection
// to the Discord desktop client (its local socket "discord-ipc-N") and
// writes the activity frames. Once a connection has succeeded it is kept for
// the life of the process: a Discord client that is closed or restarted
// shows the presence again only after the launcher is started again.
//
// Presence is best effort: nothing that happens on the Discord side reaches
// the page, and nothing is logged.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/command.hpp"

namespace corvanta {

// Built-in configuration of the presence.
inline constexpr std::string_view ID_APLICACAO_DISCORD = "1318457290312446022";
inline constexpr std::string_view URL_SITE_EN = "https://corvanta.gg/en";

enum class TipoPresenca { Launcher, Jogando, Baixando, Limpar };

struct MensagemPresenca {
  TipoPresenca tipo = TipoPresenca::Launcher;
  std::uint32_t porcentagem = 0;  // "baixando" only
};

// "limpar", "baixando" and "jogando" (exactly); anything else: launcher.
TipoPresenca tipo_do_estado(std::string_view estado);

// Queues a message for the presence thread, starting the channel and the
// thread on first use. Never blocks, never fails.
void enviar_presenca(TipoPresenca tipo, std::uint32_t porcentagem);

// The activity record: assets, buttons, details, details_url, state, and
// timestamps.start only when `inicio` is given.
Json montar_atividade(std::string_view detalhes, std::string_view estado, std::optional<std::int64_t> inicio);

// One frame: opcode and payload length (both 32-bit little-endian), then the
// payload as compact JSON with sorted keys, non-ASCII written as UTF-8.
std::string quadro_discord(std::uint32_t opcode, const Json& payload);

// The Discord sockets tried, in order: discord-ipc-0 to discord-ipc-9 in
// $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp (the first that is set).
std::vector<std::filesystem::path> sockets_discord();

// Bounds every read and write on the Discord socket (default 5 s). The
// handshake reply must arrive within it.
void definir_tempo_limite_presenca(std::chrono::milliseconds limite);
// Longest handshake reply accepted; a longer announced length fails the
// connection attempt.
inline constexpr std::uint32_t TAMANHO_MAXIMO_RESPOSTA_DISCORD = 64 * 1024;

// How many messages the presence thread has finished with (applied or
// discarded), and a wait for that count. For tests.
std::uint64_t presenca_mensagens_tratadas();
bool esperar_presenca_tratadas(std::uint64_t quantas, std::chrono::milliseconds limite);
// For tests, which share one presence thread in one process: the thread
// closes its connection before the next message, as a new process would
// start without one.
void esquecer_conexao_presenca();

// `atualizar_presenca` {estado: text, progresso?: u32}, quick; answers null.
Comando comando_atualizar_presenca();

}  // namespace corvanta
