/*
 * Binds the game commands to handlers that read named arguments, call the configuration, check and
 * launch functions, and turn what they return into replies. A failed Resultado becomes an error
 * reply, a successful one becomes a JSON value, and calls that return nothing reply null.
 * `comandos_jogo` returns the ten handlers in table order, each of type Rapido. `obter_host_realm`
 * is built by its own function so that it can be placed later in the command table.
 */
#include "game/comandos_jogo.hpp"

#include "game/config_jogo.hpp"
#include "game/lancamento.hpp"
#include "game/verificacoes.hpp"
#include "lib/app_handle.hpp"
#include "lib/enderecos.hpp"

namespace corvanta {

namespace {

// Turns any Resultado whose value Json can be built from into a reply: the error text goes to
// Resposta::erro, and the value is wrapped in Json.
template <typename T>
Resposta responder(const Resultado<T>& r) {
  if (!r.ok()) return Resposta::erro(r.erro());
  return Resposta::valor(Json(r.valor()));
}

Resposta carregar_config_jogo(const Argumentos&, AppHandle& app) {
  auto r = carregar_config(app);
  if (!r.ok()) return Resposta::erro(r.erro());
  return Resposta::valor(config_jogo_para_resposta(r.valor()));
}

Resposta salvar_config_jogo(const Argumentos& a, AppHandle& app) {
  auto cfg = ler_config_jogo(a.valor("config"));
  // A `config` argument that does not read as a GameConfig is reported against that argument name.
  if (!cfg.ok()) a.falhar("config", cfg.erro());
  if (auto e = salvar_config(app, cfg.valor())) return Resposta::erro(*e);
  return Resposta::nulo();
}

Resposta redefinir_config(const Argumentos&, AppHandle& app) {
  // The defaults are written before they are returned, so the reply shows what the file now holds,
  // and a failed write returns the error instead.
  GameConfig padrao = config_padrao();
  if (auto e = salvar_config(app, padrao)) return Resposta::erro(*e);
  return Resposta::valor(config_jogo_para_resposta(padrao));
}

Resposta cmd_listar_exes(const Argumentos& a, AppHandle&) {
  std::string pasta = a.texto("pastaJogo");
  return responder(listar_exes(pasta));
}

Resposta cmd_verificar_jogo_instalado(const Argumentos& a, AppHandle&) {
  std::string pasta = a.texto("pastaJogo");
  return responder(verificar_jogo_instalado(pasta));
}

Resposta cmd_verificar_integridade(const Argumentos& a, AppHandle&) {
  std::string pasta = a.texto("pastaJogo");
  std::string exe = a.texto("exeSelecionado");
  std::string realmlist = a.texto("realmlistEsperado");
  // verificar_integridade and limpar_cache return plain values, not a Resultado, so these two
  // commands always reply with a value.
  return Resposta::valor(verificar_integridade(pasta, exe, realmlist));
}

Resposta cmd_limpar_cache(const Argumentos& a, AppHandle&) {
  std::string pasta = a.texto("pastaJogo");
  return Resposta::valor(limpar_cache(pasta));
}

Resposta cmd_definir_idioma_jogo(const Argumentos& a, AppHandle&) {
  std::string pasta = a.texto("pastaJogo");
  std::string idioma = a.texto("idioma");
  auto r = definir_idioma_jogo(pasta, idioma);
  if (!r.ok()) return Resposta::erro(r.erro());
  return Resposta::nulo();
}

Resposta cmd_iniciar_jogo(const Argumentos& a, AppHandle&) {
  std::string pasta = a.texto("pastaJogo");
  std::string exe = a.texto("exe");
  std::string realmlist = a.texto("realmlist");
  std::string idioma = a.texto("idioma");
  return responder(iniciar_jogo(pasta, exe, realmlist, idioma));
}

Resposta cmd_verificar_processo_ativo(const Argumentos& a, AppHandle&) {
  std::uint32_t pid = a.u32("pid");
  return responder(verificar_processo_ativo(pid));
}

// The realm host this launcher writes into the client and checks the realm
// list against; the page takes it from here so both sides agree.
Resposta cmd_obter_host_realm(const Argumentos&, AppHandle&) { return Resposta::valor(Json(host_realm())); }

}  // namespace

std::vector<Comando> comandos_jogo() {
  // Every entry of this table uses the same command type.
  const auto R = TipoComando::Rapido;
  return {
      {"carregar_config_jogo", R, carregar_config_jogo},
      {"salvar_config_jogo", R, salvar_config_jogo},
      {"redefinir_config", R, redefinir_config},
      {"listar_exes", R, cmd_listar_exes},
      {"verificar_jogo_instalado", R, cmd_verificar_jogo_instalado},
      {"verificar_integridade", R, cmd_verificar_integridade},
      {"limpar_cache", R, cmd_limpar_cache},
      {"definir_idioma_jogo", R, cmd_definir_idioma_jogo},
      {"iniciar_jogo", R, cmd_iniciar_jogo},
      {"verificar_processo_ativo", R, cmd_verificar_processo_ativo},
  };
}

Comando comando_obter_host_realm() { return {"obter_host_realm", TipoComando::Rapido, cmd_obter_host_realm}; }

}  // namespace corvanta
