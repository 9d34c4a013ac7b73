/*
 * Answers whether a patch is due. verificar_patch_jogo loads the configuration and fetches the
 * manifest with a timestamped, no-cache request. It hands the parsed manifest, or none on 404, to
 * decidir_patch, and the resulting InfoPatch becomes the JSON reply. Every other failure becomes
 * an error text.
 */
#include "patch/verificacao.hpp"

#include <chrono>

#include "game/verificacoes.hpp"
#include "lib/http_client.hpp"
#include "lib/http_status.hpp"
#include "version/versao.hpp"

namespace corvanta {

JsonOrdenado InfoPatch::para_json() const {
  JsonOrdenado j = JsonOrdenado::object();
  j["versao_remota"] = versao_remota;
  j["versao_local"] = versao_local;
  j["patch_disponivel"] = patch_disponivel;
  j["pode_reaplicar"] = pode_reaplicar;
  j["url_download"] = url_download;
  j["notas"] = notas;
  return j;
}

InfoPatch decidir_patch(const GameConfig& cfg, const std::optional<ManifestoPatch>& manifesto,
                        const std::function<bool(const std::string&)>& tem_patch) {
  InfoPatch info;
  info.versao_local = cfg.versao_patch;
  if (!manifesto) return info;
  const ManifestoPatch& m = *manifesto;
  // An empty remote version never counts as newer.
  bool mais_novo = !m.versao.empty() && versao_desatualizada(info.versao_local, m.versao);
  // The folder check runs only when a patch was applied and a game folder is set; otherwise the &&
  // operator skips the tem_patch call.
  bool ausente = !info.versao_local.empty() && cfg.pasta_jogo && !tem_patch(*cfg.pasta_jogo);
  info.versao_remota = m.versao;
  info.patch_disponivel = mais_novo || ausente;
  // Reapplying requires a usable manifest with nothing newer and nothing missing, so
  // patch_disponivel and pode_reaplicar are never both true.
  info.pode_reaplicar = !m.versao.empty() && !m.url.empty() && !mais_novo && !ausente;
  info.url_download = m.url;
  info.notas = m.notas.value_or("");
  return info;
}

std::uint64_t agora_ms_epoch() {
  auto d = std::chrono::system_clock::now().time_since_epoch();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  // A clock before the epoch gives 0 instead of wrapping the unsigned result.
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

std::string url_manifesto_patch(const std::string& base, std::uint64_t ms) {
  // The changing _t query makes each check a distinct address, alongside the no-cache headers.
  return base + std::string(CAMINHO_MANIFESTO_PATCH) + "?_t=" + std::to_string(ms);
}

Resposta verificar_patch_jogo(AppHandle& app, const AmbienteApi& ambiente) {
  auto cfg = carregar_config(app);
  if (!cfg.ok()) return Resposta::erro(cfg.erro());

  ClienteHttp* cliente = nullptr;
  try {
    // Creating the shared client can throw; its message becomes the error.
    cliente = &ambiente.cliente();
  } catch (const ErroClienteHttp& e) {
    return Resposta::erro(e.what());
  }

  PedidoHttp pedido;
  pedido.url = url_manifesto_patch(ambiente.base, agora_ms_epoch());
  pedido.cabecalhos = {"Cache-Control: no-cache, no-store, must-revalidate", "Pragma: no-cache"};
  // The status decides at the head: the body of 404 and of every other
  // answer outside 2xx is never read.
  auto [status_recusado, r] = executar_so_2xx(*cliente, pedido);
  // A 404 means nothing is published, so the reply carries only the local version, with both flags
  // false.
  if (status_recusado == 404)
    return Resposta::valor(decidir_patch(cfg.valor(), std::nullopt, tem_patch_instalado).para_json());
  if (status_recusado) return Resposta::erro("Servidor de patches retornou status " + texto_status_http(*status_recusado));
  if (auto* falha = std::get_if<FalhaHttp>(&r)) {
    if (falha->etapa == EtapaFalhaHttp::Envio) return Resposta::erro("Erro ao verificar patch do jogo: " + falha->mensagem);
    return Resposta::erro("Erro ao ler manifesto de patch: " + falha->mensagem);
  }
  auto m = ler_manifesto_patch(std::get<RespostaHttp>(r).corpo);
  if (!m.ok()) return Resposta::erro("Erro ao ler manifesto de patch: erro ao decodificar o corpo da resposta: " + m.erro());
  return Resposta::valor(decidir_patch(cfg.valor(), m.valor(), tem_patch_instalado).para_json());
}

Resposta verificar_patch_jogo(AppHandle& app) { return verificar_patch_jogo(app, ambiente_api_padrao()); }

}  // namespace corvanta
