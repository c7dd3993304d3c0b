// The feeding charts: the simulated days of up to four plans, one chart per plan, for one of six
// kinds (weight, growth, dry-matter intake, VEVI intake, feed conversion, cumulative feed
// conversion) against the calf's age, with an arrow at the end of the fattening.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/forms/lxform.h"
#include "model/output/graf_voe_plannen.h"

class QAreaSeries;
class QComboBox;
class QFrame;
class QLabel;
class QLineSeries;
class QToolButton;

namespace dzm {

class TFrmPrintGrafieken;
class TGrafiekView;
class TPijlAnnotatie;

class TFrmGrafVoe : public forms::TLxForm<QDialog> {
 public:
  TFrmGrafVoe();
  ~TFrmGrafVoe() override;

  // aWindowState: 0 normal, 1 minimised, 2 maximised.
  void ZetPlannen(int aWindowState, const std::vector<std::string>& aDataSets);
  // Reads and prepares, then shows the window modally; when that fails, closes it and says so.
  void Toon();
  bool InitGrafieken();

  void LeesPlannen();
  void ZetAssen();
  void WisSeries();
  void VulGrafiekKeuze();
  void VulCharts();
  void ZetLegenda();
  // Places the legend items for the window's width.
  void PlaatsLegenda();
  void WisSelectie();
  void ZetKopieerKnop();
  void ChtGrafiekClick(TGrafiekView* grafiek);
  void BtnCopyClick();
  void BtnAfdrukkenClick();
  // The print dialog with the four charts in its list, not yet shown.
  std::unique_ptr<TFrmPrintGrafieken> MaakPrintDialoog();
  void PnlChartsResize();
  void PnlSpeedbarResize();

  const std::vector<std::unique_ptr<grafvoe::TPlan>>& Plannen() const { return plannen_; }
  int Soort() const { return soort_; }
  TGrafiekView* Geselecteerd() const { return geselecteerd_; }
  // The series of chart n (1..4) by Tag: 10n + kind for the lines, 10n + 1..3 for the areas.
  QLineSeries* Lijn(int tag) const;
  QAreaSeries* Vlak(int tag) const;
  TPijlAnnotatie* Pijlen(int chart) const;  // chart 1..4

  QWidget* PnlGrafiek;
  QWidget* PnlSpeedBar;
  QToolButton* SpeedButton1;
  QToolButton* BtnAfdrukken;
  QToolButton* BtnCopy;
  QComboBox* CbxGrafiek;
  QLabel* ImgNgLogo;
  std::array<TGrafiekView*, 4> ChtGrafiek{};
  // "Geen voedingsgegevens" over the chart of a plan without the feeding part.
  std::array<QLabel*, 4> LblGeenVoeding{};
  QWidget* PnlLegenda;
  std::array<QFrame*, 12> Shape{};
  std::array<QLabel*, 12> LblSoort{};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  struct Serien {
    std::array<QLineSeries*, 6> lijnen{};
    std::array<QAreaSeries*, 3> vlakken{};
    TPijlAnnotatie* pijlen = nullptr;
  };
  std::array<Serien, 4> serien_;
  std::vector<std::string> sets_;
  std::vector<std::unique_ptr<grafvoe::TPlan>> plannen_;
  std::string fout_;  // why InitGrafieken failed
  TGrafiekView* geselecteerd_ = nullptr;
  int soort_ = 0;
};

}  // namespace dzm
