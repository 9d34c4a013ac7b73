// One entry's data read by us: its local header, then its stored or deflated
// bytes, checked against the CRC of the central directory. One reader per
// worker keeps its buffers and its inflate state from entry to entry, so an
// entry costs one pread (header and data together when they fit) and no
// allocation. Also here: what an entry's bytes cannot be (dados_impossiveis).
#include "platform/zip_interno.hpp"

#include "platform/leitura_posicional.hpp"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvanta::zip_interno {

namespace {

constexpr std::size_t TAMANHO_ENTRADA = 256 << 10;

// The most deflate can expand one byte to: a length of 258 and a distance,
// each coded in one bit.
constexpr zip_uint64_t EXPANSAO_MAXIMA_DEFLATE = 1032;

bool sem_bytes(const RegistroCentral& r) { return r.comprimido == 0 && r.tamanho == 0; }

}  // namespace

struct LeitorEntrada::Inflador {
  z_stream z{};
  bool pronto = false;
  ~Inflador() {
    if (pronto) inflateEnd(&z);
  }
};

LeitorEntrada::LeitorEntrada(int fd, zip_uint64_t tamanho_arquivo)
    : fd_(fd), tamanho_arquivo_(tamanho_arquivo), inflador_(std::make_unique<Inflador>()) {}

LeitorEntrada::~LeitorEntrada() = default;

bool LeitorEntrada::lemos(const RegistroCentral& r) {
  // Encrypted entries and other methods go through libzip, which names
  // them. An entry of no bytes is an empty file whatever its method (some
  // writers mark empty files deflated and write no deflate stream at all).
  return (r.flags & 1u) == 0 && (r.metodo == 0 || r.metodo == 8 || sem_bytes(r));
}

std::optional<std::string> dados_impossiveis(const RegistroCentral& r, zip_uint64_t tamanho_arquivo) {
  if (r.dados > tamanho_arquivo || tamanho_arquivo - r.dados < r.comprimido)
    return "os dados passam do fim do arquivo";
  if (!LeitorEntrada::lemos(r) || sem_bytes(r)) return std::nullopt;
  if (r.metodo == 0 && r.tamanho != r.comprimido)
    return "o tamanho declarado (" + std::to_string(r.tamanho) + " bytes) difere dos " + std::to_string(r.comprimido) +
           " bytes armazenados";
  if (r.metodo == 8 && r.tamanho / EXPANSAO_MAXIMA_DEFLATE + (r.tamanho % EXPANSAO_MAXIMA_DEFLATE != 0) > r.comprimido)
    return "o tamanho declarado (" + std::to_string(r.tamanho) + " bytes) passa do que " +
           std::to_string(r.comprimido) + " bytes comprimidos podem dar";
  return std::nullopt;
}

bool LeitorEntrada::falha(int codigo, int sistema) {
  codigo_ = codigo;
  sistema_ = sistema;
  return false;
}

bool LeitorEntrada::ler_em(void* dados, std::size_t n, zip_uint64_t pos) {
  errno = 0;
  if (ler_tudo_em(fd_, dados, n, pos)) return true;
  // An error of the system, or the file ended before the entry did.
  return errno != 0 ? falha(ZIP_ER_READ, errno) : falha(ZIP_ER_EOF);
}

std::string LeitorEntrada::texto() const {
  zip_error_t e;
  zip_error_init(&e);
  zip_error_set(&e, codigo_, sistema_);
  std::string t = zip_error_strerror(&e);
  zip_error_fini(&e);
  return t;
}

bool LeitorEntrada::abrir(const RegistroCentral& r) {
  codigo_ = sistema_ = 0;
  registro_ = &r;
  inflar_ = r.metodo == 8 && !sem_bytes(r);
  crc_ = crc32(0L, Z_NULL, 0);
  fim_ = false;
  buf_.resize(TAMANHO_ENTRADA);
  if (r.offset > tamanho_arquivo_ || r.dados < r.offset + CABECALHO_LOCAL || r.dados > tamanho_arquivo_ ||
      tamanho_arquivo_ - r.dados < r.comprimido)
    return falha(ZIP_ER_INCONS);
  // The header, its name and extra field, and the data, in one read if they fit.
  const zip_uint64_t inicio = r.dados - r.offset;
  const std::size_t n = static_cast<std::size_t>(std::min<zip_uint64_t>(inicio + r.comprimido, TAMANHO_ENTRADA));
  if (!ler_em(buf_.data(), n, r.offset)) return false;
  if (le32(buf_.data()) != 0x04034b50) return falha(ZIP_ER_NOZIP);
  pos_ = r.dados;
  resta_ = r.comprimido;
  // What of the data came with the header.
  if (inicio < n) {
    ini_ = static_cast<std::size_t>(inicio);
    fim_buf_ = ini_ + static_cast<std::size_t>(std::min<zip_uint64_t>(n - inicio, resta_));
  } else {
    ini_ = fim_buf_ = 0;
  }
  pos_ += fim_buf_ - ini_;
  resta_ -= fim_buf_ - ini_;
  if (inflar_) {
    Inflador& f = *inflador_;
    if (!f.pronto) {
      if (inflateInit2(&f.z, -MAX_WBITS) != Z_OK) return falha(ZIP_ER_MEMORY);
      f.pronto = true;
    } else if (inflateReset(&f.z) != Z_OK) {
      return falha(ZIP_ER_INTERNAL);
    }
  }
  return true;
}

bool LeitorEntrada::encher() {
  std::size_t n = static_cast<std::size_t>(std::min<zip_uint64_t>(resta_, buf_.size()));
  if (!ler_em(buf_.data(), n, pos_)) return false;
  ini_ = 0;
  fim_buf_ = n;
  pos_ += n;
  resta_ -= n;
  return true;
}

zip_int64_t LeitorEntrada::ler(char* destino, std::size_t n) {
  if (codigo_ != 0) return -1;
  std::size_t feito = 0;
  if (!fim_ && n > 0) {
    if (!inflar_) {
      std::size_t c = std::min(n, fim_buf_ - ini_);
      std::memcpy(destino, buf_.data() + ini_, c);
      ini_ += c;
      feito = c;
      // The rest of a stored entry is read straight into the caller's buffer.
      if (feito < n && resta_ > 0) {
        std::size_t k = static_cast<std::size_t>(std::min<zip_uint64_t>(resta_, n - feito));
        if (!ler_em(destino + feito, k, pos_)) return -1;
        pos_ += k;
        resta_ -= k;
        feito += k;
      }
      if (feito == 0) fim_ = true;
    } else {
      z_stream& z = inflador_->z;
      z.next_out = reinterpret_cast<Bytef*>(destino);
      z.avail_out = static_cast<uInt>(n);
      while (z.avail_out > 0) {
        if (ini_ == fim_buf_ && resta_ > 0 && !encher()) return -1;
        z.next_in = buf_.data() + ini_;
        z.avail_in = static_cast<uInt>(fim_buf_ - ini_);
        int r = inflate(&z, Z_NO_FLUSH);
        ini_ = fim_buf_ - z.avail_in;
        if (r == Z_STREAM_END) {
          fim_ = true;
          break;
        }
        // Out of input before the stream's end, or bytes that are no deflate stream.
        if (r == Z_BUF_ERROR && ini_ == fim_buf_ && resta_ == 0) {
          falha(ZIP_ER_EOF);
          return -1;
        }
        if (r != Z_OK && r != Z_BUF_ERROR) {
          falha(r == Z_MEM_ERROR ? ZIP_ER_MEMORY : ZIP_ER_COMPRESSED_DATA);
          return -1;
        }
      }
      feito = n - z.avail_out;
    }
  }
  crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(destino), feito);
  // The end: the data must be what the central directory promised.
  if (feito == 0 && crc_ != registro_->crc) {
    falha(ZIP_ER_CRC);
    return -1;
  }
  return static_cast<zip_int64_t>(feito);
}

}  // namespace corvanta::zip_interno
