// Main of the test programs that need a QApplication.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Test discovery runs this program at build time without the test environment: without a
  // display QApplication would abort.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The tests never see the machine's print service: its CUPS client (Qt's and the program's
  // own, and those of the programs a test starts) talks to a server that cannot exist, so no
  // queue is installed and the fake print system stands in for every hand-over. A default
  // printer named in the environment would otherwise still be looked for.
  setenv("CUPS_SERVER", "/dev/null/geen-afdruksysteem", 1);
  unsetenv("PRINTER");
  unsetenv("LPDEST");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
