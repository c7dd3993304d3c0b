// bench_version_check: what a hostile or broken version server costs the check, in time and in
// peak memory. A loopback server in the process sends each answer piece by piece (it holds no
// more than one piece itself); each case runs in a child process of its own, so that its peak
// memory is its own. Run it on the release build.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "host/version_check.h"

namespace {

constexpr qint64 kMB = 1024 * 1024;

struct Case {
  const char* name;
  qint64 lineBytes;  // length of the version line (the second line)
  bool length;       // the answer names its length
  bool packed;       // sent deflated, with its Content-Encoding
};

const Case kCases[] = {
    {"line-10MB", 10 * kMB, true, false},
    {"line-100MB", 100 * kMB, true, false},
    {"endless-1GB", 1024 * kMB, false, false},
    {"packed-9MB", 9 * kMB, true, true},
};

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Serves one case: the head, "DZM\n", then the version line in 64 KB pieces, then "\n".
class Server {
 public:
  explicit Server(const Case& c) : case_(c) {
    // Packed before the measurement starts: only the check's own memory counts.
    if (c.packed) packed_ = qCompress("DZM\n" + QByteArray(c.lineBytes, '9') + "\n", 9).mid(4);
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          Answer(socket);
        });
      }
    });
  }
  quint16 Port() const { return server_.serverPort(); }

 private:
  void Answer(QTcpSocket* socket) {
    if (case_.packed) {
      socket->write("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
                    QByteArray::number(packed_.size()) + "\r\nConnection: close\r\n\r\n" + packed_);
      socket->disconnectFromHost();
      return;
    }
    const qint64 total = 4 + case_.lineBytes + 1;
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    if (case_.length) head += "Content-Length: " + QByteArray::number(total) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\nDZM\n");
    auto left = std::make_shared<qint64>(case_.lineBytes);
    const QByteArray piece(64 * 1024, '9');
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, left, piece] {
      if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState) return;
      if (*left == 0) return;
      const qint64 n = std::min<qint64>(*left, piece.size());
      socket->write(piece.constData(), n);
      *left -= n;
      if (*left == 0) {
        socket->write("\n");
        socket->disconnectFromHost();
      }
    });
  }

  const Case& case_;
  QByteArray packed_;
  QTcpServer server_;
};

int RunCase(int argc, char** argv, const Case& c) {
  QCoreApplication app(argc, argv);
  QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
  Server server(c);
  const long before = PeakKb();
  QElapsedTimer clock;
  clock.start();
  std::string outcome;
  try {
    host::TVersionInfo info = host::GetVersionInfo(
        "http://127.0.0.1:" + std::to_string(server.Port()), "/dzm/versie.txt", 600000);
    outcome = "read, version line of " + std::to_string(info.Versie.size()) + " bytes";
  } catch (const std::exception& e) {
    outcome = std::string("failed: ") + e.what();
  }
  const double seconds = clock.nsecsElapsed() / 1e9;
  std::printf("%-12s %8.3f s  peak +%7.1f MB  (%s)\n", c.name, seconds,
              (PeakKb() - before) / 1024.0, outcome.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::printf(
      "version check against a loopback server: wall time and peak memory over the start\n");
  std::fflush(stdout);
  int failures = 0;
  for (const Case& c : kCases) {
    if (argc > 1 && std::strcmp(argv[1], c.name) != 0) continue;
    const pid_t child = fork();
    if (child == 0) _exit(RunCase(argc, argv, c));
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("%-12s child ended abnormally (status %d)\n", c.name, status);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
