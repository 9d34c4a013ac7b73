// The launcher's self-update, normal-mode side: the published launcher
// manifest and the check against the running version, the update-attempt
// marker, and the hand-over to a copy of the executable in updater mode.
//
// Files in the private temporary folder (the Windows names lose their ".exe"
// ending here; the JSON file keeps its name):
//   "corvanta-updater"            copy of the running launcher, runs the updater mode
//   "corvanta-updater-args.json"  ArgsUpdater of the last hand-over
//   "corvanta-update-attempted"   the marker (only its existence and age count)
//   "corvanta-launcher-update"    the downloaded new launcher (updater mode)
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/app_handle.hpp"
#include "lib/command.hpp"
#include "lib/http_client.hpp"
#include "platform/processo.hpp"

namespace corvanta {

inline constexpr std::string_view CAMINHO_MANIFESTO_LAUNCHER = "/corvanta/launcher/latest.json";
inline constexpr std::string_view NOME_COPIA_UPDATER = "corvanta-updater";
inline constexpr std::string_view NOME_ARGS_UPDATER = "corvanta-updater-args.json";
inline constexpr std::string_view NOME_FLAG_UPDATE = "corvanta-update-attempted";
inline constexpr std::string_view NOME_DOWNLOAD_UPDATE = "corvanta-launcher-update";
inline constexpr std::chrono::seconds VALIDADE_FLAG_UPDATE{600};

// The manifest's address on the object storage.
std::string url_manifesto_launcher();

// The published launcher manifest.
struct ManifestoVersao {
  std::string version;
  std::string url;
  std::optional<std::string> notes;
};

// Reads a manifest: an object with the text keys "version" and "url" and an
// optional "notes" (text or null), other keys ignored, no key twice; or an
// array of exactly three elements in that order (the third may be null).
// nullopt for anything else.
std::optional<ManifestoVersao> ler_manifesto(std::string_view corpo);

// InfoAtualizacao, keys in their declared order.
JsonOrdenado info_atualizacao(const ManifestoVersao& m, const std::string& versao_local);

// The most of a published text (a version, an address) that an error
// quotes, in bytes: the manifest may hold megabytes there, and the screens
// show an error whole.
inline constexpr std::size_t LIMITE_TEXTO_CITADO = 64;
// `texto` cut to LIMITE_TEXTO_CITADO bytes on a character boundary, with
// "…" when it was cut.
std::string trecho_citado(std::string_view texto);

// The refusal of a newer published version that is no clean version
// (`versao_limpa`): the new launcher's trial start could never confirm it,
// so it is never handed over. The text names the version (its start, as
// `trecho_citado` gives it), quoted as JSON so that a blank shows.
std::string texto_versao_publicada_invalida(std::string_view versao);
// The refusal of an address the new launcher may not come from (`trecho_citado`).
std::string texto_endereco_nao_permitido(std::string_view url);

// The manifest address with "?_t=<ms since 1970>" (0 before 1970).
std::string endereco_com_marca_tempo(const std::string& url, std::chrono::system_clock::time_point agora);

// The whole check: GET with the no-cache headers, status, body, answer; a
// newer version that is not clean is an error answer.
// `cliente` gives the shared client and may throw ErroClienteHttp, which
// becomes an error answer.
Resposta verificar_atualizacao(const std::string& versao_local, const std::string& url_manifesto,
                               const std::function<ClienteHttp&()>& cliente,
                               std::chrono::system_clock::time_point agora);

// Whether the marker in `pasta` counts: missing -> false; last write at most
// VALIDADE_FLAG_UPDATE ago, or in the future -> true; older -> deleted,
// false.
bool verificar_flag_update(const std::filesystem::path& pasta, std::chrono::system_clock::time_point agora);
// Deletes the marker; every failure ignored.
void remover_flag_update(const std::filesystem::path& pasta);

// The arguments file's text: compact JSON, keys sorted, no line end.
std::string texto_args_updater(const std::string& exe_original, const std::string& url,
                               const std::string& versao_alvo);

// A path as text; bytes that are not UTF-8 become U+FFFD.
std::string caminho_como_texto(const std::filesystem::path& p);

// Whether `url` may serve the new launcher: an allowed address (https, or
// http on loopback) on exactly the origin of the object storage `storage`.
bool url_update_permitida(const std::string& url, const std::string& storage);

// The answer of a hand-over whose launcher cannot be replaced by this user.
inline constexpr std::string_view TEXTO_INSTALADO_PELO_SISTEMA =
    "O launcher foi instalado pelo sistema e não pode se atualizar sozinho: atualize-o pelo gerenciador de "
    "pacotes do sistema.";

// Whether this user may replace the executable `exe`: its folder is writable.
bool pasta_permite_substituir(const std::filesystem::path& exe);

// Removes what a swap killed half-way left beside the running executable.
void remover_sobras_atualizacao();

// What the hand-over needs of the system, replaceable in tests.
struct AmbienteHandover {
  // The running executable's path (its name for the arguments file).
  std::function<std::optional<std::filesystem::path>(std::string& erro)> executavel;
  // The bytes to copy: the running image.
  std::filesystem::path imagem;
  // The private temporary folder; throws when it cannot be had.
  std::function<std::filesystem::path()> pasta_temp;
  // The object storage's origin (the update must come from there).
  std::string storage;
  // Whether the updater will be able to replace the executable.
  std::function<bool(const std::filesystem::path& exe)> pode_substituir;
  std::function<ProcessoIniciado(const std::filesystem::path& programa, const std::vector<std::string>& args)> iniciar;
  // Ends the process at once (code 0). Returns only in tests.
  std::function<void()> encerrar;
};
AmbienteHandover ambiente_handover_padrao();

// The answer of `verificar_flag_update`: true for a launcher this user
// cannot replace (`pode_substituir` false for `executavel`), with or without
// a marker, so the main page never starts a hand-over that can only be
// refused and never covers the window for it; otherwise the marker's rule
// in the temporary folder (`verificar_flag_update` above; false without a
// temporary folder).
bool responder_flag_update(const AmbienteHandover& amb, std::chrono::system_clock::time_point agora);

// The hand-over. On success `encerrar` runs and nothing is answered (an
// empty optional); on failure the error text. A target version that is not
// clean is refused before anything is written.
std::optional<std::string> iniciar_updater(const std::string& url_download, const std::string& versao_alvo,
                                           const AmbienteHandover& ambiente);

// `verificar_atualizacao` (slow), `verificar_flag_update`,
// `remover_flag_update`, `iniciar_updater` (quick), in table order.
std::vector<Comando> comandos_atualizacao();

}  // namespace corvanta
