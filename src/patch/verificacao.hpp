// The patch check: is a newer patch published, or is the applied one
// missing from the game folder? Reads the saved configuration and the web
// API's patch manifest; changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/config_jogo.hpp"
#include "lib/api_request.hpp"
#include "lib/app_handle.hpp"
#include "lib/command.hpp"
#include "patch/manifesto.hpp"

namespace corvanta {

inline constexpr std::string_view CAMINHO_MANIFESTO_PATCH = "/api/patches/latest";

struct InfoPatch {
  std::string versao_remota;
  std::string versao_local;
  bool patch_disponivel = false;
  bool pode_reaplicar = false;
  std::string url_download;
  std::string notas;

  bool operator==(const InfoPatch&) const = default;
  // The reply: the six fields in this order.
  JsonOrdenado para_json() const;
};

// The decision for a loaded configuration and a manifest (none: no patch
// published). `tem_patch` tells whether a game folder holds the applied
// patch's archives; it is asked only when that matters.
InfoPatch decidir_patch(const GameConfig& cfg, const std::optional<ManifestoPatch>& manifesto,
                        const std::function<bool(const std::string&)>& tem_patch);

// Milliseconds since the Unix epoch (0 before it).
std::uint64_t agora_ms_epoch();

// The manifest's address for one check: base + path + "?_t=" + ms.
std::string url_manifesto_patch(const std::string& base, std::uint64_t ms);

// The whole check: an InfoPatch, or one of the error texts
// (carregar_config's, "Erro ao verificar patch do jogo: ...",
// "Servidor de patches retornou status ...", "Erro ao ler manifesto de
// patch: ...", "Erro ao criar cliente HTTP compartilhado: ...").
Resposta verificar_patch_jogo(AppHandle& app, const AmbienteApi& ambiente);
Resposta verificar_patch_jogo(AppHandle& app);

}  // namespace corvanta
