#include "host/version_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "base/forms/qt_text.h"
#include "base/rtl/errors.h"

namespace host {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

}  // namespace

void ReadLine(std::string_view text, std::size_t& pos, std::string& regel) {
  while (pos < text.size() && !IsLineEnd(text[pos])) regel += text[pos++];
  while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
}

TVersionInfo ParseVersionFile(std::string_view body) {
  TVersionInfo info;
  if (body.empty()) return info;
  std::size_t pos = 0;
  ReadLine(body, pos, info.Naam);
  ReadLine(body, pos, info.Versie);
  ReadLine(body, pos, info.Datum);
  ReadLine(body, pos, info.Download);
  return info;
}

TVersionInfo GetVersionInfo(const std::string& basis, const std::string& bestand, int timeoutMs) {
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(ToQString(basis + bestand)));
  std::unique_ptr<QNetworkReply> reply(manager.get(request));

  // One deadline for the whole request, however the server trickles its answer.
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(timeoutMs);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  deadline.stop();

  if (timedOut) {
    throw rtl::Exception("Geen antwoord van " + basis + bestand + " binnen de wachttijd");
  }
  if (reply->error() != QNetworkReply::NoError) {
    throw rtl::Exception(FromQString(reply->errorString()));
  }
  QByteArray body = reply->readAll();
  return ParseVersionFile(std::string_view(body.constData(), static_cast<size_t>(body.size())));
}

}  // namespace host
