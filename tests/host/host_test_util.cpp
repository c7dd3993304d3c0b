#include "host_test_util.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <cstdlib>

namespace hosttest {

ProgramHome::ProgramHome() {
  if (const char* home = std::getenv("MARBO_HOME")) previousHome_ = home;
  setenv("MARBO_HOME", dir_.path().c_str(), 1);
  auto messages = std::make_unique<rtl::TScriptedMessageService>();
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
  std::filesystem::create_symlink(HOST_DZM_SO, dir_.path() / name);
#else
  (void)name;
#endif
}

std::vector<std::string> ProgramHome::Shown() const {
  std::vector<std::string> texts;
  for (const auto& record : messages_->Records()) {
    if (record.request.text.starts_with("Er is geen printer")) continue;
    texts.push_back(record.request.text);
  }
  return texts;
}

HttpServer::HttpServer() {
  EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n")) return;
        requests_.push_back(request->left(request->indexOf("\r\n")));
        if (silent_) return;
        QByteArray response =
            "HTTP/1.1 " + QByteArray::number(status_) + " Status\r\n" +
            "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body_.size()) +
            "\r\nConnection: close\r\n\r\n" + body_;
        socket->write(response);
        socket->disconnectFromHost();
      });
    }
  });
}

void HttpServer::Respond(int status, QByteArray body) {
  status_ = status;
  body_ = std::move(body);
}

std::string HttpServer::Address() const { return "127.0.0.1:" + std::to_string(Port()); }

}  // namespace hosttest
