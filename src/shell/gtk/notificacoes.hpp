// Desktop notifications of the pages: the web view's permission request is
// answered after asking the session's notification service whether it is
// there, and a page's notification is shown through that service (libnotify).
#pragma once

#include <functional>
#include <string>
#include <string_view>

typedef struct _WebKitNotification WebKitNotification;

namespace corvanta::gtk {

// The body as the service must receive it to show it as the plain text it is:
// a service that reads markup in bodies gets "<", ">", "&" and quotes escaped.
std::string corpo_texto_puro(std::string_view corpo, bool servico_le_markup);

// Asks the session bus whether a notification service answers (one that can
// be started on demand is started); `resposta` runs once, on the main thread.
// No session bus, no service, or no answer within 5 s: false.
void verificar_servico_notificacoes(std::function<void(bool)> resposta);

// Shows a page's notification (title and body as plain text). Closing it on
// the page closes it on the desktop. False when the service refused it or
// cannot be reached; the reason is logged.
bool mostrar_notificacao(WebKitNotification* notificacao, const std::string& nome_app);

}  // namespace corvanta::gtk
