/*
 * Gives tests a program folder of their own, a local HTTP server and damaged copies of ELF files.
 * ProgramHome changes process-wide state in its constructor and puts it back in its destructor, so
 * two of them may be nested but not overlap otherwise. HttpServer works from Qt signals: it
 * accepts and answers only while the event loop runs, and picks its answer when a request is
 * complete, so a test sets the response first. The ELF helpers work on the file's bytes in memory
 * and leave the disk alone.
 */
#include "host_test_util.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace hosttest {

ProgramHome::ProgramHome() {
  // Copied before setenv replaces the value. An unset variable leaves previousHome_ empty, so the
  // destructor can tell it from one set to an empty text.
  if (const char* home = std::getenv("MARBO_HOME")) previousHome_ = home;
  setenv("MARBO_HOME", dir_.path().c_str(), 1);
  auto messages = std::make_unique<rtl::TScriptedMessageService>();
  // Taken before the move below leaves `messages` empty.
  messages_ = messages.get();
  scope_ = std::make_unique<rtl::TScopedMessages>(std::move(messages));
}

ProgramHome::~ProgramHome() {
  scope_.reset();
  if (previousHome_)
    setenv("MARBO_HOME", previousHome_->c_str(), 1);
  else
    unsetenv("MARBO_HOME");
  rtl::SetApplicationTitle({});
}

void ProgramHome::WriteSettings(const std::string& text, const std::string& name) const {
  testutil::WriteBytes(dir_.path() / name, text);
}

void ProgramHome::LinkModel(const std::string& name) const {
#ifdef HOST_DZM_SO
  // Throws when the name already exists, so link each name once per folder.
  std::filesystem::create_symlink(HOST_DZM_SO, dir_.path() / name);
#else
  (void)name;
#endif
}

bool IsPrinterWarning(const std::string& text) {
  return text.ends_with("Dit kan problemen geven bij het rekenen of rapporten maken.");
}

std::vector<std::string> ProgramHome::Shown() const {
  std::vector<std::string> texts;
  for (const auto& record : messages_->Records()) {
    if (IsPrinterWarning(record.request.text)) continue;
    texts.push_back(record.request.text);
  }
  return texts;
}

HttpServer::HttpServer() {
  // Port 0 lets the system choose a free port, which Port() and Address() then tell.
  EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // One buffer per connection, kept alive by the lambda, because a request may arrive in
      // several pieces.
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        // The blank line ends a request; a request body is not waited for.
        const qsizetype end = request->indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = request->left(end);
        request->clear();
        requests_.push_back(head.left(head.indexOf("\r\n")));
        heads_.push_back(head);
        // Tested after the request is recorded, so a test can see that a request came in even when
        // it gets no answer.
        if (silent_) return;
        // The path is the second word: "GET /a HTTP/1.1" gives "/a".
        const QList<QByteArray> words = requests_.back().split(' ');
        Send(socket, words.size() > 1 ? words[1] : QByteArray());
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

void HttpServer::Send(QTcpSocket* socket, const QByteArray& path) {
  // An endless answer goes before the answers set per path.
  if (endlessLimit_) return SendEndless(socket);
  const Answer* answer = &answer_;
  // The loop runs on after a match, so of two answers for one path the one added last is used.
  for (const auto& [p, a] : byPath_)
    if (p == path) answer = &a;
  QByteArray response =
      "HTTP/1.1 " + QByteArray::number(answer->status) + " Status\r\n" +
      "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(answer->body.size()) +
      "\r\n" + answer->headers + "Connection: close\r\n\r\n" + answer->body;
  socket->write(response);
  bodyBytesSent_ += answer->body.size();
  // Qt closes the socket only after the pending bytes have been written.
  socket->disconnectFromHost();
}

void HttpServer::SendEndless(QTcpSocket* socket) {
  socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" +
                answer_.body);
  bodyBytesSent_ += answer_.body.size();
  auto sent = std::make_shared<qint64>(answer_.body.size());
  const QByteArray filler = QByteArray(64 * 1024 - 1, 'x') + '\n';
  // Copied, so a later Respond() that resets endlessLimit_ does not disturb an answer already
  // under way.
  const qint64 limit = *endlessLimit_;
  // One more piece each time the last has gone out, so the server never holds much itself.
  QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, sent, filler, limit] {
    if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState) return;
    // Tested before each piece, so the total can pass the limit by less than one piece: a start of
    // 10 bytes with limit 100000 grows to 65546, then 131082, and stops.
    if (*sent >= limit) return socket->disconnectFromHost();
    socket->write(filler);
    *sent += filler.size();
    bodyBytesSent_ += filler.size();
  });
}

void HttpServer::Respond(int status, QByteArray body, QByteArray headers) {
  answer_ = {status, std::move(body), std::move(headers)};
  endlessLimit_.reset();
}

void HttpServer::RespondAt(const QByteArray& path, int status, QByteArray body,
                           QByteArray headers) {
  byPath_.emplace_back(path, Answer{status, std::move(body), std::move(headers)});
}

void HttpServer::RespondEndless(QByteArray start, qint64 limit) {
  answer_ = {200, std::move(start), {}};
  endlessLimit_ = limit;
}

std::string HttpServer::Address() const { return "127.0.0.1:" + std::to_string(Port()); }

namespace elf {

namespace {

// Reads past the end of the file give a zeroed value. A file too short for an ELF header therefore
// has e_phnum 0 and yields no program headers.
template <class T>
T At(const std::string& file, size_t offset) {
  T value{};
  if (offset + sizeof value <= file.size()) std::memcpy(&value, file.data() + offset, sizeof value);
  return value;
}

std::vector<std::pair<size_t, Elf64_Phdr>> ProgramHeaders(const std::string& file) {
  const auto header = At<Elf64_Ehdr>(file, 0);
  std::vector<std::pair<size_t, Elf64_Phdr>> headers;
  for (size_t i = 0; i < header.e_phnum; ++i) {
    // The offset is returned with the header so that a caller can write to the same place.
    const size_t at = header.e_phoff + i * sizeof(Elf64_Phdr);
    headers.emplace_back(at, At<Elf64_Phdr>(file, at));
  }
  return headers;
}

}  // namespace

size_t CutInsideLoadable(const std::string& file) {
  size_t cut = 0;
  // The last fitting segment wins: offset 8192 with 256 bytes in the file gives a cut at 8320. The
  // result is 0 when there is none.
  for (const auto& [at, ph] : ProgramHeaders(file))
    if (ph.p_type == PT_LOAD && ph.p_filesz > 1) cut = ph.p_offset + ph.p_filesz / 2;
  return cut;
}

std::string FirstProgramHeaderEmptied(std::string file) {
  const auto headers = ProgramHeaders(file);
  // A zeroed header has type PT_NULL, an entry that ELF loaders ignore.
  if (!headers.empty()) std::memset(file.data() + headers.front().first, 0, sizeof(Elf64_Phdr));
  return file;
}

std::string DynamicEntrySet(std::string file, int64_t tag, uint64_t value) {
  for (const auto& [at, ph] : ProgramHeaders(file)) {
    if (ph.p_type != PT_DYNAMIC) continue;
    for (size_t e = ph.p_offset; e + sizeof(Elf64_Dyn) <= ph.p_offset + ph.p_filesz;
         e += sizeof(Elf64_Dyn)) {
      auto entry = At<Elf64_Dyn>(file, e);
      // DT_NULL ends the table. An entry beyond the end of the file also reads as zero and stops
      // here, so the write below stays inside the string.
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag != tag) continue;
      entry.d_un.d_val = value;
      std::memcpy(file.data() + e, &entry, sizeof entry);
    }
  }
  return file;
}

}  // namespace elf

}  // namespace hosttest
