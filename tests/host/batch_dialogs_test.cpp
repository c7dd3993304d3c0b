#include "host/batch_dialogs.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "host/file_dialogs.h"
#include "support/test_util.h"

namespace host {
namespace {

TEST(WijzigDirDialog, FolderListLeadsTheFileList) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "plannen" / "oud");
  testutil::WriteBytes(dir / "plannen" / "b.DAT", "");
  testutil::WriteBytes(dir / "plannen" / "a.dat", "");
  testutil::WriteBytes(dir / "plannen" / "a.job", "");
  std::filesystem::create_directory(dir / "plannen" / "map.dat");  // a folder is no input set

  TWijzigDirDialog dialog;
  dialog.SetDirectory(dir.Dir());
  EXPECT_TRUE(dialog.FileNames().empty());
  // The last entry is the one subfolder: opening it shows its input sets.
  QListWidget* folders = dialog.DirectoryLB;
  emit folders->itemActivated(folders->item(folders->count() - 1));
  EXPECT_EQ(dialog.Directory(), dir.Dir() + "plannen/");
  EXPECT_EQ(dialog.FileNames(), (std::vector<std::string>{"a.dat", "b.DAT"}));
  // Its parent stands just above it.
  emit folders->itemActivated(folders->item(folders->currentRow() - 1));
  EXPECT_EQ(dialog.Directory(), dir.Dir());
}

TEST(FileDialog, FiltersOfThePlatformBecomeQtNameFilters) {
  EXPECT_EQ(QtNameFilters("Invoer bestanden (*.dat)|*.dat|Alle bestanden (*.*)|*.*"),
            (std::vector<std::string>{"Invoer bestanden (*.dat)", "Alle bestanden (*)"}));
  EXPECT_EQ(QtNameFilters("Uitvoer|*.qdm;*.qdv"),
            std::vector<std::string>{"Uitvoer (*.qdm *.qdv)"});
  EXPECT_TRUE(QtNameFilters("").empty());
}

}  // namespace
}  // namespace host
