// "Overzicht variabelen en tabellen": the names of the variables and tables the loaded layout set
// uses, each once, in alphabetical order. The names themselves are kept by the report page
// (TRapport::VoegNaamToe), which the layout-set readers fill.
#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace report {

class TRapport;

class TFrmOvzVarenTab : public QWidget {
 public:
  explicit TFrmOvzVarenTab(TRapport& rapport, QWidget* parent = nullptr);

  QListWidget* LstVarOverzicht;
  QPushButton* BtnSluiten;  // closes the window, as Escape does

 protected:
  // Showing fills the list; closing empties it (the names stay with the page).
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TRapport& rapport_;
};

}  // namespace report
