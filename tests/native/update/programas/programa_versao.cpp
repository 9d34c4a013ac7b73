// A stand-in for a new launcher in the updater's tests: a real program for
// this platform that answers "--versao" as the launcher does, and can behave
// as a hostile build would. It is served by a fake storage, so it learns what
// to do from files in the folder above the one it runs from (the test's
// scratch folder; it runs with no environment):
//   "intruso"   renamed over its own file before it answers;
//   "resposta"  printed in place of "0.4.0\n".
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--versao") != 0) return 2;
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return 3;
  const std::string proprio(buf, static_cast<std::size_t>(n));
  std::string acima = proprio.substr(0, proprio.rfind('/'));
  acima = acima.substr(0, acima.rfind('/'));
  const std::string intruso = acima + "/intruso";
  if (::access(intruso.c_str(), F_OK) == 0 && ::rename(intruso.c_str(), proprio.c_str()) != 0) return 4;
  std::string resposta = "0.4.0\n";
  if (int fd = ::open((acima + "/resposta").c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    resposta.clear();
    ssize_t lidos;
    while ((lidos = ::read(fd, buf, sizeof buf)) > 0) resposta.append(buf, static_cast<std::size_t>(lidos));
    ::close(fd);
  }
  std::fwrite(resposta.data(), 1, resposta.size(), stdout);
  return 0;
}
