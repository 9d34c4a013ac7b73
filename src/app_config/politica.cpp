/*
 * Decides what the page of each window may call and what it may load. Two fixed operation lists
 * are merged into a sorted grant list for each window label. The content security policy is
 * assembled with an optional loopback image origin. Addresses are checked for the opener and for
 * the program's own origin. The grant lists are built once, on first use, and only read after
 * that.
 */
#include "app_config/politica.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "lib/enderecos.hpp"

namespace corvanta {

namespace {

// Granted to the pages of both windows.
constexpr std::string_view COMUNS[] = {
    // application queries
    "app:version", "app:name", "app:shell-version", "app:identifier", "app:bundle-type",
    "app:register-listener", "app:remove-listener", "app:supports-multiple-windows",
    // events
    "event:listen", "event:unlisten", "event:emit", "event:emit-to",
    // images
    "image:new", "image:from-bytes", "image:from-path", "image:rgba", "image:size",
    // menus
    "menu:new", "menu:append", "menu:prepend", "menu:insert", "menu:remove", "menu:remove-at",
    "menu:items", "menu:get", "menu:popup", "menu:create-default", "menu:set-as-app-menu",
    "menu:set-as-window-menu", "menu:text", "menu:set-text", "menu:is-enabled", "menu:set-enabled",
    "menu:set-accelerator", "menu:set-as-windows-menu-for-nsapp", "menu:set-as-help-menu-for-nsapp",
    "menu:is-checked", "menu:set-checked", "menu:set-icon",
    // paths
    "path:resolve-directory", "path:resolve", "path:normalize", "path:join", "path:dirname",
    "path:extname", "path:basename", "path:is-absolute",
    // resources
    "resources:close",
    // notification-area icon
    "tray:new", "tray:get-by-id", "tray:remove-by-id", "tray:set-icon", "tray:set-menu",
    "tray:set-tooltip", "tray:set-title", "tray:set-visible", "tray:set-temp-dir-path",
    "tray:set-icon-as-template", "tray:set-icon-with-as-template", "tray:set-show-menu-on-left-click",
    // web view
    "webview:get-all-webviews", "webview:webview-position", "webview:webview-size",
    "webview:internal-toggle-devtools",
    // window reads
    "window:get-all-windows", "window:scale-factor", "window:inner-position", "window:outer-position",
    "window:inner-size", "window:outer-size", "window:is-fullscreen", "window:is-minimized",
    "window:is-maximized", "window:is-focused", "window:is-decorated", "window:is-resizable",
    "window:is-maximizable", "window:is-minimizable", "window:is-closable", "window:is-visible",
    "window:is-enabled", "window:title", "window:current-monitor", "window:primary-monitor",
    "window:monitor-from-point", "window:available-monitors", "window:cursor-position", "window:theme",
    "window:is-always-on-top", "window:activity-name", "window:scene-identifier",
    // window actions
    "window:start-dragging", "window:internal-toggle-maximize", "window:close",
};

// Granted to "main" only.
constexpr std::string_view SO_PRINCIPAL[] = {
    "window:minimize", "window:toggle-maximize",
    "dialog:message", "dialog:open", "dialog:save",
    "opener:open-url", "opener:reveal-item-in-dir",
};

std::vector<std::string_view> montar(bool principal) {
  std::vector<std::string_view> v(std::begin(COMUNS), std::end(COMUNS));
  if (principal) v.insert(v.end(), std::begin(SO_PRINCIPAL), std::end(SO_PRINCIPAL));
  // The merged list is sorted and has its duplicates removed because operacao_permitida answers by
  // binary search. An operation listed in both arrays appears once.
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

const std::vector<std::string_view>& operacoes_concedidas(std::string_view rotulo) {
  // These function-local statics are built once, on the first call, and the language makes that
  // initialisation thread-safe. The references returned stay valid for the rest of the program.
  static const std::vector<std::string_view> principal = montar(true);
  static const std::vector<std::string_view> updater = montar(false);
  // Any other label, including a near miss such as "Main", gets this empty list, so every
  // operation is refused for it.
  static const std::vector<std::string_view> nenhuma;
  if (rotulo == "main") return principal;
  if (rotulo == "updater") return updater;
  return nenhuma;
}

bool operacao_permitida(std::string_view rotulo, std::string_view operacao) {
  const auto& v = operacoes_concedidas(rotulo);
  return std::binary_search(v.begin(), v.end(), operacao);
}

std::string texto_recusa(std::string_view operacao, std::string_view rotulo) {
  std::string t = "operation ";
  t.append(operacao).append(" not allowed on window '").append(rotulo).append("'");
  return t;
}

std::string origem_imagem_extra(std::string_view origem) {
  constexpr std::string_view http = "http://";
  if (origem.substr(0, http.size()) != http) return {};
  // Scheme, host and port only: a path, query or fragment is not an origin.
  std::string_view autoridade = origem.substr(http.size());
  autoridade = autoridade.substr(0, autoridade.find_first_of("/?#"));
  std::string resultado = std::string(http) + std::string(autoridade);
  // An empty authority, or an origin that url_permitida refuses, adds nothing to img-src.
  if (autoridade.empty() || !url_permitida(resultado)) return {};
  // Nothing a policy source list could read as a separator or a wildcard.
  for (char c : autoridade)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == '[' || c == ']' || c == '-'))
      return {};
  return resultado;
}

std::string politica_conteudo(std::string_view origem_api, std::string_view origem_storage) {
  std::string imagens = "img-src 'self' https: data:";
  std::string api = origem_imagem_extra(origem_api);
  std::string storage = origem_imagem_extra(origem_storage);
  if (!api.empty()) imagens += " " + api;
  // The storage origin is skipped when it equals the API origin, so the same source never appears
  // twice. With neither origin, img-src keeps only 'self', https: and data:.
  if (!storage.empty() && storage != api) imagens += " " + storage;
  return "default-src 'self'; script-src 'self'; style-src 'self'; style-src-attr 'unsafe-inline'; " + imagens +
         "; font-src 'self'; connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; "
         "frame-ancestors 'none'";
}

bool endereco_permitido_opener(std::string_view e) {
  for (std::string_view p : {"mailto:", "tel:", "http://", "https://"})
    if (e.substr(0, p.size()) == p) return true;
  return false;
}

}  // namespace corvanta

namespace corvanta {

bool endereco_da_origem_propria(std::string_view e) {
  if (e.substr(0, ORIGEM_APP.size()) != ORIGEM_APP) return false;
  std::string_view resto = e.substr(ORIGEM_APP.size());
  return resto.empty() || resto.front() == '/' || resto.front() == '?' || resto.front() == '#';
}

}  // namespace corvanta
