#include "host/batch_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

// Boxes answer from the script; the dialogs themselves are shown and run.
class DialogenEcht : public rtl::TScriptedMessageService {
 protected:
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& window) override {
    return window.run ? window.run() : TScriptedMessageService::ShowWindow(window);
  }
};

// One click on a folder highlights it; "Ok" then runs that folder, not the one opened before,
// and the dialog shows the folder and the sets that will run.
TEST(WijzigDirDialog, OkRunsTheFolderAClickHighlighted) {
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "ouder.dat", "");
  for (const char* map : {"a", "b"}) std::filesystem::create_directory(dir / map);
  testutil::WriteBytes(dir / "a" / "x.dat", "");
  testutil::WriteBytes(dir / "b" / "y.dat", "");
  rtl::TScopedMessages messages(std::make_unique<DialogenEcht>());
  TWijzigDirDialog dialog;
  dialog.SetDirectory(dir.Dir());
  EXPECT_EQ(dialog.FileNames(), std::vector<std::string>{"ouder.dat"});

  std::vector<std::string> getoond;
  std::string label;
  QTimer::singleShot(0, [&] {
    QListWidget* folders = dialog.DirectoryLB;
    QListWidgetItem* b = folders->item(folders->count() - 1);  // the last subfolder
    ASSERT_EQ(b->text().trimmed(), QStringLiteral("b"));
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(b).center());
    EXPECT_EQ(folders->currentItem(), b);
    getoond = dialog.FileNames();
    label = dialog.LblDirectory->text().toStdString();
    dialog.BtnOk->click();
  });
  EXPECT_EQ(dialog.ShowModal(), rtl::mrOk);
  EXPECT_EQ(getoond, std::vector<std::string>{"y.dat"});
  EXPECT_EQ(label, dir.Dir() + "b/");
  EXPECT_EQ(dialog.Directory(), dir.Dir() + "b/");
  EXPECT_EQ(dialog.SetsBijStart(), std::vector<std::string>{dir.Dir() + "b/y.dat"});

  // Shown again, the folder that ran is the one opened; a click on its parent runs the parent.
  QTimer::singleShot(0, [&] {
    QListWidget* folders = dialog.DirectoryLB;
    EXPECT_EQ(folders->currentItem()->text().trimmed(), QStringLiteral("b"));
    QListWidgetItem* ouder = folders->item(folders->currentRow() - 1);
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                      folders->visualItemRect(ouder).center());
    dialog.BtnOk->click();
  });
  EXPECT_EQ(dialog.ShowModal(), rtl::mrOk);
  EXPECT_EQ(dialog.SetsBijStart(), std::vector<std::string>{dir.Dir() + "ouder.dat"});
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
