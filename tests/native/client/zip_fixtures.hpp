// ZIP archives built by the tests with libzip.
#pragma once

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  std::int32_t metodo = -1;  // another compression method (ZIP_CM_*)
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
    zip_set_file_compression(za, static_cast<zip_uint64_t>(i),
                             e.metodo >= 0 ? e.metodo : e.armazenada ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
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

// An archive written by criar_zip (no comment), opened for editing its
// central directory: the local part is kept as bytes, each record can be
// changed, copied or dropped, and `gravar` writes the local part, the
// records and a new classic end record.
struct ZipEditavel {
  struct Registro {
    std::string cabecalho;  // the 46 fixed bytes
    std::string nome, extra, comentario;
    std::uint32_t campo(std::size_t pos) const {
      std::uint32_t v = 0;
      for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(cabecalho[pos + i]);
      return v;
    }
    void definir(std::size_t pos, std::uint32_t v, int bytes = 4) {
      for (int i = 0; i < bytes; ++i) cabecalho[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::uint32_t tamanho() const { return campo(24); }
    void definir_tamanho(std::uint32_t v) { definir(24, v); }
    std::uint32_t offset() const { return campo(42); }
    void definir_offset(std::uint32_t v) { definir(42, v); }
  };
  std::string local;
  std::vector<Registro> registros;

  static std::uint32_t le(const std::string& b, std::size_t p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[p + i]);
    return v;
  }
  static std::string bytes_le(std::uint32_t v, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
    return r;
  }

  static ZipEditavel ler(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(f)), {});
    std::size_t fim = b.rfind(std::string("PK\x05\x06", 4));
    if (fim == std::string::npos) throw std::runtime_error("sem registro final");
    std::uint32_t inicio = le(b, fim + 16, 4);
    ZipEditavel z;
    z.local = b.substr(0, inicio);
    // Every record up to the first bytes that are no record: the count of
    // the end record may be 0xFFFF, and the directory may end at a ZIP64 record.
    for (std::size_t p = inicio; p + 46 <= b.size() && b.compare(p, 4, "PK\x01\x02", 4) == 0;) {
      Registro r;
      r.cabecalho = b.substr(p, 46);
      std::uint32_t nn = le(b, p + 28, 2), ne = le(b, p + 30, 2), nc = le(b, p + 32, 2);
      r.nome = b.substr(p + 46, nn);
      r.extra = b.substr(p + 46 + nn, ne);
      r.comentario = b.substr(p + 46 + nn + ne, nc);
      p += 46 + nn + ne + nc;
      z.registros.push_back(r);
    }
    return z;
  }

  // The records and a classic end record (no ZIP64; the 16-bit entry count
  // wraps as Info-ZIP's writer lets it) for a directory that starts at `inicio`.
  std::string diretorio(std::uint32_t inicio) const {
    std::string cd;
    for (auto r : registros) {
      r.cabecalho.replace(28, 2, bytes_le(static_cast<std::uint32_t>(r.nome.size()), 2));
      r.cabecalho.replace(30, 2, bytes_le(static_cast<std::uint32_t>(r.extra.size()), 2));
      r.cabecalho.replace(32, 2, bytes_le(static_cast<std::uint32_t>(r.comentario.size()), 2));
      cd += r.cabecalho + r.nome + r.extra + r.comentario;
    }
    return cd + std::string("PK\x05\x06", 4) + bytes_le(0, 4) +
           bytes_le(static_cast<std::uint32_t>(registros.size()), 2) +
           bytes_le(static_cast<std::uint32_t>(registros.size()), 2) +
           bytes_le(static_cast<std::uint32_t>(cd.size()), 4) + bytes_le(inicio, 4) + bytes_le(0, 2);
  }

  void gravar(const std::filesystem::path& caminho) const {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    std::string tudo = local + diretorio(static_cast<std::uint32_t>(local.size()));
    f.write(tudo.data(), static_cast<std::streamsize>(tudo.size()));
  }
};

// An archive of `n` stored entries without ZIP64 records, its end record
// (the last 22 bytes) counting them modulo 65,536 as Info-ZIP's writer does:
// n - 1 folder entries "d/" (one name many times: libzip keeps them all, the
// extraction makes the folder once) and the file "d/fim.txt".
inline std::string zip_de_muitas_entradas(std::size_t n) {
  using Z = ZipEditavel;
  std::string local, cd;
  auto entrada = [&](const std::string& nome, const std::string& dados) {
    const auto offset = static_cast<std::uint32_t>(local.size());
    const auto t = static_cast<std::uint32_t>(dados.size());
    const auto crc = static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(dados.data()), t));
    // version needed, flags, method, time, date (1980-01-01), CRC, sizes, name and extra lengths
    const std::string comum = Z::bytes_le(20, 2) + Z::bytes_le(0, 2) + Z::bytes_le(0, 2) + Z::bytes_le(0, 2) +
                              Z::bytes_le(0x21, 2) + Z::bytes_le(crc, 4) + Z::bytes_le(t, 4) + Z::bytes_le(t, 4) +
                              Z::bytes_le(static_cast<std::uint32_t>(nome.size()), 2) + Z::bytes_le(0, 2);
    local += std::string("PK\x03\x04", 4) + comum + nome + dados;
    // made by, the common part, comment length, disk, internal and external attributes, offset
    cd += std::string("PK\x01\x02", 4) + Z::bytes_le(20, 2) + comum + Z::bytes_le(0, 2) + Z::bytes_le(0, 2) +
          Z::bytes_le(0, 2) + Z::bytes_le(0, 4) + Z::bytes_le(offset, 4) + nome;
  };
  for (std::size_t i = 0; i + 1 < n; ++i) entrada("d/", "");
  entrada("d/fim.txt", "fim");
  const auto contagem = static_cast<std::uint32_t>(n & 0xFFFF);
  return local + cd + std::string("PK\x05\x06", 4) + Z::bytes_le(0, 4) + Z::bytes_le(contagem, 2) +
         Z::bytes_le(contagem, 2) + Z::bytes_le(static_cast<std::uint32_t>(cd.size()), 4) +
         Z::bytes_le(static_cast<std::uint32_t>(local.size()), 4) + Z::bytes_le(0, 2);
}

}  // namespace corvanta::teste
