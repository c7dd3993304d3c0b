// The report window of a report run: in preview mode the rendered pages with paging, zoom,
// print, printer set-up, PDF and text export and the chart button; in editor mode the report
// surface with the layout editor's toolbar and menu (whose commands the editor connects).
#pragma once

#include <QMainWindow>
#include <QPageLayout>
#include <QPrinter>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/forms/file_dialog.h"
#include "base/forms/lxform.h"
#include "base/print/printer.h"
#include "base/rtl/stringlist.h"
#include "report/engine/palet_boom.h"
#include "report/engine/rapport.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace report {

class DesignSurface;
class TFrmLoading;
class TFrmOvzVarenTab;
class TFrmVariabele;
class TGraphicLoader;
class TLxRavlonport;
class TObjectDialogen;
class TPdfSchrijver;
class TQtCanvas;
class TQtPaginaOpslag;
class TVoorbeeldControl;

class TFrmRavlon : public forms::TLxForm<QMainWindow> {
 public:
  // Made by a run of the component, which owns it.
  TFrmRavlon(TLxRavlonport& component, QWidget* parent);
  ~TFrmRavlon() override;

  // The window of the run in progress (one at a time), null outside a run.
  static TFrmRavlon* Huidig();
  // The window's size on a screen of this size: at most 800 x 600.
  static QSize FormMaat(QSize scherm);

  TLxRavlonport& Component() { return component_; }
  TRapport& Rapport() { return *rapport_; }
  TQtPaginaOpslag& PaginaOpslag() { return *pagina_opslag_; }
  TFrmLoading& Loading() { return *loading_; }
  // The object palette and the variable overview of the layout editor.
  TFrmVariabele& Palet() { return *palet_; }
  TFrmOvzVarenTab& Overzicht() { return *overzicht_; }
  // The layout editor's surface on the main panel.
  DesignSurface& Oppervlak() { return *oppervlak_; }
  TPdfSchrijver& PdfSchrijver() { return *pdf_; }
  // The application's printer, shared with the chart windows.
  QPrinter& Printer();
  // The groups, variables and tables the data definitions gave, for the palette.
  TPaletNode& PaletBoom() { return palet_boom_; }

  // 0 preview, 1 layout editor.
  int Modus() const { return modus_; }
  // Hides and switches off what leads into the layout editor; the chart button follows
  // `grafisch`.
  void ZetBekijken(bool grafisch);

  // Shows the window modally until it closes.
  void ToonModaal();

  void LaadLayoutSets(const rtl::TStringList& regels);
  void VernieuwVoorbeeld();
  // The preview control shows the page store's document from its current page.
  void ToonPaginas();
  // What made the report incomplete when it was read; with what its pages add while they are
  // drawn, the bar above the pages says so for as long as the window shows the report.
  void ZetOnvolledig(std::vector<std::string> meldingen);
  void ToonOnvolledig();
  void ZetModus(int modus);
  void ZetZoom();
  void ToonPaginaInfo();
  void ToonLayoutPaginaInfo();
  void NaarVoorbeeldPagina(int n);
  void NaarLayoutPagina(int code);
  void ZetTitel(const std::string& bestand);
  void BewaarBestand(const std::string& bestand);
  void NieuweLayoutSet();
  void AfdrukkenMetDialoog();
  // Prints what the print dialog left on the printer: all pages, the current one, or exactly the
  // pages of its page list, the even or odd ones when the dialog asked (`dialoog`), in the copies
  // asked for.
  void DrukAfZoalsGekozen(int aantal, const forms::TDialoogKeuze& dialoog = {});

  // Commands.
  void MitLayouteditorClick();
  void MitRapportageClick();
  void MitOpenenClick();
  void MitOpslaanClick();
  void MitOpslaanalsClick();
  void MitExporteerClick();
  void MitOpslaanPdfClick();
  void MitPaginainstellingClick();
  void MitAfsluitenClick();
  void MitInfoClick();
  void BtnGrafischClick();
  // Editor commands.
  void BtnLayoutSetPropertiesClick();
  void MitEigenschappenClick();
  void BtnStandaardClick();
  void MitVerwijderClick();
  void MitUitlijnenClick();
  // The change command; also the surface's double click.
  void MitWijzigClick();
  // The frame-line dialog, then the preview rebuilt at the same page.
  void BtnWijzigLijnenClick();
  void MitInfo1Click();
  void MnuRapportObjectenPopup();
  void SpeedButton1Click();
  // Puts the palette beside the design surface.
  void PlaatsPalet();
  void MitOvzVarenTabClick();
  void MitZoekVarenTabClick();

  // Preview toolbar.
  QToolBar* PnlSpeedbarRapport;
  QToolButton* BtnOpen;
  QToolButton* BtnPdfOpslaan;
  QToolButton* BtnExporteren;
  QToolButton* BtnAfdrukken;
  QToolButton* BtnEerstePagina;
  QToolButton* BtnVorigePagina;
  QToolButton* BtnVolgendePagina;
  QToolButton* BtnLaatstePagina;
  QLineEdit* EdtSmerig;
  QComboBox* CbxZoom;
  QToolButton* btnEditer;
  QToolButton* BtnWijzigLijnen;
  QToolButton* BtnGrafisch;
  // Editor toolbar.
  QToolBar* PnlSpeedbarLayout;
  QToolButton* BtnNieuw;
  QToolButton* BtnOpenen;
  QToolButton* BtnBewaren;
  QToolButton* BtnEersteLayout;
  QToolButton* BtnVorigeLayout;
  QToolButton* BtnPaginas;
  QToolButton* BtnVolgendeLayout;
  QToolButton* BtnLaatsteLayout;
  QToolButton* BtnLayoutSetProperties;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* BtnStandaard;

  TVoorbeeldControl* SbxPreview;
  QWidget* PnlHoofd;  // the report surface's panel
  QLabel* PnlStatusBar;
  QLabel* PnlGewijzigd;
  QLabel* PnlPaginaInfo;
  QLabel* PnlOnvolledig;  // above the pages: hidden while the report is whole

  // MnuRapport: "&Bestand" and "&Help".
  QMenu* MitBestand;
  QAction* MitLayouteditor;
  QAction* MitStreepje;
  QAction* MitZoekVarenTab;
  QAction* MitOvzVarenTab;
  QAction* MitOpenen;
  QAction* MitOpslaanPdf;
  QAction* MitExporteer;
  QAction* MitPaginainstelling;
  QAction* MitAfdrukken;
  QAction* MitAfsluiten;
  QMenu* MitHelp;
  QAction* MitInfo;
  // MnuLayout's "&Bestand", in the menu bar in editor mode.
  QMenu* MnuLayout;
  QAction* MitRapportage;
  QAction* MitLayoutOvzVarenTab;
  QAction* MitNieuw;
  QAction* MitLayoutOpenen;
  QAction* MitOpslaan;
  QAction* MitOpslaanals;
  QAction* MitEigenschappen;
  QAction* MitLayoutAfsluiten;
  // The surface's popup menu.
  QMenu* MnuRapportObjecten;
  QAction* MitWijzig;
  QAction* MitVerwijder;
  QAction* MitUitlijnen;
  QAction* MitInfo1;

  forms::TFileDialog DlgOpenen{forms::TFileDialog::Open};
  forms::TFileDialog DlgOpslaan{forms::TFileDialog::Save};
  forms::TFileDialog DlgExporteer{forms::TFileDialog::Save};
  forms::TFileDialog DlgPdfBestand{forms::TFileDialog::Save};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MaakMenus();
  void MaakKnoppen();
  // The layout editor's commands; those of the palette, the variable overview, the search, the
  // frame lines and the object dialogs stay off until they exist.
  void ZetEditorCommandos();
  void VerbindEditor();
  // Opens the layout-set file as the open command does after its dialog.
  void Open(const std::string& bestand);
  void EdtSmerigKeyDown(int key);
  // The export loop of the text and PDF commands.
  void Exporteer(forms::TFileDialog& dialog, const std::string& extensie, bool pdf);
  std::string StandaardNaam(const std::string& extensie) const;
  // Shows a command's error in a box; the window goes on.
  template <class F>
  void Guarded(F&& f);
  // The save question before the set is left: true when it may go.
  bool VraagOpslaan();
  // The save dialog for the pages of several loaded layout sets: a new file, never one of them.
  bool KiesNieuweNaam();
  int HuidigeVoorbeeldPagina() const;
  // The preview takes the printer's paper and margins.
  void NeemPapierOver();
  // The same when the printer's paper changed elsewhere (in a chart window).
  void VolgPapier();
  // Says that the pages do not fit on the paper, when it is smaller than theirs.
  void ZegKleinPapier();

  TLxRavlonport& component_;
  int modus_ = 0;
  QPageLayout papier_;                // the printer's page layout the preview follows
  std::pair<int, int> klein_papier_;  // the smaller paper said last, in design pixels
  bool toon_layout_pagina_ = false;
  // The files of the layout sets merged into the pages shown, until they are saved as one set.
  std::vector<std::string> samengevoegd_;
  std::vector<std::string> onvolledig_;
  bool editor_ = true;  // the layout editor is connected
  std::unique_ptr<TQtPaginaOpslag> pagina_opslag_;
  std::unique_ptr<TPdfSchrijver> pdf_;
  std::unique_ptr<QImage> meet_beeld_;
  std::unique_ptr<QPainter> meet_painter_;
  std::unique_ptr<TQtCanvas> meet_canvas_;
  std::unique_ptr<TGraphicLoader> vorige_loader_;
  TPaletNode palet_boom_;
  std::unique_ptr<TRapport> rapport_;
  DesignSurface* oppervlak_ = nullptr;  // freed before the report page
  TFrmVariabele* palet_ = nullptr;      // freed before the surface
  bool palet_verborgen_ = false;        // hidden for the preview, shown again after it
  TFrmOvzVarenTab* overzicht_ = nullptr;
  std::unique_ptr<TObjectDialogen> dialogen_;  // the surface's object dialogs
  TFrmLoading* loading_;
  bool sluiten_ = false;
  std::function<void()> bij_sluiten_;
};

}  // namespace report
