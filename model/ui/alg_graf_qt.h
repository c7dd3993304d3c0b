// What the two chart windows share on screen: a chart view that can be selected and copied, the
// setter of a chart's left axis, and the dialog that prints a choice of the window's charts.
#pragma once

#include <QChartView>
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/print/printer.h"

class QCheckBox;
class QGroupBox;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace dzm {

// A chart on a window of charts. A click on it calls Klik; selected, it shows a single border.
class TGrafiekView : public QChartView {
 public:
  // Takes the chart over.
  TGrafiekView(int tag, QChart* chart, QWidget* parent);
  int Tag() const { return tag_; }
  void ZetGeselecteerd(bool aan);
  bool Geselecteerd() const { return geselecteerd_; }
  std::function<void(TGrafiekView*)> Klik;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int tag_;
  bool geselecteerd_ = false;
};

// Sets the chart's left axis: range, fixed step and minor ticks between the steps.
void ZetLinkerAs(QChart* chart, int MinorTicks, double Minimum, double Maximum, double Increment);

// Puts a picture of the chart, at its size on screen, on the clipboard.
void KopieerNaarKlembord(QChartView* grafiek);

// The first line of the chart's title, for the print list.
std::string EersteTitelRegel(const QChartView* grafiek);

// Prints a choice of charts, one page each, in the orientation chosen.
class TFrmPrintGrafieken : public QDialog {
 public:
  explicit TFrmPrintGrafieken(QWidget* owner);
  ~TFrmPrintGrafieken() override;

  // Title and chart of every printable chart; the charts belong to the calling window. Filled
  // before the dialog is shown.
  std::vector<std::pair<std::string, QChartView*>> GrafiekLijst;

  QGroupBox* GrpGrafieken;
  QGroupBox* GrpOrientatie;
  QRadioButton* RbStaand;
  QRadioButton* RbLiggend;
  QPushButton* BtnSetup;
  QPushButton* BtnPrint;
  QPushButton* BtnOk;

  // The printer the dialog prints on: the application's, shared with the report window.
  QPrinter& Printer();
  // One check box per chart of the list, unchecked; their Tag is the index in the list.
  std::vector<QCheckBox*> Vakjes() const;

  void FormShow();
  // The printer choice; the copies, the even or odd pages and the reverse order chosen there
  // hold for this dialog's prints.
  void BtnSetupClick();
  void BtnPrintClick();
  int Kopieen() const { return kopieen_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<QCheckBox*> vakjes_;
  int kopieen_ = 1;
  forms::TPaginaSet pagina_set_ = forms::TPaginaSet::Alle;
  bool omgekeerd_ = false;
};

}  // namespace dzm
