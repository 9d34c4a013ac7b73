#include "game/lancamento.hpp"

#include <sys/types.h>

#include <filesystem>
#include <mutex>

#include "game/arquivos.hpp"
#include "game/config_wtf.hpp"
#include "platform/processo.hpp"

namespace corvanta {
namespace fs = std::filesystem;

namespace {

// PROCESSO_JOGO: the game started last, until it is seen to have ended.
struct ProcessoJogo {
  std::mutex m;
  pid_t pid = 0;  // 0: empty
};

ProcessoJogo& processo_jogo() {
  static ProcessoJogo p;
  return p;
}

// A plain file name: no separator of either system, not "." or "..", no NUL.
bool nome_simples(const std::string& exe) {
  return !exe.empty() && exe != "." && exe != ".." && exe.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The text of config.wtf rewritten, or nullopt when an existing file cannot
// be read (its other settings must not be lost), with the reason in `erro`.
std::optional<std::string> config_wtf_reescrito(const fs::path& arquivo, const std::vector<std::string>& chaves,
                                                const std::vector<std::pair<std::string, std::string>>& novas,
                                                std::string& erro) {
  std::string atual;  // a missing file counts as empty
  if (jogo::existe(arquivo)) {
    auto lido = jogo::ler_arquivo(arquivo);
    if (!lido.ok()) {
      erro = lido.erro();
      return std::nullopt;
    }
    atual = std::move(lido.valor());
  }
  return jogo::reescrever_config_wtf(atual, chaves, novas);
}

}  // namespace

Resultado<std::uint32_t> iniciar_jogo(const std::string& pasta_jogo, const std::string& exe,
                                      const std::string& realmlist, const std::string& idioma) {
  using R = Resultado<std::uint32_t>;
  const fs::path pasta(pasta_jogo);
  // Only a file of the game folder itself may be started.
  if (!nome_simples(exe)) return R::falha("Executável inválido: " + exe);
  const fs::path executavel = pasta / exe;
  if (!jogo::existe(executavel)) return R::falha("Executável não encontrado: " + executavel.string());

  const std::string host = jogo::host_do_realmlist(realmlist);
  if (jogo::host_inseguro(host))
    return R::falha("Realmlist inválido: o host não pode conter quebra de linha nem aspas");

  // Realm list and managed settings; failures here do not stop the launch.
  if (auto data = jogo::obter_ou_criar_pasta(pasta, {"Data", "enUS"}); data.ok()) {
    (void)jogo::gravar_arquivo(jogo::resolver(data.valor(), {"realmlist.wtf"}), realmlist);
  }
  if (auto wtf = jogo::obter_ou_criar_pasta(pasta, {"WTF"}); wtf.ok()) {
    fs::path arquivo = jogo::resolver(wtf.valor(), {"config.wtf"});
    std::string erro;
    auto texto = config_wtf_reescrito(arquivo, {"SET locale", "SET realmlist", "SET portal"},
                                      {{"SET locale", jogo::codigo_locale(idioma)},
                                       {"SET realmlist", host},
                                       {"SET portal", host}},
                                      erro);
    if (texto) (void)jogo::gravar_arquivo(arquivo, *texto);
  }

  ProcessoIniciado p = iniciar_executavel(executavel, pasta);
  if (!p.ok()) return R::falha("Erro ao iniciar o jogo: " + p.erro);

  auto& slot = processo_jogo();
  {
    std::lock_guard<std::mutex> l(slot.m);
    if (slot.pid > 0) liberar_filho(slot.pid);
    slot.pid = p.pid;
  }
  return R::sucesso(static_cast<std::uint32_t>(p.pid));
}

Resultado<bool> verificar_processo_ativo(std::uint32_t pid) {
  using R = Resultado<bool>;
  auto& slot = processo_jogo();
  {
    std::lock_guard<std::mutex> l(slot.m);
    if (slot.pid > 0 && static_cast<std::uint32_t>(slot.pid) == pid) {
      std::string erro;
      switch (consultar_filho(slot.pid, erro)) {
        case EstadoFilho::Rodando: return R::sucesso(true);
        case EstadoFilho::Terminou: slot.pid = 0; return R::sucesso(false);
        case EstadoFilho::Erro: return R::falha("Erro ao verificar processo: " + erro);
      }
    }
  }
  std::string erro;
  auto vivo = processo_em_execucao(pid, erro);
  if (!vivo) return R::falha("Erro ao verificar processo: " + erro);
  return R::sucesso(*vivo);
}

Resultado<bool> definir_idioma_jogo(const std::string& pasta_jogo, const std::string& idioma) {
  using R = Resultado<bool>;
  if (!jogo::eh_pasta(pasta_jogo)) return R::falha("Pasta do jogo não encontrada");
  fs::path arquivo;
  if (auto wtf = jogo::obter_ou_criar_pasta(pasta_jogo, {"WTF"}); wtf.ok()) {
    arquivo = jogo::resolver(wtf.valor(), {"config.wtf"});
  } else if (fs::path existente = jogo::resolver(pasta_jogo, {"WTF"}); jogo::existe(existente)) {
    // Something named WTF that is no folder is not created again: it is
    // used as it is, and writing config.wtf into it fails below.
    arquivo = existente / "config.wtf";
  } else {
    return R::falha("Erro ao criar pasta WTF: " + wtf.erro());
  }
  std::string erro;
  auto texto = config_wtf_reescrito(arquivo, {"set locale"}, {{"SET locale", jogo::codigo_locale(idioma)}}, erro);
  if (!texto) return R::falha("Erro ao escrever config.wtf: " + erro);
  if (auto e = jogo::gravar_arquivo(arquivo, *texto)) return R::falha("Erro ao escrever config.wtf: " + *e);
  return R::sucesso(true);
}

}  // namespace corvanta
