/*
 * Publishes a patch in three network steps that share one HTTP client: request an upload address,
 * stream the ZIP by PUT, then register the stored object's key with the web API. The file is
 * checked (picker, ".zip" name, regular file) and its size is fixed by stat before the first
 * request; that size is both the PUT's length and the registered tamanho_bytes. While the PUT
 * runs, FluxoEnvioPatch feeds the body and sends throttled progress events. emitir reports the
 * phases preparando, enviando, registrando and concluido around these steps, and any failure
 * returns an error text at once.
 */
#include "upload/patch.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "dialogs/seletores.hpp"
#include "lib/app_handle.hpp"
#include "lib/enderecos.hpp"

namespace corvanta {

namespace {

using Instante = std::chrono::steady_clock::time_point;

// Building or sending the event may throw; any exception is swallowed here so the upload
// continues.
void emitir(AppHandle& app, std::uint64_t enviado, std::uint64_t total, std::uint64_t velocidade,
            const char* fase) {
  try {
    Json p = progresso_upload_patch(enviado, total, velocidade, fase);
    // Once the file is in storage the bar is full, also for an empty file.
    if (std::strcmp(fase, "registrando") == 0 || std::strcmp(fase, "concluido") == 0) p["porcentagem"] = 100;
    app.emitir(EVENTO_UPLOAD_PATCH, p);
  } catch (...) {
    // A page that cannot be told does not stop the upload.
  }
}

// Compares the last four characters after ASCII lower-casing: "PATCH.ZIP" matches, "a.zi" is too
// short, and "x.zipx" does not match.
bool termina_em_zip(const std::string& nome) {
  if (nome.size() < 4) return false;
  std::string fim = nome.substr(nome.size() - 4);
  for (char& c : fim) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return fim == ".zip";
}

// The PUT's body: the file read in blocks, with a throttled progress event.
struct FluxoEnvioPatch {
  AppHandle& app;
  ArquivoEnvio& arquivo;
  // Held by reference to the environment's clock, which outlives the stream during the upload.
  const std::function<Instante()>& agora;
  std::uint64_t total;
  // Time of the last event; the next speed is measured from here.
  Instante ultimo_evento;
  std::uint64_t enviado = 0;
  // Bytes already reported at the last event, so each speed covers only the bytes sent since then.
  std::uint64_t enviado_no_ultimo = 0;

  // Each block is capped at TAMANHO_BLOCO_UPLOAD. An event goes out when more than
  // INTERVALO_PROGRESSO_UPLOAD has passed since the last one. For example, 786432 bytes over 0.4 s
  // gives 1966080 bytes per second.
  std::size_t ler(char* destino, std::size_t max) {
    std::size_t n = arquivo.ler(destino, std::min(max, TAMANHO_BLOCO_UPLOAD), total);
    // ArquivoEnvio::ler returns 0 only after the whole length was read with no byte left over, so
    // no event is needed.
    if (n == 0) return 0;
    enviado += n;
    const Instante t = agora();
    const auto decorrido = t - ultimo_evento;
    // The enviado >= total test makes the last block always emit, giving a final event at 100%.
    if (decorrido > INTERVALO_PROGRESSO_UPLOAD || enviado >= total) {
      emitir(app, enviado, total, velocidade_upload(enviado - enviado_no_ultimo, decorrido), "enviando");
      enviado_no_ultimo = enviado;
      ultimo_evento = t;
    }
    return n;
  }
};

}  // namespace

std::string url_registro_patch() { return url_api() + "/api/patches"; }

Json progresso_upload_patch(std::uint64_t enviado, std::uint64_t total, std::uint64_t velocidade,
                            const std::string& fase) {
  Json p = Json::object();
  p["enviado"] = enviado;
  p["fase"] = fase;
  // Multiplies in 128 bits so that enviado * 100 cannot overflow. For example, 50 of 200 gives 25,
  // and a total of 0 gives 0.
  p["porcentagem"] = total == 0 ? 0 : static_cast<std::uint64_t>(
                                          static_cast<unsigned __int128>(enviado) * 100 / total);
  p["total"] = total;
  p["velocidade"] = velocidade;
  return p;
}

std::uint64_t velocidade_upload(std::uint64_t bytes, std::chrono::nanoseconds decorrido) {
  // A zero or negative interval yields 0 instead of dividing by zero.
  if (decorrido.count() <= 0) return 0;
  const double v = static_cast<double>(bytes) / (static_cast<double>(decorrido.count()) / 1e9);
  // Written as !(v > 0) so that NaN also yields 0.
  if (!(v > 0)) return 0;
  // Values at or above 2^64 do not fit in the result, so they saturate at the largest uint64.
  if (v >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(v);
}

Resposta processar_upload_patch(AppHandle& app, const std::string& caminho, const std::string& versao,
                                const std::string& notas, const AmbienteUpload& ambiente) {
  const std::string erro_metadados = "Erro ao ler metadados do arquivo: ";
  // Refuses paths not answered by the patch picker before any file access.
  if (!foi_escolhido(Escolha::ZipPatch, caminho))
    return Resposta::erro(erro_metadados + std::string(TEXTO_NAO_ESCOLHIDO));
  auto nome_real = nome_do_arquivo(caminho);
  // The name must end in ".zip" in any letter case, otherwise the request is refused before stat.
  if (!nome_real || !termina_em_zip(*nome_real))
    return Resposta::erro(erro_metadados + "o patch deve ser um arquivo .zip");

  // 1.
  const std::string nome = nome_real.value_or("patch.zip");

  // 2. Metadata, without opening the file.
  struct stat st {};
  // Reads metadata without opening the file, so a FIFO is not waited on. The size fixed here
  // becomes the PUT's length and the registered tamanho_bytes.
  if (::stat(caminho.c_str(), &st) != 0) return Resposta::erro(erro_metadados + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Resposta::erro(erro_metadados + std::string(TEXTO_NAO_REGULAR));
  const std::uint64_t total = static_cast<std::uint64_t>(st.st_size);

  // 3.
  emitir(app, 0, total, 0, "preparando");

  // 4.
  std::unique_ptr<ClienteHttp> cliente;
  try {
    // Allows up to two hours for each request made with this client.
    cliente = criar_cliente_upload(std::chrono::duration_cast<std::chrono::milliseconds>(TIMEOUT_UPLOAD_PATCH));
  } catch (const ErroClienteHttp& e) {
    return Resposta::erro("Erro ao criar cliente HTTP: " + causa_erro_cliente(e));
  }

  // 5. The upload address.
  JsonOrdenado pedido = JsonOrdenado::object();
  pedido["nome_arquivo"] = nome;
  pedido["versao"] = versao;
  // 6. Its status and its answer.
  EnderecoUpload endereco = pedir_endereco_upload(*cliente, app, ambiente.base_api + "/api/patches/upload-url", pedido.dump());
  if (endereco.erro) return Resposta::erro(*endereco.erro);
  const Json& resposta = endereco.resposta;
  auto upload_url = membro_texto(resposta, "upload_url");
  if (!upload_url) return Resposta::erro("Servidor não retornou upload_url");
  // The object key is required later for the registration, so an answer without it stops here.
  auto chave = membro_texto(resposta, "chave");
  if (!chave) return Resposta::erro("Servidor não retornou a chave do objeto");

  // 7.
  auto aberto = ArquivoEnvio::abrir(caminho);
  // Opened only after the address was obtained. Reads are checked against total from stat, not the
  // size at opening, so a size change since stat fails the PUT.
  if (auto* e = std::get_if<std::string>(&aberto)) return Resposta::erro("Erro ao abrir arquivo para upload: " + *e);
  ArquivoEnvio arquivo = std::move(std::get<ArquivoEnvio>(aberto));

  const std::string erro_envio = "Erro ao enviar arquivo para o storage: ";
  if (!url_permitida(*upload_url))
    return Resposta::erro(erro_envio + "endereço de upload recusado (somente https): " + *upload_url);

  // 8.
  FluxoEnvioPatch fluxo{app, arquivo, ambiente.agora, total, ambiente.agora()};
  emitir(app, 0, total, 0, "enviando");

  // 9. The PUT, streamed; no cookie.
  PedidoHttp put;
  put.metodo = "PUT";
  put.url = *upload_url;
  put.tipo_corpo = "application/octet-stream";
  // The lambda refers to the local fluxo, which lives until this function returns.
  put.fonte_corpo = FonteCorpo{total, [&fluxo](char* d, std::size_t max) { return fluxo.ler(d, max); },
                               TAMANHO_BLOCO_UPLOAD};
  Troca envio = trocar(*cliente, std::move(put));
  // No head means no status, so the client's failure message is used.
  if (!envio.cabeca) return Resposta::erro(erro_envio + std::get<FalhaHttp>(envio.resultado).mensagem);
  // The storage's status and body text are shown as they came.
  if (!envio.sucesso()) return Resposta::erro("Storage retornou status " + envio.status() + ": " + envio.texto());

  // 10.
  emitir(app, total, total, 0, "registrando");

  // 11. The registration.
  JsonOrdenado registro = JsonOrdenado::object();
  // Members are set in the order the registration body should list them.
  registro["chave"] = *chave;
  registro["nome_arquivo"] = nome;
  registro["notas"] = notas;
  registro["tamanho_bytes"] = total;
  registro["versao"] = versao;
  // The registration reuses the client and carries the login cookie again through pedido_api.
  Troca r = trocar(*cliente, pedido_api(app, ambiente.base_api + "/api/patches", registro.dump()));
  if (!r.cabeca) return Resposta::erro("Erro ao registrar patch: " + std::get<FalhaHttp>(r.resultado).mensagem);
  // 12.
  if (!r.sucesso()) return Resposta::erro("Servidor retornou status " + r.status() + ": " + r.texto());
  // A 2xx head whose body then failed is reported as a parse error.
  if (auto* f = std::get_if<FalhaHttp>(&r.resultado)) return Resposta::erro("Erro ao parsear resposta: " + f->mensagem);
  const std::string texto = r.texto();
  Json valor;  // an empty answer is success: the patch is stored and registered
  // A body that is empty or only whitespace leaves valor as null, which counts as success.
  if (texto.find_first_not_of(" \t\r\n") != std::string::npos) {
    try {
      valor = analisar_json(texto);
    } catch (const std::exception& e) {
      return Resposta::erro("Erro ao parsear resposta: " + std::string(e.what()));
    }
  }

  // 13.
  emitir(app, total, total, 0, "concluido");
  return Resposta::valor(valor);
}

Comando comando_upload_patch() {
  // Each call reads its three arguments and uses the default environment.
  return Comando{"upload_patch", TipoComando::Lento, [](const Argumentos& a, AppHandle& app) {
                   std::string caminho = a.texto("caminhoArquivo");
                   std::string versao = a.texto("versao");
                   std::string notas = a.texto("notas");
                   return processar_upload_patch(app, caminho, versao, notas, ambiente_upload_padrao());
                 }};
}

}  // namespace corvanta
