#include "patch/aplicacao.hpp"

#include <glib.h>

#include <atomic>
#include <limits>
#include <system_error>

#include "game/config_jogo.hpp"
#include "platform/paths.hpp"
#include "platform/zip.hpp"

namespace corvanta {
namespace fs = std::filesystem;

namespace {

// One run at a time: the job id "patch" is held only while the download
// runs, and a second run during the extraction would resume into the very
// archive that is being unpacked.
std::atomic<bool> PATCH_EM_ANDAMENTO{false};

// The extraction picks its workers from the machine and the archive; the
// per-entry events still count up one by one (see op.progresso below).
constexpr unsigned THREADS_EXTRACAO_PATCH = 0;

bool ascii_permitido(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The length of the well-formed UTF-8 character at `s[i]`, or 1 for a byte
// that does not start one.
std::size_t tamanho_caractere(std::string_view s, std::size_t i) {
  gunichar c = g_utf8_get_char_validated(s.data() + i, static_cast<gssize>(s.size() - i));
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return 1;
  return static_cast<std::size_t>(g_utf8_next_char(s.data() + i) - (s.data() + i));
}

void emitir(AppHandle& app, const Json& payload) {
  try {
    app.emitir(EVENTO_PATCH, payload);
  } catch (...) {
  }
}

}  // namespace

std::string sanear_nome_arquivo(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    unsigned char c = static_cast<unsigned char>(texto[i]);
    if (c < 0x80) {
      r += ascii_permitido(c) ? static_cast<char>(c) : '_';
      ++i;
    } else {
      r += '_';
      i += tamanho_caractere(texto, i);
    }
  }
  return r;
}

std::string rotulo_versao(std::string_view versao) {
  std::string r = sanear_nome_arquivo(versao);
  return r.empty() ? "desconhecida" : r;
}

fs::path caminho_arquivo_patch(const fs::path& pasta_temp, std::string_view versao) {
  return pasta_temp / ("corvanta-game-patch-v" + rotulo_versao(versao) + ".zip");
}

Json payload_inicio_extracao_patch() {
  Json j = Json::object();
  j["baixado"] = 0;
  j["estado"] = "extraindo";
  j["fase"] = "extraindo";
  j["porcentagem"] = 0;
  j["total"] = 0;
  j["velocidade"] = 0;
  return j;
}

Json payload_progresso_extracao_patch(std::uint32_t atual, std::uint32_t total) {
  Json j = Json::object();
  j["arquivo_atual"] = atual;
  j["fase"] = "extraindo";
  j["porcentagem"] = total == 0 ? 0u : static_cast<std::uint32_t>(std::uint64_t{atual} * 100 / total);
  j["total_arquivos"] = total;
  return j;
}

Resposta baixar_e_aplicar_patch(const std::string& url, const std::string& versao, const std::string& pasta_jogo,
                                AppHandle& app) {
  fs::path temp;
  try {
    temp = pasta_temporaria();
  } catch (const std::exception& e) {
    return Resposta::erro(std::string("Erro ao preparar a pasta temporária: ") + e.what());
  }
  return baixar_e_aplicar_patch(url, versao, pasta_jogo, app, temp, relogio_sistema());
}

Resposta baixar_e_aplicar_patch(const std::string& url, const std::string& versao, const std::string& pasta_jogo,
                                AppHandle& app, const fs::path& pasta_temp, RelogioDownload& relogio) {
  bool livre = false;
  if (!PATCH_EM_ANDAMENTO.compare_exchange_strong(livre, true))
    return Resposta::erro("Já existe uma atualização de patch em andamento. Aguarde ela terminar.");
  struct Liberar {
    ~Liberar() { PATCH_EM_ANDAMENTO.store(false); }
  } liberar;

  // Nothing to fetch: say so instead of letting the engine try.
  if (url.empty()) return Resposta::erro("Endereço de download do patch vazio: nenhum patch para baixar.");

  // 1-2. The archive's path; the fixed old name goes.
  fs::path arquivo = caminho_arquivo_patch(pasta_temp, versao);
  std::error_code ec;
  fs::remove(pasta_temp / std::string(NOME_PATCH_ANTIGO), ec);

  // 3. The download (https only, loopback excepted: the engine refuses
  // anything else before a byte is sent).
  JobDownload job;
  job.url = url;
  job.destino = arquivo;
  job.id = std::string(ID_JOB_PATCH);
  job.evento = std::string(EVENTO_PATCH);
  job.exigir_zip = true;
  job.app = &app;
  ResultadoDownload r = executar_download(std::move(job), relogio);
  switch (r.tipo) {
    case ResultadoDownload::Tipo::Concluido: break;
    case ResultadoDownload::Tipo::Cancelado: return Resposta::erro("Download do patch cancelado pelo usuário.");
    case ResultadoDownload::Tipo::Falhou: return Resposta::erro(r.texto);
    case ResultadoDownload::Tipo::NaoZip:
      return Resposta::erro("Patch inválido (não é ZIP). Amostra: " + cortar_utf8(r.texto, LIMITE_AMOSTRA_PATCH));
  }

  // 4. The marker.
  emitir(app, payload_inicio_extracao_patch());

  // 5-6.
  const std::string caminho = arquivo.string();
  if (!g_utf8_validate(caminho.data(), static_cast<gssize>(caminho.size()), nullptr))
    return Resposta::erro("Caminho do ZIP contém caracteres inválidos");
  fs::create_directories(fs::path(pasta_jogo), ec);
  if (ec) return Resposta::erro("Erro ao criar pasta de destino: " + ec.message());

  // 7-10. Unpack over the game folder, names as they stand (no folder level
  // dropped). Every name is checked before anything is written, so an
  // entry that would lead out of the game folder fails the whole patch.
  std::uint64_t emitidos = 0;
  OpcoesExtracao op;
  op.remover_raiz_comum = false;
  op.threads = THREADS_EXTRACAO_PATCH;
  // A patch may carry nothing: a well-formed empty archive is applied
  // (no per-entry event, the version recorded) instead of blocking Play.
  op.aceitar_vazio = true;
  op.progresso = [&](std::uint64_t feitos, std::uint64_t total) {
    constexpr std::uint64_t MAXIMO = std::numeric_limits<std::uint32_t>::max();
    // Reports come once per count, in order (OpcoesExtracao::progresso);
    // this loop only makes sure each entry has its event, counting up.
    while (emitidos < feitos) {
      ++emitidos;
      if (emitidos <= MAXIMO && total <= MAXIMO)
        emitir(app, payload_progresso_extracao_patch(static_cast<std::uint32_t>(emitidos),
                                                     static_cast<std::uint32_t>(total)));
    }
  };
  if (auto erro = extrair_zip(arquivo, fs::path(pasta_jogo), op)) {
    // A corrupt archive would only fail again: the next run of this version
    // would find it complete and never download it anew. A failure to write
    // the game folder keeps it for the next run.
    if (erro->arquivo_corrompido) fs::remove(arquivo, ec);
    return Resposta::erro("Falha ao extrair o zip do patch");
  }

  // 11. The archive goes.
  fs::remove(arquivo, ec);

  // 12. Record the version: load what is saved now (the player may have
  // saved settings during the run) and change only this field.
  auto cfg = carregar_config(app);
  if (!cfg.ok()) return Resposta::erro(cfg.erro());
  GameConfig novo = cfg.valor();
  novo.versao_patch = versao;
  if (auto e = salvar_config(app, novo)) return Resposta::erro(*e);
  return Resposta::nulo();
}

}  // namespace corvanta
