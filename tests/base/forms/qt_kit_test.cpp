#include "base/forms/qt_kit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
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
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iii")),
            fm.horizontalAdvance(QStringLiteral("WWW")))
      << QFontInfo(font).family().toStdString();
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("1.5")),
            fm.horizontalAdvance(QStringLiteral("MMM")));
  EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
  EXPECT_EQ(font.pointSizeF(), QApplication::font().pointSizeF());
}

// Runs `act` on the file dialog once it is shown; gives up after a few tries.
void WhenDialogShown(std::function<void(QFileDialog*)> act, int tries = 100) {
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

QString ZonderAmpersand(QString s) { return s.remove(QLatin1Char('&')); }

TEST(DutchKit, TheSaveDialogSpeaksDutchAndShowsItsColumnsWhole) {
  QTranslator* vertaling = InstallDutchTranslations();
  if (vertaling == nullptr) GTEST_SKIP() << "qtbase_nl is not installed";

  testutil::TempDir dir;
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
    QElapsedTimer klok;
    klok.start();
    while (lijst != nullptr && lijst->model()->rowCount(lijst->rootIndex()) == 0 &&
           klok.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    if (lijst != nullptr && lijst->model()->rowCount(lijst->rootIndex()) > 0) {
      kolommenHeel = true;
      for (int c = 0; c < lijst->header()->count(); ++c) {
        const int nodig = static_cast<QAbstractItemView*>(lijst)->sizeHintForColumn(c);
        const int breed = lijst->header()->sectionSize(c);
        kolommen += std::to_string(c) + ": " + std::to_string(breed) + " of " +
                    std::to_string(nodig) + "; ";
        if (breed < nodig) kolommenHeel = false;
      }
    }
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
  QCoreApplication::removeTranslator(vertaling);
  delete vertaling;
}

}  // namespace
}  // namespace forms
