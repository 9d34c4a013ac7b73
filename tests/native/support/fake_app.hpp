// Test doubles for the application handle and the reply channel.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/app_handle.hpp"
#include "lib/command.hpp"

namespace corvanta::teste {

// Records every event; hands out a chosen app-data folder; plays scripted
// dialog answers in order (an empty script drops the callback uncalled, as
// a dialog that could not be shown).
class FakeAppHandle : public AppHandle, public ServicoDialogos {
 public:
  struct Evento {
    std::string nome;
    Json payload;
  };
  // Each scripted answer: a path, nullopt (cancel); `nao_mostrar` drops the callback.
  struct RespostaDialogo {
    std::optional<std::string> caminho;
    bool nao_mostrar = false;
  };

  explicit FakeAppHandle(std::filesystem::path dados = {}) : dados_(std::move(dados)) {}

  void emitir(std::string_view evento, const std::string& payload_json) override {
    std::lock_guard<std::mutex> l(m_);
    eventos_.push_back({std::string(evento), Json::parse(payload_json)});
    cv_.notify_all();
  }
  using AppHandle::emitir;
  std::filesystem::path pasta_dados() override { return dados_; }
  std::string versao() override { return "0.3.18"; }
  ServicoDialogos& dialogos() override { return *this; }

  void mostrar(const PedidoDialogo& pedido, Conclusao concluir) override {
    RespostaDialogo r;
    {
      std::lock_guard<std::mutex> l(m_);
      pedidos_.push_back(pedido);
      if (roteiro_.empty()) return;  // never shown
      r = roteiro_.front();
      roteiro_.pop_front();
    }
    if (r.nao_mostrar) return;
    concluir(r.caminho);
  }

  void roteirizar(RespostaDialogo r) {
    std::lock_guard<std::mutex> l(m_);
    roteiro_.push_back(std::move(r));
  }
  std::vector<Evento> eventos() {
    std::lock_guard<std::mutex> l(m_);
    return eventos_;
  }
  void limpar_eventos() {
    std::lock_guard<std::mutex> l(m_);
    eventos_.clear();
  }
  std::vector<PedidoDialogo> pedidos() {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }

 private:
  std::filesystem::path dados_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<Evento> eventos_;
  std::vector<PedidoDialogo> pedidos_;
  std::deque<RespostaDialogo> roteiro_;
};

// Keeps the first answer; lets a test wait for it from another thread.
class CanalGravado : public CanalResposta {
 public:
  void responder(const Resposta& r) override {
    std::lock_guard<std::mutex> l(m_);
    ++respostas_;
    if (!r_) r_ = r;
    cv_.notify_all();
  }
  // Waits up to `limite` for the answer.
  std::optional<Resposta> esperar(std::chrono::milliseconds limite = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait_for(l, limite, [&] { return r_.has_value(); });
    return r_;
  }
  int respostas() {
    std::lock_guard<std::mutex> l(m_);
    return respostas_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::optional<Resposta> r_;
  int respostas_ = 0;
};

}  // namespace corvanta::teste
