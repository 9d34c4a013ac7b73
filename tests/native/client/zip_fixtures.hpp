// ZIP archives built by the tests with libzip.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvanta::teste {

struct EntradaZip {
  std::string nome;
  std::string dados;
  bool pasta = false;
  bool link = false;         // a Unix symbolic link whose target is `dados`
  bool armazenada = false;   // stored instead of deflated
  bool zip64 = false;        // written with ZIP64 size fields
};

namespace detalhe {
// A source that does not tell its size up front, so libzip writes the entry
// with ZIP64 fields.
struct FonteSemTamanho {
  std::string dados;
  std::size_t pos = 0;
};
inline zip_int64_t fonte_sem_tamanho(void* u, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* f = static_cast<FonteSemTamanho*>(u);
  switch (cmd) {
    case ZIP_SOURCE_OPEN: f->pos = 0; return 0;
    case ZIP_SOURCE_READ: {
      std::size_t n = std::min<std::size_t>(len, f->dados.size() - f->pos);
      std::memcpy(data, f->dados.data() + f->pos, n);
      f->pos += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR: return 0;
    case ZIP_SOURCE_FREE: delete f; return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
  }
}
}  // namespace detalhe

inline void criar_zip(const std::filesystem::path& caminho, const std::vector<EntradaZip>& entradas) {
  int erro = 0;
  zip_t* za = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!za) throw std::runtime_error("zip_open");
  for (const auto& e : entradas) {
    zip_int64_t i;
    if (e.pasta) {
      i = zip_dir_add(za, e.nome.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* src;
      if (e.zip64) {
        src = zip_source_function(za, detalhe::fonte_sem_tamanho, new detalhe::FonteSemTamanho{e.dados, 0});
      } else {
        src = zip_source_buffer(za, e.dados.data(), e.dados.size(), 0);
      }
      i = zip_file_add(za, e.nome.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (i < 0) zip_source_free(src);
    }
    if (i < 0) throw std::runtime_error(std::string("zip_add: ") + zip_strerror(za) + " " + e.nome);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(i), e.armazenada ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
    if (e.link)
      zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  if (zip_close(za) != 0) {
    std::string m = zip_strerror(za);
    zip_discard(za);
    throw std::runtime_error("zip_close: " + m);
  }
}

}  // namespace corvanta::teste
