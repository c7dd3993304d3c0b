/*
 * Runs the version check of TLxInfoBox against a local HTTP server and compares the resulting
 * message boxes, requests and opened addresses with exact expected values. A test first sets the
 * server's answer, then runs the check, which fetches the version file and ends in silence, an
 * information box or a download question. The fixture replaces the URL opener, so a Yes to that
 * question lands in a vector and not in a browser. Message records and request lines pile up
 * within a test, so loops compare the count before and after a check.
 */
#include "host/version_check.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "host/lx_infobox.h"
#include "host_test_util.h"

namespace host {
namespace {

// Must equal what the check builds from ProgNaam, Versie and Datum in SetUp, as "name versie
// version - date". It also has to stay above the strings built from it, because namespace-scope
// objects are initialised in order of definition.
const std::string kHuidig = "Stalwaak Zuvuzovidode versie 2010.02 - 17 juni 2011";
const std::string kMislukt =
    "De controle op het versienummer van het programma is mislukt.\n\n"
    "Ga naar de website localhost/dzm/download\n"
    "om te controleren of er een nieuwe versie beschikbaar is.\n\n"
    "U werkt nu met versie:\n" +
    kHuidig + "\n\nNieuwe versies kunt u vanaf de website downloaden naar uw PC.";
const std::string kGeenNieuwe =
    "Er is geen nieuwe versie van het programma beschikbaar.\n\n"
    "U werkt nu met de meest recente versie:\n" +
    kHuidig;

// Builds the full question text around regel, the server's "name versie version - date" line. The
// spaces after "website:" count, since the tests compare the whole string.
std::string NieuweVersie(const std::string& regel) {
  return "Er is een nieuwe versie beschikbaar:\n" + regel + "\n\nU werkt nu met versie:\n" +
         kHuidig +
         "\n\nU kunt de nieuwste versie downloaden vanaf de website:    \n"
         "localhost/dzm/download\n\n"
         "Wilt u de nieuwe versie nu downloaden naar uw PC?\n(sterk aanbevolen)";
}

class VersionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server listens on this machine, so a proxy set for the application must not get between
    // the check and it.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The lambda holds a pointer to this fixture, so the opener it replaces is kept for TearDown
    // to put back before the fixture is destroyed.
    previousOpener_ = TLxInfoBox::SetUrlOpener([this](const QUrl& url) {
      opened_.push_back(url.toString().toStdString());
      return true;
    });
    info_.ProgNaam = "Stalwaak Zuvuzovidode";
    info_.Versie = "2010.02";
    info_.Datum = "17 juni 2011";
    info_.VersieFile = "versie.txt";
    info_.DownloadAdres = "localhost/dzm/download";
    info_.VersionCheckTimeoutMs = 5000;
  }
  void TearDown() override { TLxInfoBox::SetUrlOpener(previousOpener_); }

  // Checks against the server with the given answer to the new-version question.
  void Check(bool expliciet, std::optional<rtl::TModalResult> answer = std::nullopt) {
    // The address is host and port without a scheme. The check adds the file name, which gives
    // "GET /dzm/versie.txt" on the wire.
    info_.VersieAdres = server_.Address() + "/dzm";
    // The answer has to be waiting before the call, because the question comes up inside
    // CheckVersion.
    if (answer) home_.Messages().QueueAnswer(*answer);
    info_.CheckVersion(expliciet);
  }

  hosttest::ProgramHome home_;
  hosttest::HttpServer server_;
  TLxInfoBox info_;
  std::vector<std::string> opened_;
  TLxInfoBox::TUrlOpener previousOpener_;
};

TEST_F(VersionCheck, SameVersionIsSilentAtStartUpAndToldOnRequest) {
  server_.Respond(200, "Stalwaak Zuvuzovidode\r\n2010.02\r\n17 juni 2011\r\nhttp://x/\r\n");
  Check(false);
  EXPECT_TRUE(home_.Shown().empty());
  Check(true);
  // One box after two checks shows that it came from the explicit one.
  EXPECT_EQ(home_.Shown(), std::vector<std::string>{kGeenNieuwe});
  // The silent check fetched the file too; it kept quiet because of the result, not because it
  // skipped the request.
  ASSERT_EQ(server_.RequestLines().size(), 2u);
  EXPECT_EQ(server_.RequestLines()[0], "GET /dzm/versie.txt HTTP/1.1");
  EXPECT_EQ(home_.Messages().Records()[0].request.kind, rtl::mtInformation);
}

// A plain test for inequality would take this older file for a new version and raise the question.
TEST_F(VersionCheck, VersionContainedInTheRunningOneIsNoNewVersion) {
  // "2010.0" occurs in "2010.02".
  server_.Respond(200, "Stalwaak Zuvuzovidode\n2010.0\n1 januari 2010\n");
  Check(false);
  EXPECT_TRUE(home_.Shown().empty());
}

TEST_F(VersionCheck, NewerVersionOffersTheDownloadPage) {
  server_.Respond(200, "Stalwaak Zuvuzovidode\n2010.03\n1 juli 2012\nhttps://example.org/dzm\n");
  Check(false, rtl::mrNo);
  ASSERT_EQ(home_.Shown().size(), 1u);
  EXPECT_EQ(home_.Shown()[0], NieuweVersie("Stalwaak Zuvuzovidode versie 2010.03 - 1 juli 2012"));
  const auto& request = home_.Messages().Records()[0].request;
  EXPECT_EQ(request.kind, rtl::mtWarning);
  EXPECT_EQ(request.buttons, rtl::mbYesNoCancel);
  EXPECT_TRUE(opened_.empty());

  // The same file with Yes opens the address from its fourth line, where No above opened nothing.
  Check(true, rtl::mrYes);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.org/dzm"});
}

TEST_F(VersionCheck, DownloadAddressThatIsNoWebPageFallsBackToOurs) {
  for (const char* address : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", ""}) {
    // Emptied in each round so that the comparison sees one address, not those of earlier rounds.
    opened_.clear();
    server_.Respond(200, QByteArray("DZM\n2011.01\n1 mei 2013\n") + address + "\n");
    Check(true, rtl::mrYes);
    EXPECT_EQ(opened_, std::vector<std::string>{"http://localhost/dzm/download"}) << address;
  }
}

// The last line counts even without a line end. An empty date still leaves the " - " separator in
// the text, and the empty address leads to DownloadAdres.
TEST_F(VersionCheck, TwoLinesOnlyLeaveDateAndAddressEmpty) {
  server_.Respond(200, "Stalwaak Zuvuzovidode\n2010.04");
  Check(false, rtl::mrYes);
  EXPECT_EQ(home_.Shown(),
            std::vector<std::string>{NieuweVersie("Stalwaak Zuvuzovidode versie 2010.04 - ")});
  EXPECT_EQ(opened_, std::vector<std::string>{"http://localhost/dzm/download"});
}

// Unlike "no new version", a failure is reported even when expliciet is false. The 500 case
// carries a body with version 2099.01, so the status must rule out the file before its lines are
// used.
TEST_F(VersionCheck, FailuresEndInTheFailedMessageAlsoAtStartUp) {
  struct Case {
    const char* name;
    int status;
    QByteArray body;
  };
  const Case cases[] = {
      {"empty body", 200, ""},
      {"no version line", 200, "Stalwaak Zuvuzovidode\n"},
      {"server error", 500, "Stalwaak Zuvuzovidode\n2099.01\n"},
      {"not found", 404, ""},
  };
  for (const Case& c : cases) {
    server_.Respond(c.status, c.body);
    const std::size_t before = home_.Messages().Records().size();
    Check(false);
    ASSERT_EQ(home_.Messages().Records().size(), before + 1) << c.name;
    EXPECT_EQ(home_.Messages().Records().back().request.text, kMislukt) << c.name;
    EXPECT_EQ(home_.Messages().Records().back().request.kind, rtl::mtInformation) << c.name;
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(VersionCheck, ClosedPortFails) {
  quint16 port;
  {
    // Listening on port 0 gets a free port from the system. The socket closes at the end of the
    // block, so nothing should be listening there when the check connects.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    port = closed.serverPort();
  }
  // Set by hand, because Check would put the address of the running server here.
  info_.VersieAdres = "127.0.0.1:" + std::to_string(port) + "/dzm";
  info_.CheckVersion(false);
  EXPECT_EQ(home_.Shown(), std::vector<std::string>{kMislukt});
}

TEST_F(VersionCheck, ServerThatNeverAnswersFailsWithinTheTimeOut) {
  EXPECT_EQ(kVersionCheckTimeoutMs, 10000);
  server_.NeverAnswer();
  info_.VersionCheckTimeoutMs = 300;
  QElapsedTimer clock;
  clock.start();
  Check(true);
  // Wide enough for a slow machine, yet below the default of 10000 ms, so a check that ignored the
  // 300 ms set above would not pass.
  EXPECT_LT(clock.elapsed(), 5000);
  // The request did arrive, so the failure comes from the missing answer and not from the
  // connection.
  EXPECT_EQ(server_.RequestLines().size(), 1u);
  EXPECT_EQ(home_.Shown(), std::vector<std::string>{kMislukt});
}

TEST_F(VersionCheck, AnswerUpToTheBoundIsReadAndOnePastItFails) {
  // A valid file, padded with a fifth line to the given size.
  auto padded = [](qsizetype size) {
    QByteArray body = "DZM\n2010.03\n1 juli 2012\nhttps://example.org/dzm\n";
    return body + QByteArray(size - body.size(), 'x');
  };
  struct Case {
    qsizetype size;
    bool read;
  };
  const Case cases[] = {
      {kVersionFileMaxBytes, true},
      {kVersionFileMaxBytes + 1, false},
      {4 * 1024 * 1024, false},
  };
  for (const Case& c : cases) {
    server_.Respond(200, padded(c.size));
    const std::size_t before = home_.Messages().Records().size();
    Check(false, rtl::mrNo);
    ASSERT_EQ(home_.Messages().Records().size(), before + 1) << c.size;
    EXPECT_EQ(home_.Messages().Records().back().request.text,
              c.read ? NieuweVersie("DZM versie 2010.03 - 1 juli 2012") : kMislukt)
        << c.size;
  }
}

TEST_F(VersionCheck, EndlessAnswerIsCutOffAtTheBound) {
  // Only the bound can end this check in time: the server goes on for 256 MB and the time-out
  // is long.
  constexpr qint64 kLimit = 256 * 1024 * 1024;
  server_.RespondEndless("DZM\n", kLimit);
  info_.VersionCheckTimeoutMs = 120000;
  Check(true);
  EXPECT_EQ(home_.Shown(), std::vector<std::string>{kMislukt});
  // What went out before the check hung up is what the sockets' buffers hold, not the answer.
  EXPECT_LT(server_.BodyBytesSent(), kLimit / 8);

  // The same through the reader itself: it gives up for the size, not for the time.
  try {
    // The box shows the same text for a time-out and for a file that is too large. Calling the
    // reader directly gives the exception, whose "groter dan" tells the two apart.
    GetVersionInfo("http://" + server_.Address(), "/dzm/versie.txt", 120000);
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_NE(std::string(e.what()).find("groter dan"), std::string::npos) << e.what();
  }
}

TEST_F(VersionCheck, PackedAnswerIsNotAskedForAndFails) {
  // HTTP's "deflate" is the zlib stream that qCompress makes after its 4-byte length.
  auto deflate = [](const QByteArray& data) { return qCompress(data, 9).mid(4); };
  const QByteArray file = "DZM\n2010.03\n1 juli 2012\n";
  struct Case {
    const char* name;
    QByteArray body;
  };
  // The small body would unpack to a valid newer version, so the failed message shows that packed
  // content is refused as such, whatever its size.
  const Case cases[] = {
      {"small", deflate(file)},
      // A few kilobytes on the wire, 4 MB unpacked: one long name line.
      {"past the bound", deflate(QByteArray(4 * 1024 * 1024, 'N') + "\n2010.03\n")},
  };
  for (const Case& c : cases) {
    server_.Respond(200, c.body, "Content-Encoding: deflate\r\n");
    const std::size_t before = home_.Messages().Records().size();
    Check(false, rtl::mrNo);
    ASSERT_EQ(home_.Messages().Records().size(), before + 1) << c.name;
    EXPECT_EQ(home_.Messages().Records().back().request.text, kMislukt) << c.name;
  }
  // Confirms that the second body is small as sent and grows past the bound only by unpacking.
  EXPECT_LT(cases[1].body.size(), 64 * 1024);
  ASSERT_FALSE(server_.RequestHeads().empty());
  EXPECT_TRUE(server_.RequestHeads()[0].contains("\r\nAccept-Encoding: identity"))
      << server_.RequestHeads()[0].toStdString();
}

TEST_F(VersionCheck, LinesFromTheServerAreCutToWhatABoxShows) {
  // The lengths are the longest line kept whole, the shortest one that is cut, and one far longer.
  // std::size_t is spelled out because the list needs a single element type.
  for (std::size_t length : {kBoxLineMax, kBoxLineMax + 1, std::size_t{20000}}) {
    // Each field has its own character, so the expected text shows that the three are cut
    // separately: at kBoxLineMax + 1 each loses one. A row of nines does not occur in "2010.02",
    // so it counts as a new version.
    const std::string naam(length, 'N'), versie(length, '9'), datum(length, 'D');
    server_.Respond(200, QByteArray::fromStdString(naam + "\n" + versie + "\n" + datum + "\n"));
    const std::size_t before = home_.Messages().Records().size();
    Check(false, rtl::mrNo);
    ASSERT_EQ(home_.Messages().Records().size(), before + 1) << length;
    const std::string cut = std::string(std::min(length, kBoxLineMax), 'N') + " versie " +
                            std::string(std::min(length, kBoxLineMax), '9') + " - " +
                            std::string(std::min(length, kBoxLineMax), 'D');
    EXPECT_EQ(home_.Messages().Records().back().request.text, NieuweVersie(cut)) << length;
  }
}

TEST_F(VersionCheck, RedirectOnTheSameServerIsFollowed) {
  // The redirect's own text is no part of the file.
  server_.Respond(302, "Verplaatst\n", "Location: /dzm/nieuw/versie.txt\r\n");
  server_.RespondAt("/dzm/nieuw/versie.txt", 200, "DZM\n2010.03\n1 juli 2012\n");
  Check(false, rtl::mrNo);
  EXPECT_EQ(home_.Shown(),
            std::vector<std::string>{NieuweVersie("DZM versie 2010.03 - 1 juli 2012")});
  // The order of the two requests shows that the file was reached through the redirect.
  EXPECT_EQ(server_.RequestLines(),
            (std::vector<QByteArray>{"GET /dzm/versie.txt HTTP/1.1",
                                     "GET /dzm/nieuw/versie.txt HTTP/1.1"}));
}

TEST_F(VersionCheck, RedirectToAnotherServerFails) {
  hosttest::HttpServer other;
  other.Respond(200, "DZM\n2099.01\n1 januari 2099\nhttps://example.org/elders\n");
  const std::string otherPort = std::to_string(other.Port());
  const std::string port = std::to_string(server_.Port());
  const std::string locations[] = {
      "http://127.0.0.1:" + otherPort + "/dzm/versie.txt",  // another port
      "http://localhost:" + port + "/dzm/nieuw.txt",        // another host name
      "https://127.0.0.1:" + port + "/dzm/nieuw.txt",       // another scheme
      "file:///etc/passwd",
      "/dzm/versie.txt",  // round and round on the same server
  };
  // If the redirect to localhost were followed, this file would raise the download question in
  // place of the failed message.
  server_.RespondAt("/dzm/nieuw.txt", 200, "DZM\n2099.01\n1 januari 2099\n");
  for (const std::string& location : locations) {
    server_.Respond(302, "", QByteArray::fromStdString("Location: " + location + "\r\n"));
    const std::size_t before = home_.Messages().Records().size();
    // Yes is queued so that a redirect wrongly followed would also leave an address in opened_.
    Check(false, rtl::mrYes);
    ASSERT_EQ(home_.Messages().Records().size(), before + 1) << location;
    EXPECT_EQ(home_.Messages().Records().back().request.text, kMislukt) << location;
  }
  // The other server saw no request at all, so the redirect is refused before anything is asked
  // there, not after reading its answer.
  EXPECT_TRUE(other.RequestLines().empty());
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace host
