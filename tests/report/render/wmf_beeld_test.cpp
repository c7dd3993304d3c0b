#include "report/render/wmf_beeld.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "base/rtl/errors.h"
#include "report/engine/wmf_fixture.h"
#include "support/test_util.h"

namespace report {
namespace {

// Plays `file` in a child process so that a player that never returns cannot hold up the tests:
// the child's answer ("getekend" or the message it raised), or empty when it was still busy
// after 10 seconds and was stopped.
std::string SpeelMetDeadline(const std::string& file) {
  int pijp[2];
  if (pipe(pijp) != 0) return "geen pijp";
  const pid_t kind = fork();
  if (kind == 0) {
    close(pijp[0]);
    std::string uit;
    try {
      uit = LeesWmf(file).isNull() ? "leeg" : "getekend";
    } catch (const rtl::Exception& e) {
      uit = e.Message();
    }
    (void)!write(pijp[1], uit.data(), uit.size());
    _exit(0);
  }
  close(pijp[1]);
  int status = 0;
  bool klaar = false;
  for (int i = 0; i < 100 && !klaar; ++i) {
    klaar = waitpid(kind, &status, WNOHANG) == kind;
    if (!klaar) usleep(100 * 1000);
  }
  std::string uit;
  if (!klaar) {
    kill(kind, SIGKILL);
    waitpid(kind, &status, 0);
  } else {
    char buffer[512];
    ssize_t n;
    while ((n = read(pijp[0], buffer, sizeof buffer)) > 0)
      uit.append(buffer, static_cast<size_t>(n));
  }
  close(pijp[0]);
  return uit;
}

TEST(WmfBeeld, ADamagedBitmapHeaderIsRefusedInsteadOfPlayedForEver) {
  testutil::TempDir dir;
  const std::string goed = (dir / "goed.wmf").string();
  testutil::WriteBytes(goed, wmffixture::Metafile({wmffixture::StretchDib(wmffixture::Dib(40))}));
  EXPECT_EQ(SpeelMetDeadline(goed), "getekend");

  const std::string kapot = (dir / "kapot.wmf").string();
  testutil::WriteBytes(kapot, wmffixture::HangendeMetafile());
  EXPECT_EQ(SpeelMetDeadline(kapot),
            "Afbeelding " + kapot +
                " kan niet gelezen worden: record 1: de bitmapkop heeft een ongeldige lengte (0)");
}

}  // namespace
}  // namespace report
