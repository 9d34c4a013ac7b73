// The web view's memory settings (the figures behind them: bench/memory.sh,
// and docs/ARCHITECTURE.md, "Memory and start-up").
#pragma once

#include <webkit2/webkit2.h>

namespace corvanta::gtk {

// Every page is built into the executable: the document-viewer cache model
// (no page cache, the smallest memory cache).
void ajustar_contexto(WebKitWebContext* contexto);

// True when GL would run on the CPU: LIBGL_ALWAYS_SOFTWARE is set, or no
// DRM render node (/dev/dri/renderD*) can be opened.
bool gl_por_software();

// Per view: without a GPU, no accelerated compositing (on software GL each
// composited layer is a CPU-side buffer, the bulk of the web process's
// memory). Backdrop filters are drawn only by the compositor; without it
// WebKit would skip those elements whole, backgrounds included, so a user
// style sheet drops the filter and keeps the translucent background.
void ajustar_view(WebKitSettings* ajustes, WebKitUserContentManager* conteudo);

}  // namespace corvanta::gtk
