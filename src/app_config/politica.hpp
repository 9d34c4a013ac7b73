// Which of the shell's built-in operations the page of each window may call.
//
// Operations are named "group:operation". Each window label has its own
// grant list; a label is compared exactly, so "main2" or "xmain" get nothing.
// The program's own commands are not covered here: they need no grant, only
// a page of the program's own origin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// The operations the page bridge exposes.
namespace op {
inline constexpr std::string_view versao_app = "app:version";
inline constexpr std::string_view ouvir_evento = "event:listen";
inline constexpr std::string_view deixar_de_ouvir = "event:unlisten";
inline constexpr std::string_view minimizar = "window:minimize";
inline constexpr std::string_view alternar_maximizar = "window:toggle-maximize";
inline constexpr std::string_view alternar_maximizar_arraste = "window:internal-toggle-maximize";
inline constexpr std::string_view fechar = "window:close";
inline constexpr std::string_view iniciar_arraste = "window:start-dragging";
inline constexpr std::string_view esta_maximizada = "window:is-maximized";
inline constexpr std::string_view abrir_endereco = "opener:open-url";
}  // namespace op

// The Content-Security-Policy sent with every page and asset of the app
// origin: scripts, style sheets, fonts and connections only from the app
// origin; images also from https and data addresses; no plugins, frames of
// other origins, forms or <base>. An injected inline script, event handler
// or <style> element does not run. Style attributes are allowed: the UI's
// compiler puts fixed styles into its element templates, and an attribute
// can neither run code nor load anything that img-src and font-src refuse.
//
// Uploaded images (ticket screenshots, news covers) are served by the web
// API and the object storage. When one of those is a plain-http loopback
// origin (a local portal in development and tests, the only http the
// network code accepts), that one origin is added to img-src; any other
// origin given adds nothing.
std::string politica_conteudo(std::string_view origem_api, std::string_view origem_storage);

// The image origin a configured service origin adds to img-src: the origin
// itself ("http://127.0.0.1:8080", no path) when it is plain http on a
// loopback host; empty otherwise (https is already allowed, and anything
// else stays out).
std::string origem_imagem_extra(std::string_view origem);

// The distinct operations granted to a window label (empty for any label
// other than "main" and "updater").
const std::vector<std::string_view>& operacoes_concedidas(std::string_view rotulo);

bool operacao_permitida(std::string_view rotulo, std::string_view operacao);

// The text a refused call is rejected with; it names the operation.
std::string texto_recusa(std::string_view operacao, std::string_view rotulo);

// The opener's scope: "mailto:*", "tel:*", "http://*", "https://*"; no deny
// list. Anything else (file:, javascript:, a bare path) is refused.
bool endereco_permitido_opener(std::string_view endereco);

}  // namespace corvanta

namespace corvanta {

// The one origin the program's own pages are served from.
inline constexpr std::string_view ESQUEMA_APP = "corvanta";
inline constexpr std::string_view ORIGEM_APP = "corvanta://app";

// Whether an address belongs to the program's own pages: exactly the origin
// "corvanta://app", with nothing but a path, query or fragment after it.
bool endereco_da_origem_propria(std::string_view endereco);

}  // namespace corvanta
