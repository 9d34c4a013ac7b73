// Shared pieces of the upload tests: a fake web API and a fake storage (the
// scripted loopback server), files picked through the real picker commands,
// a stepping clock and a login cookie that is cleared afterwards.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/seletores.hpp"
#include "download/servidor_fake.hpp"
#include "lib/cookie.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"
#include "upload/envio.hpp"

namespace corvanta::teste {

// Answers each call `passo` later than the one before (the first call gets
// the start instant); a zero step is a clock that stands still.
class RelogioPasso {
 public:
  explicit RelogioPasso(std::chrono::milliseconds passo) : passo_(passo) {}
  std::chrono::steady_clock::time_point operator()() {
    return inicio_ + passo_ * chamadas_->fetch_add(1);
  }

 private:
  std::chrono::milliseconds passo_;
  std::chrono::steady_clock::time_point inicio_ = std::chrono::steady_clock::now();
  std::shared_ptr<std::atomic<long>> chamadas_ = std::make_shared<std::atomic<long>>(0);
};

inline RespostaHttp json(int status, std::string corpo) {
  RespostaHttp r;
  r.status = status;
  r.corpo = std::move(corpo);
  r.cabecalhos.push_back({"Content-Type", "application/json"});
  return r;
}

inline RespostaHttp texto(int status, std::string corpo) {
  RespostaHttp r;
  r.status = status;
  r.corpo = std::move(corpo);
  return r;
}

// A scratch folder (also the app-data folder, for the cookie), a recording
// app handle, and the cookie cleared at the end.
class TesteUpload : public ::testing::Test {
 protected:
  ~TesteUpload() override { salvar_cookie(app, ""); }

  // Writes `conteudo` to `nome` in the scratch folder and has the player
  // pick it through the real picker command.
  std::string escolhido(Comando picker, const std::string& nome, const std::string& conteudo) {
    auto p = pasta / nome;
    gravar_arquivo(p, conteudo);
    return escolher(std::move(picker), p.string());
  }
  std::string escolher(Comando picker, const std::string& caminho) {
    app.roteirizar({caminho});
    Resposta r = picker.corpo(Argumentos(picker.nome, Json::object()), app);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.json(), Json(caminho).dump());
    return caminho;
  }

  PastaTemporaria pasta;
  FakeAppHandle app{pasta.caminho()};
};

inline bool tem(const PedidoHttp& p, const std::string& cabecalho) { return p.cabecalhos.count(cabecalho) > 0; }
inline std::string valor(const PedidoHttp& p, const std::string& cabecalho) {
  auto it = p.cabecalhos.find(cabecalho);
  return it == p.cabecalhos.end() ? "<absent>" : it->second;
}

}  // namespace corvanta::teste
