// The web view's memory settings (the figures behind them: bench/memory.sh,
// and docs/ARCHITECTURE.md, "Memory and start-up").
#pragma once

#include <webkit2/webkit2.h>

namespace corvanta::gtk {

// Every page is built into the executable: no page cache is needed, but the
// memory cache must keep what a page let go of for a moment (a preloaded
// font or module is let go before its first use): the document-browser cache
// model. The document-viewer model keeps nothing unreferenced, and the page
// fetched its fonts, its shared module and its images twice while it loaded.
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
