#include "report/render/wmf_beeld.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"
#include "report/engine/afbeelding_bytes.h"
#include "report/engine/wmf_controle.h"

extern char** environ;

namespace report {

namespace {

using Klok = std::chrono::steady_clock;

using afbeelding::GeenPlaatje;

// A PNG of a picture of at most 10000 pixels a side stays far below this.
constexpr size_t kGrootsteAntwoord = size_t{512} << 20;

struct Oordeel {
  std::filesystem::file_time_type tijd;
  std::uintmax_t grootte = 0;
  int langsteZijde = 0;
  QImage beeld;
  std::string fout;  // empty: drawn
};

struct Stand {
  std::mutex slot;
  std::string speler;  // empty: beside the running program
  int seconden = kWmfTijdslimiet;
  std::map<std::string, Oordeel> oordelen;  // by file name
};

Stand& Gedeeld() {
  static Stand stand;
  return stand;
}

std::string NaastProgramma() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("wmfspeler") : (exe.parent_path() / "wmfspeler").string();
}

// The player as a child process. Whatever way its play ends, the child is killed and reaped
// when this goes.
class Kind {
 public:
  Kind(const std::string& speler, int langsteZijde) {
    int paar[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar) != 0) return;
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_adddup2(&acties, paar[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acties, paar[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&acties, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t geen;
    sigemptyset(&geen);
    posix_spawnattr_setsigmask(&attr, &geen);
    // The program ignores SIGPIPE; the player gets it as any program started from a shell.
    sigset_t standaard;
    sigemptyset(&standaard);
    sigaddset(&standaard, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &standaard);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string zijde = std::to_string(langsteZijde);
    std::string pad = speler;
    char* argv[] = {pad.data(), zijde.data(), nullptr};
    const int fout = posix_spawn(&pid_, pad.c_str(), &acties, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&acties);
    posix_spawnattr_destroy(&attr);
    close(paar[1]);
    if (fout != 0) {
      pid_ = -1;
      close(paar[0]);
      return;
    }
    fd_ = paar[0];
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  ~Kind() {
    if (fd_ >= 0) close(fd_);
    if (pid_ > 0 && !klaar_) {
      kill(pid_, SIGKILL);
      Wacht(0);
    }
  }
  Kind(const Kind&) = delete;
  Kind& operator=(const Kind&) = delete;

  bool Gestart() const { return pid_ > 0; }

  // Sends `invoer`, then reads the answer until the child closes it; false when `eind` came
  // first.
  bool Speel(const std::string& invoer, Klok::time_point eind, std::string& antwoord) {
    size_t verstuurd = 0;
    bool dicht = false;
    for (;;) {
      if (verstuurd == invoer.size() && !dicht) {
        shutdown(fd_, SHUT_WR);
        dicht = true;
      }
      const auto over = std::chrono::ceil<std::chrono::milliseconds>(eind - Klok::now()).count();
      if (over <= 0) return false;
      pollfd p{fd_, static_cast<short>(POLLIN | (dicht ? 0 : POLLOUT)), 0};
      const int n = poll(&p, 1, static_cast<int>(over));
      if (n < 0 && errno != EINTR) return false;
      if (n <= 0) continue;
      if (!dicht && (p.revents & POLLOUT) != 0) {
        const ssize_t s = send(fd_, invoer.data() + verstuurd, invoer.size() - verstuurd,
                               MSG_NOSIGNAL | MSG_DONTWAIT);
        if (s > 0) verstuurd += static_cast<size_t>(s);
        if (s < 0 && errno != EAGAIN && errno != EINTR) verstuurd = invoer.size();  // it left
      }
      if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char buffer[65536];
        const ssize_t r = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (r == 0) return true;
        if (r < 0 && errno != EAGAIN && errno != EINTR) return true;
        if (r > 0) antwoord.append(buffer, static_cast<size_t>(r));
        if (antwoord.size() > kGrootsteAntwoord) return true;
      }
    }
  }

  // Waits until the child ended or `eind` passed; true when it ended with status 0.
  bool GoedGeeindigd(Klok::time_point eind) {
    while (!Wacht(WNOHANG)) {
      if (Klok::now() >= eind) return false;
      usleep(1000);
    }
    return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  }

 private:
  bool Wacht(int opties) {
    for (;;) {
      const pid_t r = waitpid(pid_, &status_, opties);
      if (r == pid_) return klaar_ = true;
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return klaar_ = true;  // no such child any more
      return false;
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  int status_ = 0;
  bool klaar_ = false;
};

QImage Speel(const std::string& file, const std::string& bytes, int langsteZijde,
             const std::string& speler, int seconden) {
  const auto eind = Klok::now() + std::chrono::seconds(seconden);
  Kind kind(speler, langsteZijde);
  if (!kind.Gestart()) GeenPlaatje(file, "de WMF-speler " + speler + " kan niet starten");
  std::string antwoord;
  if (!kind.Speel(bytes, eind, antwoord)) {
    GeenPlaatje(file, "het WMF-bestand is na " + std::to_string(seconden) +
                   (seconden == 1 ? " seconde" : " seconden") + " nog niet getekend");
  }
  if (!kind.GoedGeeindigd(eind) || antwoord.empty() || antwoord.size() > kGrootsteAntwoord) {
    GeenPlaatje(file, "het tekenen van het WMF-bestand brak af");
  }
  if (antwoord[0] == 'F') GeenPlaatje(file, antwoord.substr(1, 200));
  QImage beeld;
  if (antwoord[0] != 'P' ||
      !beeld.loadFromData(reinterpret_cast<const uchar*>(antwoord.data() + 1),
                          static_cast<int>(antwoord.size() - 1), "PNG")) {
    GeenPlaatje(file, "het WMF-bestand kan niet getekend worden");
  }
  return beeld;
}

}  // namespace

void WmfSpelerInstellen(const std::string& speler, int seconden) {
  Stand& stand = Gedeeld();
  const std::lock_guard slot(stand.slot);
  stand.speler = speler;
  stand.seconden = seconden;
}

QImage LeesWmf(const std::string& file, int langsteZijde) {
  Stand& stand = Gedeeld();
  std::string speler;
  int seconden;
  // Every page of a report draws its header's pictures again: a file that did not change is
  // not played twice, and one refused (perhaps after the whole limit) stays refused.
  std::error_code ec;
  const std::filesystem::path pad = rtl::ToPath(file);
  const auto tijd = std::filesystem::last_write_time(pad, ec);
  const auto grootte = ec ? 0 : std::filesystem::file_size(pad, ec);
  {
    const std::lock_guard slot(stand.slot);
    speler = stand.speler.empty() ? NaastProgramma() : stand.speler;
    seconden = stand.seconden;
    auto it = stand.oordelen.find(file);
    if (!ec && it != stand.oordelen.end() && it->second.tijd == tijd &&
        it->second.grootte == grootte && it->second.langsteZijde == langsteZijde) {
      if (!it->second.fout.empty()) throw rtl::Exception(it->second.fout);
      return it->second.beeld;
    }
  }
  Oordeel oordeel{tijd, grootte, langsteZijde, {}, {}};
  try {
    // libwmf trusts the file's record sizes and bitmap headers; some damage there makes it loop
    // for good, so nothing reaches it unchecked. The player gets the bytes that were checked.
    const std::string bytes = rtl::ReadFileBytes(file);
    ControleerWmf(file, bytes);
    oordeel.beeld = Speel(file, bytes, langsteZijde, speler, seconden);
  } catch (const rtl::Exception& e) {
    oordeel.fout = e.Message();
  }
  if (!ec) {
    const std::lock_guard slot(stand.slot);
    stand.oordelen[file] = oordeel;
  }
  if (!oordeel.fout.empty()) throw rtl::Exception(oordeel.fout);
  return oordeel.beeld;
}

}  // namespace report
