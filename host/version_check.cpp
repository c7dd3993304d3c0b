#include "host/version_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <string>

#include "base/forms/qt_text.h"
#include "base/rtl/errors.h"

using forms::FromQString;
using forms::ToQString;

namespace host {

namespace {

// A version file moved within its server once or twice is plenty.
constexpr int kMaxRedirects = 5;
constexpr qint64 kReadChunk = 16 * 1024;

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// An answer in some other form than its plain bytes; we ask for none.
bool IsPacked(const QNetworkReply& reply) {
  const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
  return !encoding.isEmpty() && encoding != "identity";
}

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
  const std::string adres = basis + bestand;
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(ToQString(adres)));
  // The file may move on its own server; a redirect anywhere else is not followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::SameOriginRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  // No packed answers: a few kilobytes on the wire could unpack to megabytes before we see them.
  request.setRawHeader("Accept-Encoding", "identity");
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  // The network kit takes no more than this from the socket until we have read it.
  reply->setReadBufferSize(kReadChunk);

  // One deadline for the whole request, however the server trickles its answer.
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  enum class Stop { None, TimedOut, TooLarge, Packed } stop = Stop::None;
  auto halt = [&](Stop why) {
    if (stop != Stop::None) return;
    stop = why;
    reply->abort();
  };
  QByteArray body;
  auto readSome = [&] {
    if (stop != Stop::None) return;
    body += reply->read(kVersionFileMaxBytes + 1 - body.size());
    if (body.size() > kVersionFileMaxBytes) halt(Stop::TooLarge);
  };
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { halt(Stop::TimedOut); });
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
    if (IsPacked(*reply)) halt(Stop::Packed);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > kVersionFileMaxBytes) halt(Stop::TooLarge);
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, readSome);
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(timeoutMs);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  deadline.stop();
  readSome();
  if (stop == Stop::None && IsPacked(*reply)) stop = Stop::Packed;

  switch (stop) {
    case Stop::TimedOut:
      throw rtl::Exception("Geen antwoord van " + adres + " binnen de wachttijd");
    case Stop::TooLarge:
      throw rtl::Exception("Het antwoord van " + adres + " is groter dan " +
                           std::to_string(kVersionFileMaxBytes) + " bytes");
    case Stop::Packed:
      throw rtl::Exception("Het antwoord van " + adres + " is ingepakt");
    case Stop::None:
      break;
  }
  if (reply->error() != QNetworkReply::NoError) {
    throw rtl::Exception(FromQString(reply->errorString()));
  }
  return ParseVersionFile(std::string_view(body.constData(), static_cast<size_t>(body.size())));
}

}  // namespace host
