#include "host/batch_dialogs.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>

#include "base/rtl/messages.h"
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

TEST(WijzigDirDialog, TheFolderIsReadAgainWhenShownAndWhenTheBatchStarts) {
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "a.dat", "");
  testutil::WriteBytes(dir / "b.dat", "");
  rtl::TScopedMessages messages(std::make_unique<rtl::TScriptedMessageService>());
  TWijzigDirDialog dialog;
  dialog.SetDirectory(dir.Dir());
  // Saved since the dialog was made: listed when it is shown.
  testutil::WriteBytes(dir / "c.dat", "");
  EXPECT_EQ(dialog.ShowModal(), rtl::mrOk);  // the scripted service answers Ok
  EXPECT_EQ(dialog.FileNames(), (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
  // Between the list and the start one set goes and another comes: both reach the batch, the
  // one gone for it to name.
  std::filesystem::remove(dir / "a.dat");
  testutil::WriteBytes(dir / "d.dat", "");
  EXPECT_EQ(dialog.SetsBijStart(),
            (std::vector<std::string>{dir.Dir() + "b.dat", dir.Dir() + "c.dat", dir.Dir() + "d.dat",
                                      dir.Dir() + "a.dat"}));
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
