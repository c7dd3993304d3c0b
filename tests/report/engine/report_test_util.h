// Helpers of the report engine tests: files in a temporary folder and a message service that
// records what the readers show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/rtl/messages.h"
#include "support/test_util.h"

namespace reporttest {

// One line of a data definition file from its fields.
inline std::string Regel(const std::vector<std::string>& velden) {
  std::string r;
  for (size_t i = 0; i < velden.size(); ++i) r += (i ? "\t" : "") + velden[i];
  return r + "\r\n";
}

// Installs a recording message service for the life of the test.
class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    auto service = std::make_unique<rtl::TScriptedMessageService>();
    messages_ = service.get();
    scoped_ = std::make_unique<rtl::TScopedMessages>(std::move(service));
  }

  std::string Bestand(const std::string& naam, const std::string& inhoud) {
    testutil::WriteBytes(dir_ / naam, inhoud);
    return (dir_ / naam).string();
  }

  std::vector<std::string> Meldingen() const {
    std::vector<std::string> teksten;
    for (const auto& r : messages_->Records()) teksten.push_back(r.request.text);
    return teksten;
  }

  testutil::TempDir dir_;
  rtl::TScriptedMessageService* messages_ = nullptr;

 private:
  std::unique_ptr<rtl::TScopedMessages> scoped_;
};

}  // namespace reporttest
