/*
 * Checks the kit's fixed-pitch font, the loading of pictures, and the Dutch texts, dates and sizes
 * in the file dialog. The two dialog tests first schedule a callback with WhenDialogShown and then
 * call Execute, which blocks until that callback rejects the dialog. What the callback reads goes
 * into captured locals, and the expectations after Execute compare them. The translator and the
 * default locale belong to the whole process, so the tests that change them put them back.
 */
#include "base/forms/qt_kit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <string>

#include "base/forms/file_dialog.h"
#include "base/forms/qt_messages.h"
#include "base/rtl/messages.h"
#include "support/test_util.h"

namespace forms {
namespace {

TEST(FixedPitchFont, EveryCharacterHasTheSameAdvance) {
  const QFont font = FixedPitchFont();
  const QFontMetrics fm(font);
  // A narrow and a wide letter: three of each are equally wide when they share one advance.
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iii")),
            fm.horizontalAdvance(QStringLiteral("WWW")))
      << QFontInfo(font).family().toStdString();
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("1.5")),
            fm.horizontalAdvance(QStringLiteral("MMM")));
  EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
  // The family may differ from the application's font, but the size must follow it.
  EXPECT_EQ(font.pointSizeF(), QApplication::font().pointSizeF());
}

// The program's logo and glyphs: a picture whose file ends before its header says would be
// drawn from memory that holds anything.
TEST(PixmapFromFile, APictureCutShortIsNone) {
  testutil::TempDir dir;
  QImage rood(240, 120, QImage::Format_RGB888);
  rood.fill(Qt::red);
  const std::string pad = (dir / "logo.bmp").string();
  ASSERT_TRUE(rood.save(QString::fromStdString(pad), "BMP"));
  // The cut cases are taken from these valid bytes, so their header still announces the full
  // picture.
  const std::string bmp = testutil::ReadBytes(pad);
  const struct {
    const char* wat;
    std::string bytes;
    bool beeld;
  } gevallen[] = {
      {"whole", bmp, true},
      {"cut to 300 bytes", bmp.substr(0, 300), false},
      {"one byte short", bmp.substr(0, bmp.size() - 1), false},
      {"no picture", "BM kapot", false},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    testutil::WriteBytes(pad, g.bytes);
    const QPixmap beeld = PixmapFromFile(pad);
    EXPECT_EQ(!beeld.isNull(), g.beeld);
    // Pixel (239, 119) is the far corner of a 240 by 120 picture, so this covers the size as well
    // as the colour.
    if (g.beeld) EXPECT_EQ(beeld.toImage().pixel(239, 119), qRgb(255, 0, 0));
  }
}

// Runs `act` on the file dialog once it is shown; gives up after a few tries.
void WhenDialogShown(std::function<void(QFileDialog*)> act, int tries = 100) {
  // The timer fires inside the event loop of the blocking dialog. With the default of 100 there
  // are at most 101 tries 20 ms apart, about two seconds. The lambda's copy of act is const, so
  // the next try gets a copy of it.
  QTimer::singleShot(20, [act = std::move(act), tries] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QFileDialog*>(w); d != nullptr && d->isVisible()) {
        act(d);
        return;
      }
    }
    if (tries > 0) WhenDialogShown(act, tries - 1);
  });
}

// Qt marks a shortcut letter with an ampersand, so "&Opslaan" is compared as "Opslaan". The
// argument is a copy because remove changes the string in place.
QString ZonderAmpersand(QString s) { return s.remove(QLatin1Char('&')); }

TEST(DutchKit, TheSaveDialogSpeaksDutchAndShowsItsColumnsWhole) {
  QTranslator* vertaling = InstallDutchTranslations();
  if (vertaling == nullptr) GTEST_SKIP() << "qtbase_nl is not installed";

  testutil::TempDir dir;
  // The long name, and the size of 13329 bytes below, give the columns texts that a narrow section
  // would cut off.
  const std::string naam = "starter_economie_basis_2024.dat";
  testutil::WriteBytes(dir / naam, std::string(13 * 1024 + 17, 'x'));
  rtl::TScopedMessages berichten(std::make_unique<TQtMessageService>());

  QString zoekenIn, bestandsnaam, opslaan, annuleren;
  bool kolommenHeel = false;
  std::string kolommen;
  WhenDialogShown([&](QFileDialog* d) {
    if (auto* l = d->findChild<QLabel*>(QStringLiteral("lookInLabel"))) zoekenIn = l->text();
    if (auto* l = d->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
      bestandsnaam = ZonderAmpersand(l->text());
    if (auto* knoppen = d->findChild<QDialogButtonBox*>()) {
      for (QAbstractButton* b : knoppen->buttons()) {
        if (knoppen->buttonRole(b) == QDialogButtonBox::AcceptRole)
          opslaan = ZonderAmpersand(b->text());
        if (knoppen->buttonRole(b) == QDialogButtonBox::RejectRole)
          annuleren = ZonderAmpersand(b->text());
      }
    }
    // The folder is read in the background: wait until the file is listed.
    auto* lijst = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    // The wait ends at the first row or after five seconds. Without a row kolommenHeel stays
    // false, so a folder that is never listed fails the test instead of hanging it.
    QElapsedTimer klok;
    klok.start();
    while (lijst != nullptr && lijst->model()->rowCount(lijst->rootIndex()) == 0 &&
           klok.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    if (lijst != nullptr && lijst->model()->rowCount(lijst->rootIndex()) > 0) {
      // Starts true, and one column narrower than its contents makes it false. The widths are
      // collected for the failure message, in the form "0: 180 of 150; ".
      kolommenHeel = true;
      for (int c = 0; c < lijst->header()->count(); ++c) {
        // QTreeView declares sizeHintForColumn protected while its base class has it public, hence
        // the cast.
        const int nodig = static_cast<QAbstractItemView*>(lijst)->sizeHintForColumn(c);
        const int breed = lijst->header()->sectionSize(c);
        kolommen += std::to_string(c) + ": " + std::to_string(breed) + " of " +
                    std::to_string(nodig) + "; ";
        if (breed < nodig) kolommenHeel = false;
      }
    }
    // Ends the dialog's event loop, so that Execute returns false and the expectations get their
    // turn.
    d->reject();
  });
  TFileDialog dialoog(TFileDialog::Save);
  dialoog.Title = "Opslaan als";
  dialoog.Filter = "Invoersets (*.dat)|*.dat|Alle bestanden (*.*)|*.*";
  dialoog.InitialDir = dir.Dir();
  EXPECT_FALSE(dialoog.Execute(nullptr));

  EXPECT_EQ(zoekenIn, QStringLiteral("Zoeken in:"));
  EXPECT_EQ(bestandsnaam, QStringLiteral("Bestandsnaam:"));
  EXPECT_EQ(opslaan, QStringLiteral("Opslaan"));
  EXPECT_EQ(annuleren, QStringLiteral("Annuleren"));
  EXPECT_TRUE(kolommenHeel) << kolommen;
  // Later tests must not see the Dutch texts. The test also deletes the translator it was given.
  QCoreApplication::removeTranslator(vertaling);
  delete vertaling;
}

// Restores the default locale the test found.
struct BewaarLocale {
  // A default-constructed QLocale copies the default of that moment, so this object must be
  // declared before the first setDefault. Its destructor also runs when an ASSERT leaves the test
  // early.
  QLocale vorig;
  ~BewaarLocale() { QLocale::setDefault(vorig); }
};

TEST(DutchKit, TheLocaleIsDutchWhateverTheSystemSays) {
  BewaarLocale bewaar;
  QLocale::setDefault(QLocale::c());  // as when started under the C locale
  const QMimeDatabase mime;
  // Proves that the texts start out in English, so the Dutch ones below must come from
  // InstallDutchLocale.
  ASSERT_EQ(mime.mimeTypeForName(QStringLiteral("application/pdf")).comment(),
            QStringLiteral("PDF document"));
  InstallDutchLocale();
  EXPECT_EQ(QLocale().language(), QLocale::Dutch);
  EXPECT_EQ(QLocale().territory(), QLocale::Netherlands);
  EXPECT_EQ(mime.mimeTypeForName(QStringLiteral("application/pdf")).comment(),
            QStringLiteral("PDF-document"));
  EXPECT_EQ(mime.mimeTypeForName(QStringLiteral("text/plain")).comment(),
            QStringLiteral("plattetekst-document"));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 17), QLocale::ShortFormat),
            QStringLiteral("17-12-2026"));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 17), QStringLiteral("d MMMM yyyy")),
            QStringLiteral("17 december 2026"));
  // The program's own numbers keep their separators: the kit's locale is not theirs.
  EXPECT_EQ(QString::number(1234.5), QStringLiteral("1234.5"));
  // The plain %1 ignores the default locale, where %L1 would follow it and write a comma.
  EXPECT_EQ(QString::fromUtf8("%1").arg(0.25), QStringLiteral("0.25"));
}

TEST(DutchKit, TheFileListShowsTypesAndDatesInDutch) {
  BewaarLocale bewaar;
  QLocale::setDefault(QLocale::c());
  InstallDutchLocale();
  testutil::TempDir dir;
  // The header line is 9 bytes, and 9 + 1527 = 1536 = 1.5 * 1024, which gives the "1,50 KiB"
  // expected below.
  testutil::WriteBytes(dir / "plan.pdf", "%PDF-1.4\n" + std::string(1527, 'x'));
  {
    // The time can be set only on an open file. The block closes it again before the dialog reads
    // the folder.
    QFile f(QString::fromStdString((dir / "plan.pdf").string()));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(10, 30)),
                              QFileDevice::FileModificationTime));
  }
  std::filesystem::create_directories(dir / "oud");
  rtl::TScopedMessages berichten(std::make_unique<TQtMessageService>());
  QString type, datum, maat, map;
  bool eigenLijst = false;
  WhenDialogShown([&](QFileDialog* d) {
    auto* lijst = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    QElapsedTimer klok;
    klok.start();
    while (lijst != nullptr && lijst->model()->rowCount(lijst->rootIndex()) == 0 &&
           klok.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (lijst != nullptr && lijst->model()->rowCount(lijst->rootIndex()) > 0) {
      // Stays invalid when plan.pdf is not listed, in which case type below comes out empty and
      // its expectation fails.
      QModelIndex rij;
      for (int r = 0; r < lijst->model()->rowCount(lijst->rootIndex()); ++r) {
        const QModelIndex i = lijst->model()->index(r, 0, lijst->rootIndex());
        if (i.data().toString() == QStringLiteral("plan.pdf")) rij = i;
        if (i.data().toString() == QStringLiteral("oud")) {
          if (auto* d = dynamic_cast<FileListDelegate*>(lijst->itemDelegate()))
            map = d->Text(i.siblingAtColumn(2));
        }
      }
      auto* delegate = dynamic_cast<FileListDelegate*>(lijst->itemDelegate());
      eigenLijst = delegate != nullptr;
      // The type comes straight from the model, whereas size and date are asked of the delegate,
      // which supplies the text for those columns.
      type = rij.siblingAtColumn(2).data().toString();
      if (delegate != nullptr) {
        maat = delegate->Text(rij.siblingAtColumn(1));
        datum = delegate->Text(rij.siblingAtColumn(3));
      }
    }
    d->reject();
  });
  TFileDialog dialoog(TFileDialog::Open);
  dialoog.Title = "Openen";
  dialoog.Filter = "PDF (*.pdf)|*.pdf";
  dialoog.InitialDir = dir.Dir();
  EXPECT_FALSE(dialoog.Execute(nullptr));
  EXPECT_TRUE(eigenLijst);
  EXPECT_EQ(type, QStringLiteral("PDF-document"));
  EXPECT_EQ(map, QStringLiteral("Map"));
  EXPECT_EQ(datum, QStringLiteral("17-12-2026 10:30"));
  EXPECT_EQ(maat, QStringLiteral("1,50 KiB"));  // a decimal comma
}

}  // namespace
}  // namespace forms
