/*
 * Checks for a newer launcher and hands over to an updater. verificar_atualizacao fetches the
 * manifest with cache defeated, parses it strictly through ler_manifesto and reports the versions,
 * the download address and the notes. iniciar_updater checks the address and the version, copies
 * the running executable image into the temporary folder beside an arguments file and a marker,
 * starts that copy with --updater and ends this process. The marker is read later through
 * verificar_flag_update, which discards it once too old, and AmbienteHandover carries the
 * executable, folder, process and exit operations so each step can be swapped out.
 */
#include "update/atualizacao.hpp"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <system_error>

#include "download/engine.hpp"
#include "lib/enderecos.hpp"
#include "lib/http_status.hpp"
#include "lib/json_profundidade.hpp"
#include "platform/executavel.hpp"
#include "platform/paths.hpp"
#include "version/versao.hpp"

namespace corvanta {
namespace fs = std::filesystem;
using Sistema = std::chrono::system_clock;

std::string url_manifesto_launcher() { return url_storage() + std::string(CAMINHO_MANIFESTO_LAUNCHER); }

// ---- manifest --------------------------------------------------------------

namespace {

// Parses strictly and refuses an object that holds a key twice at the top
// level (nested values of ignored keys are not looked into).
std::optional<Json> json_sem_chave_repetida(std::string_view corpo) {
  if (json_caro_demais(corpo)) return std::nullopt;  // no manifest is that deep or that large
  // A stack: each object start pushes a set and each end pops it, so its size is the nesting depth
  // of the current object.
  std::vector<std::set<std::string>> chaves;  // one set per open object
  bool repetida = false;
  Json::parser_callback_t cb = [&](int, Json::parse_event_t ev, Json& v) {
    switch (ev) {
      case Json::parse_event_t::object_start: chaves.emplace_back(); break;
      case Json::parse_event_t::object_end: chaves.pop_back(); break;
      case Json::parse_event_t::key:
        // Only keys at depth one are checked; arrays push nothing, so an object directly inside a
        // top-level array is checked too: {"a":1,"a":2} and [{"a":1,"a":2}] are refused,
        // {"x":{"a":1,"a":2}} is not.
        if (chaves.size() == 1 && !chaves.back().insert(v.get<std::string>()).second) repetida = true;
        break;
      default: break;
    }
    // Returning true keeps every value in the parsed result.
    return true;
  };
  try {
    Json j = Json::parse(corpo.begin(), corpo.end(), cb);
    if (repetida) return std::nullopt;
    return j;
  } catch (const Json::exception&) {
    // Malformed JSON answers nullopt, just as a repeated key does.
    return std::nullopt;
  }
}

}  // namespace

// Accepts two shapes: an object with "version", "url" and an optional "notes", any other keys
// ignored, or an array of exactly three elements in that order.
std::optional<ManifestoVersao> ler_manifesto(std::string_view corpo) {
  auto j = json_sem_chave_repetida(corpo);
  if (!j) return std::nullopt;
  const Json *version = nullptr, *url = nullptr, *notes = nullptr;
  if (j->is_object()) {
    auto achar = [&](const char* k) -> const Json* {
      auto it = j->find(k);
      return it == j->end() ? nullptr : &*it;
    };
    version = achar("version");
    url = achar("url");
    notes = achar("notes");
  } else if (j->is_array() && j->size() == 3) {
    version = &(*j)[0];
    url = &(*j)[1];
    notes = &(*j)[2];
  } else {
    return std::nullopt;
  }
  // version and url must be strings; a missing key in the object form refuses the manifest too.
  if (!version || !version->is_string() || !url || !url->is_string()) return std::nullopt;
  // notes may be absent, null or a string; any other type refuses the whole manifest, so
  // ["1.0","u",5] gives nullopt.
  if (notes && !notes->is_null() && !notes->is_string()) return std::nullopt;
  ManifestoVersao m;
  m.version = version->get<std::string>();
  m.url = url->get<std::string>();
  if (notes && notes->is_string()) m.notes = notes->get<std::string>();
  return m;
}

JsonOrdenado info_atualizacao(const ManifestoVersao& m, const std::string& versao_local) {
  JsonOrdenado j = JsonOrdenado::object();
  j["versao_remota"] = m.version;
  j["versao_local"] = versao_local;
  // Computed by versao_desatualizada with the local version first and the remote one second.
  j["atualizacao_disponivel"] = versao_desatualizada(versao_local, m.version);
  j["url_download"] = m.url;
  // Absent notes are reported as an empty string, never null.
  j["notas"] = m.notes.value_or("");
  return j;
}

std::string trecho_citado(std::string_view texto) {
  // Text of up to LIMITE_TEXTO_CITADO bytes is returned whole; longer text is cut to that limit by
  // cortar_utf8 and gets an ellipsis.
  if (texto.size() <= LIMITE_TEXTO_CITADO) return std::string(texto);
  return cortar_utf8(texto, LIMITE_TEXTO_CITADO) + "…";
}

std::string texto_versao_publicada_invalida(std::string_view versao) {
  // Quoted as a JSON string with the replace handler, so bytes that are not valid UTF-8 are
  // replaced instead of making dump throw.
  const std::string citada = Json(trecho_citado(versao)).dump(-1, ' ', false, Json::error_handler_t::replace);
  return "Versão publicada inválida: " + citada + " (uma versão tem só números separados por pontos, como \"0.3.19\").";
}

std::string texto_endereco_nao_permitido(std::string_view url) {
  return "Endereço de atualização não permitido: " + trecho_citado(url);
}

std::string endereco_com_marca_tempo(const std::string& url, Sistema::time_point agora) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count();
  // A clock before the epoch gives "?_t=0"; otherwise the milliseconds since the epoch, so 1234 ms
  // gives "?_t=1234", and the address changes from call to call.
  if (ms < 0) ms = 0;
  return url + "?_t=" + std::to_string(ms);
}

Resposta verificar_atualizacao(const std::string& versao_local, const std::string& url_manifesto,
                               const std::function<ClienteHttp&()>& cliente, Sistema::time_point agora) {
  ClienteHttp* c = nullptr;
  try {
    // A failure to obtain the client becomes an error answer rather than an exception.
    c = &cliente();
  } catch (const ErroClienteHttp& e) {
    return Resposta::erro(std::string("Erro ao verificar atualização: ") + e.what());
  }
  PedidoHttp p;
  p.url = endereco_com_marca_tempo(url_manifesto, agora);
  p.cabecalhos = {"Cache-Control: no-cache, no-store, must-revalidate", "Pragma: no-cache"};
  // The status decides at the head: the body of an answer outside 2xx is
  // never read.
  auto [status_recusado, r] = executar_so_2xx(*c, p);
  if (status_recusado)
    return Resposta::erro("Servidor de atualização retornou status " + texto_status_http(*status_recusado));
  if (auto* f = std::get_if<FalhaHttp>(&r)) {
    // Failures while sending and while reading get different texts; the sending one names the URL
    // with its timestamp.
    if (f->etapa == EtapaFalhaHttp::Envio)
      return Resposta::erro("Erro ao verificar atualização: error sending request for url (" + p.url + "): " +
                            f->mensagem);
    return Resposta::erro("Erro ao ler manifesto de versão: " + f->mensagem);
  }
  const RespostaHttp& resp = std::get<RespostaHttp>(r);
  // Checked again on the answer itself, so a status outside 200 to 299 still ends as an error
  // here.
  if (resp.cabeca.status < 200 || resp.cabeca.status > 299)
    return Resposta::erro("Servidor de atualização retornou status " + texto_status_http(resp.cabeca.status));
  auto m = ler_manifesto(resp.corpo);
  if (!m) return Resposta::erro("Erro ao ler manifesto de versão: error decoding response body");
  // Offered means installable: the new launcher's trial start accepts only a
  // clean version, so a newer one written otherwise (" 0.3.19", "V0.3.19",
  // "+0.3.19") would be downloaded and refused at every start, after the
  // hand-over has closed this launcher. It stops here, with the main window
  // still up.
  JsonOrdenado info = info_atualizacao(*m, versao_local);
  // A remote version that is not newer is reported even if written unclean; only an offered update
  // must pass versao_limpa.
  if (info["atualizacao_disponivel"].get<bool>() && !versao_limpa(m->version))
    return Resposta::erro(texto_versao_publicada_invalida(m->version));
  return Resposta::valor(std::move(info));
}

// ---- marker ----------------------------------------------------------------


bool verificar_flag_update(const fs::path& pasta, Sistema::time_point agora) {
  const fs::path flag = pasta / std::string(NOME_FLAG_UPDATE);
  struct stat st {};
  // A missing or unreadable marker means no update is pending.
  if (::stat(flag.c_str(), &st) != 0) return false;
  // The last write time, nanoseconds included, from st_mtim.
  const auto escrita = Sistema::time_point(std::chrono::duration_cast<Sistema::duration>(
      std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
  if (escrita > agora) return true;  // a last write in the future: the age cannot be formed
  // Older than VALIDADE_FLAG_UPDATE: the marker is deleted, any failure to delete ignored, and
  // counts as absent.
  if (agora - escrita > VALIDADE_FLAG_UPDATE) {
    (void)::unlink(flag.c_str());
    return false;
  }
  return true;
}

bool responder_flag_update(const AmbienteHandover& amb, Sistema::time_point agora) {
  // Both hooks are optional; without either, or when the executable cannot be found, the marker
  // alone decides.
  if (amb.executavel && amb.pode_substituir) {
    std::string erro;
    // A launcher whose folder cannot be replaced answers true without the marker being looked at.
    if (auto exe = amb.executavel(erro); exe && !amb.pode_substituir(*exe)) return true;
  }
  fs::path pasta;
  try {
    pasta = amb.pasta_temp();
  } catch (...) {
    // A temporary folder that cannot be determined answers false.
    return false;
  }
  return verificar_flag_update(pasta, agora);
}

void remover_flag_update(const fs::path& pasta) { (void)::unlink((pasta / std::string(NOME_FLAG_UPDATE)).c_str()); }

// ---- hand-over -------------------------------------------------------------

std::string caminho_como_texto(const fs::path& p) {
  const std::string& s = p.native();
  // Bytes of the native path that are not valid UTF-8 are replaced by g_utf8_make_valid, so the
  // text can go into JSON.
  gchar* v = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
  std::string r(v);
  g_free(v);
  return r;
}

std::string texto_args_updater(const std::string& exe_original, const std::string& url,
                               const std::string& versao_alvo) {
  Json j = Json::object();  // std::map underneath: keys come out sorted
  j["versao_alvo"] = versao_alvo;
  j["url"] = url;
  j["exe_original"] = exe_original;
  // Keys come out as exe_original, url, versao_alvo; the replace handler keeps invalid UTF-8 from
  // making dump throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool url_update_permitida(const std::string& url, const std::string& storage) {
  // After url_permitida, both addresses must yield an origin and the two must match, so an address
  // that fails to parse on either side is refused.
  if (!url_permitida(url)) return false;
  auto a = origem_url(url);
  auto b = origem_url(storage);
  return a && b && *a == *b;
}

bool pasta_permite_substituir(const fs::path& exe) {
  fs::path pasta = exe.parent_path();
  // A bare file name has an empty parent, which stands for the current folder.
  if (pasta.empty()) pasta = ".";
  // access checks write permission on the folder for the real user, since replacing the launcher
  // means writing there.
  return ::access(pasta.c_str(), W_OK) == 0;
}

void remover_sobras_atualizacao() {
  std::string erro;
  // A folder this user cannot write holds no swap of ours (and a system
  // folder such as /usr/bin is not listed at every start).
  if (auto exe = caminho_executavel_atual(erro); exe && pasta_permite_substituir(*exe))
    (void)remover_sobras_troca(*exe);
}

AmbienteHandover ambiente_handover_padrao() {
  AmbienteHandover a;
  a.executavel = [](std::string& erro) { return caminho_executavel_atual(erro); };
  a.imagem = IMAGEM_EXECUTAVEL_ATUAL;
  a.pasta_temp = [] { return pasta_temporaria(); };
  a.storage = url_storage();
  a.pode_substituir = [](const fs::path& exe) { return pasta_permite_substituir(exe); };
  a.iniciar = [](const fs::path& programa, const std::vector<std::string>& args) {
    std::error_code ec;
    // The updater starts in the current folder, or in "/" when that cannot be read.
    fs::path aqui = fs::current_path(ec);
    if (ec) aqui = "/";
    return iniciar_processo(programa, args, aqui);
  };
  a.encerrar = [] {
    // _Exit runs no atexit handlers and flushes no stdio buffers, so buffered output is flushed by
    // hand first.
    std::fflush(nullptr);
    std::_Exit(0);
  };
  return a;
}

std::optional<std::string> iniciar_updater(const std::string& url_download, const std::string& versao_alvo,
                                           const AmbienteHandover& amb) {
  // The new launcher may come only from the object storage; refused here,
  // before anything is written, and again by the updater itself.
  if (!url_update_permitida(url_download, amb.storage)) return texto_endereco_nao_permitido(url_download);
  // Nor for a version the new launcher's trial start could never confirm.
  if (!versao_limpa(versao_alvo)) return texto_versao_publicada_invalida(versao_alvo);

  std::string erro;
  auto exe = amb.executavel(erro);
  if (!exe) return "Erro ao localizar executável atual: " + erro;
  const std::string exe_original = caminho_como_texto(*exe);
  // A launcher in a folder this user cannot write (a system package) cannot
  // be replaced by the updater: said now, while the main window stays, and
  // nothing is written (the automatic update never comes here: see
  // `responder_flag_update`).
  if (amb.pode_substituir && !amb.pode_substituir(*exe)) return std::string(TEXTO_INSTALADO_PELO_SISTEMA);

  fs::path pasta;
  try {
    pasta = amb.pasta_temp();
  } catch (const std::exception& e) {
    return std::string("Erro ao copiar executável para temp: ") + e.what();
  }
  const fs::path copia = pasta / std::string(NOME_COPIA_UPDATER);
  const fs::path args = pasta / std::string(NOME_ARGS_UPDATER);
  const fs::path flag = pasta / std::string(NOME_FLAG_UPDATE);

  // The copy comes from amb.imagem, not from exe, and is made executable with 0755; the arguments
  // file and the marker get 0600.
  if (auto e = copiar_arquivo_inteiro(amb.imagem, copia, 0755)) return "Erro ao copiar executável para temp: " + *e;
  if (auto e = escrever_arquivo_inteiro(args, texto_args_updater(exe_original, url_download, versao_alvo), 0600))
    return "Erro ao criar arquivo de args: " + *e;
  (void)escrever_arquivo_inteiro(flag, versao_alvo, 0600);

  // The updater gets only the path of the arguments file, which carries the original executable,
  // the URL and the target version.
  ProcessoIniciado p = amb.iniciar(copia, {"--updater", caminho_como_texto(args)});
  if (!p.ok()) return "Erro ao iniciar updater: " + p.erro;
  // On success this process ends here; the nullopt below is reached only if encerrar returns.
  amb.encerrar();
  return std::nullopt;
}

// ---- commands --------------------------------------------------------------

static fs::path pasta_temp_ou_vazia() {
  try {
    return pasta_temporaria();
  } catch (...) {
    // An empty path, which the remover_flag_update command takes as nothing to remove.
    return {};
  }
}

std::vector<Comando> comandos_atualizacao() {
  std::vector<Comando> t;
  // Only the network check is a slow command; the other three are fast.
  t.push_back({"verificar_atualizacao", TipoComando::Lento, [](const Argumentos&, AppHandle& app) {
                 return verificar_atualizacao(
                     app.versao(), url_manifesto_launcher(), []() -> ClienteHttp& { return CLIENTE_HTTP.obter(); },
                     Sistema::now());
               }});
  t.push_back({"verificar_flag_update", TipoComando::Rapido, [](const Argumentos&, AppHandle&) {
                 return Resposta::valor(Json(responder_flag_update(ambiente_handover_padrao(), Sistema::now())));
               }});
  t.push_back({"remover_flag_update", TipoComando::Rapido, [](const Argumentos&, AppHandle&) {
                 fs::path pasta = pasta_temp_ou_vazia();
                 if (!pasta.empty()) remover_flag_update(pasta);
                 return Resposta::nulo();
               }});
  t.push_back({"iniciar_updater", TipoComando::Rapido, [](const Argumentos& a, AppHandle&) {
                 // The two arguments come from the keys urlDownload and versaoAlvo.
                 std::string url = a.texto("urlDownload");
                 std::string versao = a.texto("versaoAlvo");
                 if (auto e = iniciar_updater(url, versao, ambiente_handover_padrao())) return Resposta::erro(*e);
                 return Resposta::nulo();  // only reached when the process was not ended (tests)
               }});
  return t;
}

}  // namespace corvanta
