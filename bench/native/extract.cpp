// Unpacks one archive with the launcher's extraction (common root dropped,
// the archive kept) and prints the time:
//   bench_extract <archive> <destination folder>
// CORVANTA_SINCRONIZAR=0 leaves out the closing flush to the disk (syncfs),
// so the figure compares with tools that do not flush.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/zip.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "uso: %s <zip> <pasta>\n", argv[0]);
    return 2;
  }
  std::filesystem::create_directories(argv[2]);
  corvanta::OpcoesExtracao op;
  op.remover_raiz_comum = true;
  if (const char* t = std::getenv("CORVANTA_THREADS")) op.threads = static_cast<unsigned>(std::atoi(t));
  if (const char* s = std::getenv("CORVANTA_SINCRONIZAR")) op.sincronizar = std::atoi(s) != 0;
  unsigned long chamadas = 0;
  op.progresso = [&](std::uint64_t, std::uint64_t) { ++chamadas; };
  auto t0 = std::chrono::steady_clock::now();
  auto erro = corvanta::extrair_zip(argv[1], argv[2], op);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (erro) {
    std::fprintf(stderr, "%s\n", erro->texto.c_str());
    return 1;
  }
  std::printf("segundos=%.3f entradas=%lu\n", s, chamadas);
  return 0;
}
