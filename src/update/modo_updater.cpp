#include "update/modo_updater.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "lib/enderecos.hpp"
#include "platform/paths.hpp"
#include "platform/registro_falhas.hpp"
#include "update/atualizacao.hpp"
#include "version/versao.hpp"

namespace corvanta {
namespace fs = std::filesystem;

namespace {
std::mutex trava_caminho;
std::string caminho_args_global;
}  // namespace

void definir_caminho_args_updater(std::string caminho) {
  std::lock_guard<std::mutex> l(trava_caminho);
  caminho_args_global = std::move(caminho);
}

std::string caminho_args_updater() {
  std::lock_guard<std::mutex> l(trava_caminho);
  return caminho_args_global;
}

// ---- the arguments file ----------------------------------------------------

namespace {

// The whole file as UTF-8 text, or the error text after the stage's prefix.
std::optional<std::string> ler_texto_utf8(const std::string& caminho, std::string& erro) {
  int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    erro = std::strerror(errno);
    return std::nullopt;
  }
  std::string s;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      erro = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) {
    erro = "stream did not contain valid UTF-8";
    return std::nullopt;
  }
  return s;
}

std::string sem_prefixo_json(const std::string& m) {
  if (!m.empty() && m[0] == '[') {
    auto f = m.find("] ");
    if (f != std::string::npos) return m.substr(f + 2);
  }
  return m;
}

// The file parsed, or the answer's error text.
std::optional<JsonOrdenado> ler_arquivo_args(const std::string& caminho, std::string& erro) {
  std::string e;
  auto texto = ler_texto_utf8(caminho, e);
  if (!texto) {
    erro = "Erro ao ler args do updater: " + e;
    return std::nullopt;
  }
  try {
    return JsonOrdenado::parse(*texto);
  } catch (const JsonOrdenado::exception& ex) {
    erro = "Erro ao parsear args do updater: " + sem_prefixo_json(ex.what());
    return std::nullopt;
  }
}

bool texto_igual(const JsonOrdenado& args, const char* chave, const std::string& valor) {
  if (!args.is_object()) return false;
  auto it = args.find(chave);
  return it != args.end() && it->is_string() && it->get<std::string>() == valor;
}

std::string texto_de(const JsonOrdenado& args, const char* chave) {
  if (!args.is_object()) return {};
  auto it = args.find(chave);
  return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Resposta ler_args_updater(const std::string& caminho_args) {
  std::string erro;
  auto j = ler_arquivo_args(caminho_args, erro);
  if (!j) return Resposta::erro(erro);
  return Resposta::valor(*j);
}

// ---- the replacement -------------------------------------------------------

std::optional<std::string> versao_relatada_por(const fs::path& programa) {
  std::vector<std::string> ambiente;
  if (const char* a = std::getenv("CORVANTA_AUTOMATION"); a && std::strcmp(a, "1") == 0)
    ambiente.push_back("CORVANTA_AUTOMATION=1");
  ExecucaoCurta r = executar_curto(programa, {std::string(OPCAO_VERSAO)}, ambiente, PRAZO_TESTE_NOVO_LAUNCHER,
                                   LIMITE_SAIDA_VERSAO);
  if (!r.saiu_com(0) || r.saida.size() < 2 || r.saida.back() != '\n') return std::nullopt;
  std::string v = r.saida.substr(0, r.saida.size() - 1);
  if (v.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  return v;
}

AmbienteSubstituicao ambiente_substituicao_padrao() {
  AmbienteSubstituicao a;
  a.pasta_temp = [] { return pasta_temporaria(); };
  a.storage = url_storage();
  a.baixar = [](JobDownload job) { return executar_download(std::move(job)); };
  a.dormir = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  a.renomear = [](const fs::path& de, const fs::path& para) {
    return ::rename(de.c_str(), para.c_str()) == 0 ? 0 : errno;
  };
  a.iniciar = [](const fs::path& programa) {
    std::error_code ec;
    fs::path aqui = fs::current_path(ec);
    if (ec) aqui = "/";
    ProcessoIniciado p = iniciar_processo(programa, {}, aqui);
    if (p.ok()) liberar_filho(p.pid);
    return p;
  };
  a.versao_relatada = versao_relatada_por;
  a.iniciar_saida = [] {
    try {
      nova_thread(encerrar_apos_espera).detach();
      return true;
    } catch (...) {
      return false;
    }
  };
  return a;
}

Resposta baixar_e_substituir(const std::string& url, const std::string& exe_original,
                             const std::string& caminho_args, AppHandle& app, const AmbienteSubstituicao& amb) {
  // The page hands back what it read; only the arguments this updater was
  // started with are accepted, so no page can aim the swap elsewhere.
  std::string versao_alvo;  // what the new launcher must say it is
  {
    std::string erro;
    auto args = ler_arquivo_args(caminho_args, erro);
    if (!args) return Resposta::erro(erro);
    if (!texto_igual(*args, "url", url) || !texto_igual(*args, "exe_original", exe_original))
      return Resposta::erro("Argumentos do updater não conferem com o arquivo de args.");
    versao_alvo = texto_de(*args, "versao_alvo");
  }
  if (!url_update_permitida(url, amb.storage)) return Resposta::erro(texto_endereco_nao_permitido(url));
  // Nor for a version the trial start below could never confirm: refused
  // before anything is downloaded, as the hand-over refuses it.
  if (!versao_limpa(versao_alvo)) return Resposta::erro(texto_versao_publicada_invalida(versao_alvo));
  // The launcher's path: absolute, and a regular file or nothing at all (a
  // launcher deleted by hand is created by the copy); never a link or a folder.
  const fs::path alvo(exe_original);
  struct stat st {};
  const bool existe = ::lstat(alvo.c_str(), &st) == 0;
  const int erro_lstat = existe ? 0 : errno;
  if (!alvo.is_absolute() || alvo.filename().empty() || (existe && !S_ISREG(st.st_mode)) ||
      (!existe && erro_lstat != ENOENT))
    return Resposta::erro("Executável original inválido: " + exe_original);
  // Fresh files of a swap that was killed half-way.
  (void)remover_sobras_troca(alvo);

  fs::path pasta;
  try {
    pasta = amb.pasta_temp();
  } catch (const std::exception& e) {
    return Resposta::erro(std::string("Erro ao acessar pasta temporária: ") + e.what());
  }
  const fs::path download = pasta / std::string(NOME_DOWNLOAD_UPDATE);

  // A leftover of an earlier attempt may belong to another build: the
  // download starts afresh, so a resume never joins two different files.
  if (::unlink(download.c_str()) != 0 && errno != ENOENT)
    return Resposta::erro(std::string("Erro ao remover download anterior: ") + std::strerror(errno));
  (void)::unlink(caminho_retomada(download).c_str());

  JobDownload job;
  job.url = url;
  job.destino = download;
  job.id = "updater";
  job.evento = "progresso-atualizacao";
  job.exigir_zip = false;
  job.app = &app;
  job.tamanho_maximo = TAMANHO_MAXIMO_ATUALIZACAO;
  job.origem_redirecionamentos = amb.storage;
  ResultadoDownload r = amb.baixar(std::move(job));
  // From here on every failure takes the download (up to
  // TAMANHO_MAXIMO_ATUALIZACAO), its resume state and this updater's copy
  // with it, as the success does: the next attempt starts afresh anyway.
  const fs::path copia = pasta / std::string(NOME_COPIA_UPDATER);
  auto limpar = [&] {
    (void)::unlink(download.c_str());
    (void)::unlink(caminho_retomada(download).c_str());
    (void)::unlink(copia.c_str());
  };
  auto falhar = [&](const std::string& texto) {
    limpar();
    return Resposta::erro(texto);
  };
  const std::string invalido = "Arquivo de atualização inválido.";
  switch (r.tipo) {
    case ResultadoDownload::Tipo::Concluido: break;
    case ResultadoDownload::Tipo::Cancelado: return falhar("Download da atualização cancelado.");
    case ResultadoDownload::Tipo::Falhou: return falhar(r.texto);
    case ResultadoDownload::Tipo::NaoZip: return falhar(invalido);
  }
  // Only a whole file replaces the launcher: exactly the size the storage
  // announced, when it announced one (a body sent without a length, chunked,
  // is taken as it came: a cut one fails the structure check below or the
  // trial start), and a program for this platform whose structure fits the
  // file's size.
  {
    struct stat baixado {};
    if (::lstat(download.c_str(), &baixado) != 0 || !S_ISREG(baixado.st_mode) ||
        (r.total_anunciado != 0 && static_cast<std::uint64_t>(baixado.st_size) != r.total_anunciado))
      return falhar(invalido);
  }
  if (!eh_executavel_desta_plataforma(download)) return falhar(invalido);

  amb.dormir(ESPERA_ANTES_SUBSTITUIR);

  // The new file goes beside the old one and is renamed over it: the path
  // always holds a whole launcher, the old or the new.
  int tentativas_falhas = 0;
  auto tentar = [&](const fs::path& de, const fs::path& para) {
    for (;;) {
      int e = amb.renomear(de, para);
      if (e == 0) return 0;
      if (++tentativas_falhas > MAX_TENTATIVAS_REMOCAO) return e;
      amb.dormir(INTERVALO_REMOCAO);
    }
  };
  // The structure of a file says little about whether it runs: before it
  // takes the old one's place, the fresh copy is started once and must
  // answer with a clean version that reads as the one the manifest
  // published (and the swap renames only the very bytes that answered).
  auto responde = [&](const fs::path& fresco) {
    auto v = amb.versao_relatada ? amb.versao_relatada(fresco) : std::nullopt;
    return v && versao_impressa_confere(*v, versao_alvo);
  };
  ResultadoTroca troca = trocar_executavel(download, alvo, tentar, amb.observar_troca, responde);
  switch (troca.tipo) {
    case ResultadoTroca::Tipo::Ok: break;
    case ResultadoTroca::Tipo::FalhaCopia: return falhar("Erro ao copiar novo executável: " + troca.erro);
    case ResultadoTroca::Tipo::Recusado: return falhar(invalido);
    case ResultadoTroca::Tipo::FalhaRenomear:
      return falhar("Não foi possível remover o executável antigo após 30 tentativas.");
  }

  limpar();

  (void)amb.iniciar(alvo);  // a launcher that does not start is no failure of the replacement

  if (!amb.iniciar_saida()) {
    // The replacement is done; the page still closes its window after the
    // answer, which ends the mode.
    static const char linha[] = "failed to spawn thread\n";
    (void)!::write(STDERR_FILENO, linha, sizeof linha - 1);
  }
  return Resposta::nulo();
}

// ---- the mode's commands ---------------------------------------------------

const std::vector<Comando>& tabela_modo_updater() {
  static const std::vector<Comando> t = {
      {"ler_args_updater", TipoComando::Rapido,
       [](const Argumentos&, AppHandle&) { return ler_args_updater(caminho_args_updater()); }},
      {"baixar_e_substituir", TipoComando::Lento,
       [](const Argumentos& a, AppHandle& app) {
         std::string url = a.texto("url");
         std::string exe = a.texto("exeOriginal");
         return baixar_e_substituir(url, exe, caminho_args_updater(), app, ambiente_substituicao_padrao());
       }},
  };
  return t;
}

bool despachar_comando_updater(ChamadaComando chamada, AppHandle& app) {
  return despachar_comando(tabela_modo_updater(), std::move(chamada), app);
}

void encerrar_apos_espera() {
  std::this_thread::sleep_for(ESPERA_SAIDA_UPDATER);
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace corvanta
