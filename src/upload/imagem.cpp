/*
 * Uploads one image file picked in the image picker. The file is opened and its size checked
 * before any network use; then an upload address is requested from the web API with the login
 * cookie, and the file is streamed by PUT to the returned storage address. Each step's failure
 * returns at once as a Resposta error with its own prefix. On success, the answer is an
 * ImagemEnviada whose download address is the url_publica that the API returned.
 */
#include "upload/imagem.hpp"

#include "dialogs/seletores.hpp"
#include "lib/enderecos.hpp"

namespace corvanta {

JsonOrdenado ImagemEnviada::para_json() const {
  // Members are set in the order the answer should list them.
  JsonOrdenado o = JsonOrdenado::object();
  o["id"] = id;
  o["nome"] = nome;
  o["categoria"] = categoria;
  o["url_download"] = url_download;
  return o;
}

Resposta upload_imagem(AppHandle& app, const std::string& caminho, const std::string& categoria,
                       const AmbienteUpload& ambiente) {
  const std::string erro_leitura = "Erro ao ler arquivo: ";
  // Refuses any path not answered by the image picker before the file is touched.
  if (!foi_escolhido(Escolha::Imagem, caminho)) return Resposta::erro(erro_leitura + std::string(TEXTO_NAO_ESCOLHIDO));

  // 1. The name sent to the web API.
  const std::string nome = nome_do_arquivo(caminho).value_or("imagem");

  // 2. The file, opened now and streamed by the PUT.
  auto aberto = ArquivoEnvio::abrir(caminho);
  // The opening failure is the system's error text, or TEXTO_NAO_REGULAR for a non-regular file.
  if (auto* e = std::get_if<std::string>(&aberto)) return Resposta::erro(erro_leitura + *e);
  ArquivoEnvio arquivo = std::move(std::get<ArquivoEnvio>(aberto));
  const std::uint64_t tamanho = arquivo.tamanho();
  // Compares the size taken at opening, so an oversized image is refused before the client is
  // created or any request is made.
  if (tamanho > TAMANHO_MAXIMO_IMAGEM)
    return Resposta::erro(erro_leitura + "a imagem tem " + std::to_string(tamanho) +
                          " bytes, acima do limite de 64 MiB");

  // 3. The upload's own client.
  std::unique_ptr<ClienteHttp> cliente;
  try {
    // The whole exchange, including the PUT of up to 64 MiB, must end within
    // TIMEOUT_UPLOAD_IMAGEM.
    cliente = criar_cliente_upload(std::chrono::duration_cast<std::chrono::milliseconds>(TIMEOUT_UPLOAD_IMAGEM));
  } catch (const ErroClienteHttp& e) {
    return Resposta::erro("Erro ao criar cliente HTTP: " + causa_erro_cliente(e));
  }

  // 4. The upload address, with the login cookie.
  Json pedido = Json::object();
  pedido["categoria"] = categoria;
  pedido["nome_arquivo"] = nome;
  // 5-7. Its status and its answer.
  EnderecoUpload endereco = pedir_endereco_upload(*cliente, app, ambiente.base_api + "/api/imagens/upload-url", pedido.dump());
  // The error text from pedir_endereco_upload already names the step that failed, so it is
  // returned unchanged.
  if (endereco.erro) return Resposta::erro(*endereco.erro);
  const Json& resposta = endereco.resposta;
  auto upload_url = membro_texto(resposta, "upload_url");
  if (!upload_url) return Resposta::erro("Servidor não retornou upload_url");
  auto url_publica = membro_texto(resposta, "url_publica");
  if (!url_publica) return Resposta::erro("Servidor não retornou url_publica");
  // When the answer has no text content_type, the PUT is sent as a generic byte stream.
  const std::string tipo = membro_texto(resposta, "content_type").value_or("application/octet-stream");

  // 8. The PUT: the file streamed, no cookie, no header of ours but the
  // content type (and the length the client announces).
  const std::string erro_envio = "Erro ao enviar imagem para o storage: ";
  // The address is checked before any byte of the file is sent.
  if (!url_permitida(*upload_url))
    return Resposta::erro(erro_envio + "endereço de upload recusado (somente https): " + *upload_url);
  // The content type comes from the server's answer and becomes a header, so control characters
  // are refused here.
  if (!valor_cabecalho_valido(tipo)) return Resposta::erro(erro_envio + "content_type inválido");
  PedidoHttp put;
  put.metodo = "PUT";
  put.url = *upload_url;
  put.tipo_corpo = tipo;
  // Announces the size read at opening as the body length. If the file changes size before or
  // during the send, ArquivoEnvio::ler throws. The lambda refers to the local arquivo, which lives
  // until this function returns.
  put.fonte_corpo = FonteCorpo{tamanho, [&arquivo, tamanho](char* d, std::size_t max) {
                                 return arquivo.ler(d, max, tamanho);
                               },
                               256 * 1024};
  Troca envio = trocar(*cliente, std::move(put));
  // With no head there is no status to show, so the client's failure message is used.
  if (!envio.cabeca) return Resposta::erro(erro_envio + std::get<FalhaHttp>(envio.resultado).mensagem);
  // 9.
  if (!envio.sucesso()) return Resposta::erro("Storage retornou status " + envio.status() + ": " + envio.texto());

  // 10.
  ImagemEnviada r;
  r.nome = nome;
  r.categoria = categoria;
  // Gives the caller the public address from the API's answer, not the pre-signed upload address.
  r.url_download = *url_publica;
  return Resposta::valor(r.para_json());
}

Comando comando_upload_imagem() {
  // Each call reads its arguments and uses the default environment, with URL_API and the steady
  // clock.
  return Comando{"upload_imagem", TipoComando::Lento, [](const Argumentos& a, AppHandle& app) {
                   std::string caminho = a.texto("caminhoArquivo");
                   std::string categoria = a.texto("categoria");
                   return upload_imagem(app, caminho, categoria, ambiente_upload_padrao());
                 }};
}

}  // namespace corvanta
