// Helpers of the host's tests: a program folder of their own and a small HTTP server.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/rtl/messages.h"
#include "support/test_util.h"

namespace hosttest {

// Keeps the current folder and puts it back.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// A temporary program folder (MARBO_HOME) and a scripted message service for the life of the
// object.
// The start-up warning that no printer can be used (none installed, or the print service down):
// a test machine has none or keeps the tests away from it.
bool IsPrinterWarning(const std::string& text);

class ProgramHome {
 public:
  ProgramHome();
  ~ProgramHome();
  const std::filesystem::path& path() const { return dir_.path(); }
  // The folder as the program names it, ending in '/'.
  std::string Folder() const { return dir_.path().string() + "/"; }
  void WriteSettings(const std::string& text, const std::string& name = "marbo.ini") const;
  // Puts the model library built with the program into the folder under `name`.
  void LinkModel(const std::string& name = "dzm.so") const;
  rtl::TScriptedMessageService& Messages() { return *messages_; }
  // Texts of the boxes shown, leaving out the warning that no printer can be used.
  std::vector<std::string> Shown() const;

 private:
  testutil::TempDir dir_;
  std::optional<std::string> previousHome_;
  rtl::TScriptedMessageService* messages_;
  std::unique_ptr<rtl::TScopedMessages> scope_;
};

// Answers every request with one canned response (or the one set for its path), or never
// answers at all.
class HttpServer {
 public:
  HttpServer();
  // `headers`: further header lines, each ending in CR LF.
  void Respond(int status, QByteArray body, QByteArray headers = {});
  void RespondAt(const QByteArray& path, int status, QByteArray body, QByteArray headers = {});
  // A 200 answer without a length: `start`, then filler lines for as long as the client reads
  // (up to `limit` bytes), sent no faster than the client takes them.
  void RespondEndless(QByteArray start, qint64 limit);
  void NeverAnswer() { silent_ = true; }
  quint16 Port() const { return server_.serverPort(); }
  // "127.0.0.1:<port>"
  std::string Address() const;
  const std::vector<QByteArray>& RequestLines() const { return requests_; }
  // Each request's line and header lines, as received.
  const std::vector<QByteArray>& RequestHeads() const { return heads_; }
  // Body bytes handed to the sockets so far.
  qint64 BodyBytesSent() const { return bodyBytesSent_; }

 private:
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray headers;
  };
  void Send(QTcpSocket* socket, const QByteArray& path);
  void SendEndless(QTcpSocket* socket);

  QTcpServer server_;
  Answer answer_;
  std::vector<std::pair<QByteArray, Answer>> byPath_;
  std::optional<qint64> endlessLimit_;
  bool silent_ = false;
  std::vector<QByteArray> requests_;
  std::vector<QByteArray> heads_;
  qint64 bodyBytesSent_ = 0;
};

// Copies of a built shared object damaged where the loader, not a look at the file's size,
// finds it.
namespace elf {
// A length that cuts the file inside its last loadable segment (debug sections may follow the
// segments, so a cut at some fraction of the size can leave every segment whole).
size_t CutInsideLoadable(const std::string& file);
// The copy with its first program header emptied.
std::string FirstProgramHeaderEmptied(std::string file);
// The copy with the value of its dynamic entry `tag` set to `value`; the file as it was when it
// has no such entry.
std::string DynamicEntrySet(std::string file, int64_t tag, uint64_t value);
}  // namespace elf

}  // namespace hosttest
