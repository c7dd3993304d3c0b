// The budget charts: four bar charts that compare the sow and fattening-pig margins and the
// cost prices of a piglet and of meat of up to four plans.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/output/graf_dzm_plannen.h"

class QBarSet;
class QChart;
class QLabel;
class QToolButton;

namespace dzm {

class TFrmPrintGrafieken;
class TGrafiekView;

class TFrmGrafDZM : public QDialog {
 public:
  // aWindowState: 0 normal, 1 minimised, 2 maximised.
  TFrmGrafDZM(int aWindowState, bool aEuro, const std::vector<std::string>& aDataSets);
  ~TFrmGrafDZM() override;

  // Reads and draws, then shows the window modally; when that fails, closes it and says so.
  void Toon();
  bool InitGrafieken();

  void LeesPlannen();
  void WisSeries();
  void VulCharts();
  void WisSelectie();
  void ZetKopieerKnop();
  void ChartClick(TGrafiekView* grafiek);
  void BtnCopyClick();
  void BtnAfdrukkenClick();
  // The print dialog with the four charts in its list, not yet shown.
  std::unique_ptr<TFrmPrintGrafieken> MaakPrintDialoog();
  void PnlChartsResize();
  void PnlSpeedbarResize();

  const std::vector<std::unique_ptr<grafdzm::TPlan>>& Plannen() const { return plannen_; }
  TGrafiekView* Geselecteerd() const { return geselecteerd_; }

  QWidget* PnlSpeedbar;
  QToolButton* BtnSluiten;
  QToolButton* BtnAfdrukken;
  QToolButton* BtnCopy;
  QLabel* ImgNgLogo;
  QWidget* PnlCharts;
  TGrafiekView* CrtSaldoZeug;
  TGrafiekView* CrtSaldoVlees;
  TGrafiekView* CrtKostprijsBig;
  TGrafiekView* CrtKostprijsVlees;
  std::array<QBarSet*, 3> BrsSaldoZeug{};
  std::array<QBarSet*, 3> BrsSaldoVlees{};
  std::array<QBarSet*, 6> BrsKostprijsB{};
  std::array<QBarSet*, 6> BrsKostprijsV{};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  std::vector<TGrafiekView*> Charts() const;

  std::vector<std::string> sets_;
  std::vector<std::unique_ptr<grafdzm::TPlan>> plannen_;
  TGrafiekView* geselecteerd_ = nullptr;
};

}  // namespace dzm
