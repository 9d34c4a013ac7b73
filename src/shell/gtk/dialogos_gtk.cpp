#include "shell/gtk/dialogos_gtk.hpp"

#include <glib/gi18n.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/registro_falhas.hpp"
#include "shell/gtk/principal.hpp"

namespace corvanta::gtk {

std::string padrao_sem_caixa(const std::string& extensao) {
  std::string p = "*.";
  for (unsigned char c : extensao) {
    if (std::isalpha(c)) {
      p.push_back('[');
      p.push_back(static_cast<char>(std::tolower(c)));
      p.push_back(static_cast<char>(std::toupper(c)));
      p.push_back(']');
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      p.push_back('\\');
      p.push_back(static_cast<char>(c));
    } else {
      p.push_back(static_cast<char>(c));
    }
  }
  return p;
}

namespace {

struct Pendente {
  GtkFileChooserNative* dialogo;
  ServicoDialogos::Conclusao concluir;
};

void ao_responder(GtkNativeDialog* d, gint resposta, gpointer dados) {
  auto* p = static_cast<Pendente*>(dados);
  proteger([&] {
    std::optional<std::string> escolha;
    if (resposta == GTK_RESPONSE_ACCEPT) {
      if (GFile* f = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(d))) {
        if (char* caminho = g_file_get_path(f)) {
          escolha = caminho;
          g_free(caminho);
        }
        g_object_unref(f);
      }
    }
    // The caller waits off the main thread; answer from a thread of its own.
    nova_thread([c = std::move(p->concluir), escolha] { proteger([&] { c(escolha); }); }).detach();
  });
  g_object_unref(p->dialogo);
  delete p;
}

// Test hook, only with CORVANTA_AUTOMATION=1: CORVANTA_TEST_PICKER names a
// file whose content (one path, a trailing line break dropped) answers every
// dialog instead of showing one; a missing or empty file answers "cancelled".
// The file is read anew for each dialog, so a test changes the answer
// between calls.
std::optional<std::string> arquivo_resposta_teste() {
  const char* a = std::getenv("CORVANTA_AUTOMATION");
  const char* f = std::getenv("CORVANTA_TEST_PICKER");
  if (!a || std::strcmp(a, "1") != 0 || !f || !*f) return std::nullopt;
  return std::string(f);
}

}  // namespace

void DialogosGtk::mostrar(const PedidoDialogo& pedido, Conclusao concluir) {
  if (auto arquivo = arquivo_resposta_teste()) {
    std::optional<std::string> escolha;
    std::ifstream in(*arquivo, std::ios::binary);
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      std::string s = ss.str();
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
      if (!s.empty()) escolha = s;
    }
    nova_thread([c = std::move(concluir), escolha] { proteger([&] { c(escolha); }); }).detach();
    return;
  }
  invocar_no_principal([this, pedido, concluir = std::move(concluir)]() mutable {
    GtkFileChooserAction acao = GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    const char* titulo_padrao = "Selecionar pasta";
    if (pedido.tipo == TipoDialogo::AbrirArquivo) {
      acao = GTK_FILE_CHOOSER_ACTION_OPEN;
      titulo_padrao = "Abrir arquivo";
    } else if (pedido.tipo == TipoDialogo::SalvarArquivo) {
      acao = GTK_FILE_CHOOSER_ACTION_SAVE;
      titulo_padrao = "Salvar arquivo";
    }
    GtkWindow* pai = pai_ ? pai_() : nullptr;
    GtkFileChooserNative* d = gtk_file_chooser_native_new(
        pedido.titulo ? pedido.titulo->c_str() : titulo_padrao, pai, acao, nullptr, nullptr);
    if (!d) return;  // cannot be shown: the callback is dropped uncalled
    if (acao == GTK_FILE_CHOOSER_ACTION_SAVE)
      gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(d), TRUE);
    for (const auto& f : pedido.filtros) {
      GtkFileFilter* filtro = gtk_file_filter_new();
      gtk_file_filter_set_name(filtro, f.nome.c_str());
      for (const auto& e : f.extensoes) gtk_file_filter_add_pattern(filtro, padrao_sem_caixa(e).c_str());
      gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(d), filtro);
    }
    // Opened in a real folder: left to itself the chooser starts in
    // "Recent", where a folder cannot be chosen at all.
    if (pedido.pasta_inicial)
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(d), pedido.pasta_inicial->c_str());
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(d), pai != nullptr);
    auto* p = new Pendente{d, std::move(concluir)};
    g_signal_connect(d, "response", G_CALLBACK(ao_responder), p);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(d));
  });
}

}  // namespace corvanta::gtk
