/* Start-up tracer for the start-up benches, loaded with LD_PRELOAD into the
 * launcher or the bare program (and, through the inherited environment, into
 * their web and network processes). Nothing of the programs changes: it wraps
 * the library calls that mark the stages of a start and appends one line per
 * mark to the file named by BENCH_TRACE_FILE:
 *
 *   <ms since the epoch, 3 decimals> <pid> <process> <mark> [detail]
 *
 * Marks: "main" (the program's main is entered), "gtk-init" / "gtk-init-end",
 * "context" / "context-end" (the web context and its data manager),
 * "window" (a top-level window is made), "load-uri" (the page is asked for),
 * "loop" (the main loop starts), "show" (a top-level window is shown),
 * "dbus" / "dbus-end" (a blocking D-Bus call or bus connection), "tray" /
 * "tray-end" (the notification-area icon), "spawn" (WebKit starts a helper
 * process), "req" / "resp" (a request of the program's own URI scheme and its
 * answer), "commit" and "finished" (load-changed of the first view) and, once
 * the page's load event has run, "timing" with the page's own navigation,
 * paint and resource timings as JSON (ms since the epoch).
 *
 * The load event is read the same way for every program, with no automation
 * session and no hook of the program itself. Lines are written with one
 * write() each to a file opened O_APPEND, so the processes do not mix lines.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

static int arquivo = -2;
static char processo[32];

static void marcar(const char* marca, const char* formato, ...) {
  if (arquivo == -2) {
    const char* caminho = getenv("BENCH_TRACE_FILE");
    arquivo = caminho && *caminho ? open(caminho, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
  }
  if (arquivo < 0) return;
  if (!processo[0]) {
    int fd = open("/proc/self/comm", O_RDONLY | O_CLOEXEC);
    ssize_t n = fd >= 0 ? read(fd, processo, sizeof processo - 1) : -1;
    if (fd >= 0) close(fd);
    if (n <= 0) strcpy(processo, "?");
    for (char* p = processo; *p; p++)
      if (*p == '\n' || *p == ' ') *p = 0;
  }
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  char linha[8192];
  int n = snprintf(linha, sizeof linha, "%lld.%03ld %d %s %s", (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000,
                   (t.tv_nsec / 1000) % 1000, (int)getpid(), processo, marca);
  if (formato && n < (int)sizeof linha - 2) {
    linha[n++] = ' ';
    va_list a;
    va_start(a, formato);
    int m = vsnprintf(linha + n, sizeof linha - n - 1, formato, a);
    va_end(a);
    n += m < 0 ? 0 : (m < (int)sizeof linha - n - 1 ? m : (int)sizeof linha - n - 2);
  }
  linha[n++] = '\n';
  (void)!write(arquivo, linha, (size_t)n);
}

#define REAL(nome) static __typeof__(nome)* real_##nome; if (!real_##nome) real_##nome = (__typeof__(nome)*)dlsym(RTLD_NEXT, #nome)

/* ---- main ----------------------------------------------------------------- */

typedef int (*FuncaoMain)(int, char**, char**);
static FuncaoMain main_real;

static int main_marcado(int argc, char** argv, char** env) {
  marcar("main", NULL);
  return main_real(argc, argv, env);
}

int __libc_start_main(FuncaoMain principal, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*rtld_fini)(void), void* pilha) {
  typedef int (*Inicio)(FuncaoMain, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);
  Inicio real = (Inicio)dlsym(RTLD_NEXT, "__libc_start_main");
  main_real = principal;
  return real(main_marcado, argc, argv, init, fini, rtld_fini, pilha);
}

/* ---- GTK and the window ----------------------------------------------------- */

gboolean gtk_init_check(int* argc, char*** argv) {
  REAL(gtk_init_check);
  marcar("gtk-init", NULL);
  gboolean r = real_gtk_init_check(argc, argv);
  marcar("gtk-init-end", NULL);
  return r;
}

void gtk_init(int* argc, char*** argv) {
  REAL(gtk_init);
  marcar("gtk-init", NULL);
  real_gtk_init(argc, argv);
  marcar("gtk-init-end", NULL);
}

GtkWidget* gtk_window_new(GtkWindowType tipo) {
  REAL(gtk_window_new);
  GtkWidget* w = real_gtk_window_new(tipo);
  if (tipo == GTK_WINDOW_TOPLEVEL) marcar("window", NULL);
  return w;
}

static void mostrada(GtkWidget* w) {
  if (GTK_IS_WINDOW(w) && gtk_window_get_window_type(GTK_WINDOW(w)) == GTK_WINDOW_TOPLEVEL &&
      !gtk_widget_get_visible(w))
    marcar("show", "%s", gtk_window_get_title(GTK_WINDOW(w)) ? "titled" : "untitled");
}

void gtk_widget_show_all(GtkWidget* w) {
  REAL(gtk_widget_show_all);
  mostrada(w);
  real_gtk_widget_show_all(w);
}

void gtk_widget_show(GtkWidget* w) {
  REAL(gtk_widget_show);
  mostrada(w);
  real_gtk_widget_show(w);
}

void gtk_main(void) {
  REAL(gtk_main);
  marcar("loop", NULL);
  real_gtk_main();
}

/* ---- D-Bus and the notification-area icon ------------------------------------ */

GDBusConnection* g_bus_get_sync(GBusType tipo, GCancellable* c, GError** e) {
  REAL(g_bus_get_sync);
  marcar("dbus", "bus-get");
  GDBusConnection* r = real_g_bus_get_sync(tipo, c, e);
  marcar("dbus-end", "bus-get %s", r ? "ok" : "failed");
  return r;
}

GVariant* g_dbus_connection_call_sync(GDBusConnection* c, const gchar* nome, const gchar* objeto,
                                      const gchar* interface, const gchar* metodo, GVariant* p,
                                      const GVariantType* tipo, GDBusCallFlags f, gint tempo, GCancellable* cancel,
                                      GError** e) {
  REAL(g_dbus_connection_call_sync);
  marcar("dbus", "%s", metodo);
  GVariant* r = real_g_dbus_connection_call_sync(c, nome, objeto, interface, metodo, p, tipo, f, tempo, cancel, e);
  marcar("dbus-end", "%s", metodo);
  return r;
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
GtkStatusIcon* gtk_status_icon_new_from_pixbuf(GdkPixbuf* pb) {
  REAL(gtk_status_icon_new_from_pixbuf);
  marcar("tray", "status-icon");
  GtkStatusIcon* r = real_gtk_status_icon_new_from_pixbuf(pb);
  marcar("tray-end", "status-icon");
  return r;
}
G_GNUC_END_IGNORE_DEPRECATIONS

/* ---- WebKit ---------------------------------------------------------------- */

WebKitWebContext* webkit_web_context_new_with_website_data_manager(WebKitWebsiteDataManager* m) {
  REAL(webkit_web_context_new_with_website_data_manager);
  marcar("context", NULL);
  WebKitWebContext* r = real_webkit_web_context_new_with_website_data_manager(m);
  marcar("context-end", NULL);
  return r;
}

WebKitWebContext* webkit_web_context_get_default(void) {
  REAL(webkit_web_context_get_default);
  static int primeira = 1;
  if (primeira) marcar("context", NULL);
  WebKitWebContext* r = real_webkit_web_context_get_default();
  if (primeira) marcar("context-end", NULL);
  primeira = 0;
  return r;
}

GSubprocess* g_subprocess_launcher_spawnv(GSubprocessLauncher* l, const gchar* const* argv, GError** e) {
  REAL(g_subprocess_launcher_spawnv);
  const char* nome = argv && argv[0] ? strrchr(argv[0], '/') : NULL;
  marcar("spawn", "%s", nome ? nome + 1 : (argv && argv[0] ? argv[0] : "?"));
  return real_g_subprocess_launcher_spawnv(l, argv, e);
}

/* The program's scheme handler, wrapped to mark each request's arrival. */
typedef struct {
  WebKitURISchemeRequestCallback real;
  gpointer dados;
} Esquema;

static void pedido_marcado(WebKitURISchemeRequest* pedido, gpointer dados) {
  Esquema* e = dados;
  marcar("req", "%s", webkit_uri_scheme_request_get_uri(pedido));
  e->real(pedido, e->dados);
}

void webkit_web_context_register_uri_scheme(WebKitWebContext* c, const gchar* esquema,
                                            WebKitURISchemeRequestCallback cb, gpointer dados, GDestroyNotify fim) {
  REAL(webkit_web_context_register_uri_scheme);
  Esquema* e = g_new0(Esquema, 1);
  e->real = cb;
  e->dados = dados;
  (void)fim; /* the context lives as long as the program */
  real_webkit_web_context_register_uri_scheme(c, esquema, pedido_marcado, e, NULL);
}

void webkit_uri_scheme_request_finish_with_response(WebKitURISchemeRequest* pedido, WebKitURISchemeResponse* r) {
  REAL(webkit_uri_scheme_request_finish_with_response);
  marcar("resp", "%s", webkit_uri_scheme_request_get_uri(pedido));
  real_webkit_uri_scheme_request_finish_with_response(pedido, r);
}

void webkit_uri_scheme_request_finish(WebKitURISchemeRequest* pedido, GInputStream* s, gint64 n, const gchar* tipo) {
  REAL(webkit_uri_scheme_request_finish);
  marcar("resp", "%s", webkit_uri_scheme_request_get_uri(pedido));
  real_webkit_uri_scheme_request_finish(pedido, s, n, tipo);
}

/* Navigation, paint and resource timings of the page, once its load event
 * has started and its first text has been drawn; an empty text until then. Times are ms since the epoch. */
static const char* SCRIPT_TEMPOS =
    "(() => { const n = performance.getEntriesByType('navigation')[0];"
    " if (!n || !(n.loadEventStart > 0) || !window.__rastroPintura) return '';"
    " const o = performance.timeOrigin, a = (t) => t > 0 ? +(o + t).toFixed(3) : null;"
    " const r = { origem: +o.toFixed(3), dcl: a(n.domContentLoadedEventStart), carga: a(n.loadEventStart),"
    "   resposta: a(n.responseEnd), interativo: a(n.domInteractive), recursos: [] };"
    " r.pintura = a(window.__rastroPintura || 0);"
    " for (const e of performance.getEntriesByType('resource'))"
    "   r.recursos.push({ nome: e.name.replace(/^[a-z]+:\\/\\/[^/]*/, ''), tipo: e.initiatorType,"
    "     inicio: a(e.startTime), fim: a(e.responseEnd) });"
    " return JSON.stringify(r); })()";

/* The first frame that shows text: WebKitGTK reports no paint timing, so a
 * script at document start looks at every animation frame until the body
 * holds visible text; the paint of that frame follows its callbacks. */
static const char* SCRIPT_PINTURA =
    "(() => { const olhar = (t) => { const b = document.body;"
    " if (b && b.innerText.trim()) window.__rastroPintura = t; else requestAnimationFrame(olhar); };"
    " requestAnimationFrame(olhar); })();";

static void vigiar_pintura(WebKitWebView* view) {
  WebKitUserScript* s = webkit_user_script_new(SCRIPT_PINTURA, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), s);
  webkit_user_script_unref(s);
}

static int tentativas;

static void pedir_tempos(WebKitWebView* view);

static gboolean tentar_de_novo(gpointer view) {
  pedir_tempos(view);
  return G_SOURCE_REMOVE;
}

static void tempos_lidos(GObject* fonte, GAsyncResult* resultado, gpointer dados) {
  (void)dados;
  char* texto = NULL;
  JSCValue* v = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(fonte), resultado, NULL);
  if (v) {
    if (jsc_value_is_string(v)) texto = jsc_value_to_string(v);
    g_object_unref(v);
  }
  if (texto && *texto)
    marcar("timing", "%s", texto);
  else if (++tentativas < 400)
    g_timeout_add(25, tentar_de_novo, fonte);
  g_free(texto);
}

static void pedir_tempos(WebKitWebView* view) {
  webkit_web_view_evaluate_javascript(view, SCRIPT_TEMPOS, -1, NULL, NULL, NULL, tempos_lidos, NULL);
}

static void carga_mudou(WebKitWebView* view, WebKitLoadEvent evento, gpointer dados) {
  (void)dados;
  if (evento == WEBKIT_LOAD_COMMITTED) marcar("commit", NULL);
  if (evento != WEBKIT_LOAD_FINISHED) return;
  marcar("finished", NULL);
  g_signal_handlers_disconnect_by_func(view, (gpointer)carga_mudou, NULL);
  pedir_tempos(view);
}

void webkit_web_view_load_uri(WebKitWebView* view, const gchar* uri) {
  REAL(webkit_web_view_load_uri);
  static int primeira = 1;
  marcar("load-uri", "%s", uri);
  if (primeira) {
    g_signal_connect(view, "load-changed", G_CALLBACK(carga_mudou), NULL);
    vigiar_pintura(view);
  }
  primeira = 0;
  real_webkit_web_view_load_uri(view, uri);
}
