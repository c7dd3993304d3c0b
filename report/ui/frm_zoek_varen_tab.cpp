/*
 * Searches layout-set files for a name by loading each one into the report window and asking the
 * loaded report whether it contains that name. A search first lists the files of the folder, then
 * settles unsaved edits, and then frees, loads and tests file after file. The report window is not
 * a private copy but the one passed in, so a search replaces the set shown there and the last file
 * loaded stays in it.
 */
#include "report/ui/frm_zoek_varen_tab.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/rtl/casefold.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/stringlist.h"
#include "report/engine/rapport.h"
#include "report/ui/design_surface.h"
#include "report/ui/frm_ravlon.h"

using forms::FromQString;
using forms::ToQString;

namespace report {

// Qt::Window gives this widget a window of its own even when it has a parent; the parent still
// deletes it.
TFrmZoekVarenTab::TFrmZoekVarenTab(TFrmRavlon& venster, QWidget* parent)
    : QWidget(parent, Qt::Window), venster_(venster) {
  setObjectName("FrmZoekVarenTab");
  setWindowTitle("FrmZoekVarenTab");
  auto* rooster = new QGridLayout(this);
  auto label = [this](const char* tekst, QWidget* voor) {
    auto* l = new QLabel(QString::fromLatin1(tekst), this);
    l->setBuddy(voor);
    return l;
  };
  Edttabelnaam = new QLineEdit(this);
  Edttabelnaam->setObjectName("Edttabelnaam");
  EdtDir = new QLineEdit(this);
  EdtDir->setObjectName("EdtDir");
  BtnDir = new QToolButton(this);
  BtnDir->setObjectName("BtnDir");
  BtnDir->setText("...");
  EdtBestandsCriteria = new QLineEdit("*.lys", this);
  EdtBestandsCriteria->setObjectName("EdtBestandsCriteria");
  LbxBestanden = new QListWidget(this);
  LbxBestanden->setObjectName("LbxBestanden");
  LbxResultaten = new QListWidget(this);
  LbxResultaten->setObjectName("LbxResultaten");
  BtnZoek = new QPushButton("&Zoek", this);
  BtnZoek->setObjectName("BtnZoek");

  rooster->addWidget(label("Tabel:", Edttabelnaam), 0, 0);
  rooster->addWidget(Edttabelnaam, 0, 1, 1, 2);
  rooster->addWidget(label("Directory:", EdtDir), 1, 0);
  rooster->addWidget(EdtDir, 1, 1);
  rooster->addWidget(BtnDir, 1, 2);
  rooster->addWidget(label("Bestanden", EdtBestandsCriteria), 2, 0);
  rooster->addWidget(EdtBestandsCriteria, 2, 1, 1, 2);
  rooster->addWidget(label("Bestanden:", LbxBestanden), 3, 0, 1, 3);
  rooster->addWidget(LbxBestanden, 4, 0, 1, 3);
  rooster->addWidget(label("Gevonden in:", LbxResultaten), 5, 0, 1, 3);
  rooster->addWidget(LbxResultaten, 6, 0, 1, 3);
  rooster->addWidget(BtnZoek, 7, 2);
  connect(BtnZoek, &QPushButton::clicked, this, [this] { BtnZoekClick(); });
  connect(BtnDir, &QToolButton::clicked, this, [this] { BtnDirClick(); });
  resize(420, 480);
}

void TFrmZoekVarenTab::VulBestanden(const std::string& map, const std::string& masker) {
  const std::string pad = rtl::IncludeTrailingPathDelimiter(map);
  std::vector<std::string> bestanden;
  try {
    for (const std::string& naam : rtl::ListFiles(pad, masker)) {
      if (naam.starts_with(".")) continue;  // hidden
      // Left out even when the mask would let them through, as "*.*" does.
      if (rtl::casefold::Equal(rtl::ExtractFileExt(naam), ".ini")) continue;
      bestanden.push_back(pad + naam);
    }
  } catch (const std::exception& e) {
    // A failed listing is reported here and goes no further. The code below still runs with what
    // was gathered, so the list never keeps the files of an earlier folder, and an empty list
    // makes BtnZoekClick stop.
    rtl::Messages().MessageDlg(
        std::string("Fout samenstellen lijst met databasebestanden: ") + e.what(), rtl::mtError,
        rtl::mbOK);
  }
  // Every entry starts with the same folder, so comparing full paths orders them by file name.
  std::sort(bestanden.begin(), bestanden.end(), [](const std::string& a, const std::string& b) {
    return rtl::casefold::Compare(a, b) < 0;
  });
  LbxBestanden->clear();
  for (const std::string& b : bestanden) LbxBestanden->addItem(ToQString(b));
}

void TFrmZoekVarenTab::VerwijderHuidigeLayoutset() { venster_.Rapport().VrijLayoutSet(); }

void TFrmZoekVarenTab::BtnZoekClick() {
  const std::string map = FromQString(EdtDir->text());
  // Returning before anything is cleared keeps the results of the previous search on screen.
  if (map.empty() || !rtl::DirectoryExists(map)) return;
  LbxResultaten->clear();
  VulBestanden(map, FromQString(EdtBestandsCriteria->text()));
  // With no files there is nothing to load, so the user is not asked about saving.
  if (LbxBestanden->count() == 0) return;
  // Loading frees the shown set: its edits go only when the user says so.
  if (!venster_.Oppervlak().VraagOpslaan()) return;
  // Read once before the loop: the events handled below let the user type in the field while the
  // search runs, and every file must be tested against the same name.
  const std::string naam = FromQString(Edttabelnaam->text());
  int regel = -1;
  for (int i = 0; i < LbxBestanden->count(); ++i) {
    const std::string bestand = FromQString(LbxBestanden->item(i)->text());
    // On the first pass this frees the set the user had open, later the one from the previous
    // file.
    VerwijderHuidigeLayoutset();
    rtl::TStringList regels;
    // LaadLayoutSets takes lines of tab-separated fields; this one has the full path in its first
    // field.
    regels.Add(bestand + "\t\t0\t0\t");
    venster_.LaadLayoutSets(regels);
    if (venster_.Rapport().BevatNaam(naam)) LbxResultaten->addItem(ToQString(bestand));
    // The highlights move on one file at a time, so the user sees where the search is.
    ++regel;
    LbxBestanden->setCurrentRow(regel < LbxBestanden->count() ? regel : -1);
    LbxResultaten->setCurrentRow(regel < LbxResultaten->count() ? regel : -1);
    LbxBestanden->repaint();
    LbxResultaten->repaint();
    // The loop keeps the user interface thread busy, so pending events are handled once per file
    // to keep the windows responding.
    QApplication::processEvents();
  }
}

void TFrmZoekVarenTab::BtnDirClick() {
  QFileDialog dialoog(this, "Directory");
  dialoog.setFileMode(QFileDialog::Directory);
  dialoog.setOption(QFileDialog::ShowDirsOnly, true);
  forms::PrepareFileDialog(dialoog);
  if (!EdtDir->text().isEmpty()) dialoog.setDirectory(EdtDir->text());
  if (forms::RunDialog(dialoog, "Directory", rtl::mrCancel) != rtl::mrOk) return;
  // Besides the mrOk above, the dialog's own result must be Accepted and a folder must be
  // selected, because front() may not be called on an empty list. Otherwise EdtDir keeps its text.
  if (dialoog.result() == QDialog::Accepted && !dialoog.selectedFiles().isEmpty())
    EdtDir->setText(dialoog.selectedFiles().front());
}

}  // namespace report
