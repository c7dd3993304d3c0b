// Small pieces the property dialogs of the layout editor share: a radio group with an item index
// as the class library's, font conversions for the font dialog, and the modal run of a font
// dialog.
#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "report/engine/canvas.h"

class QDialog;
class QRadioButton;

namespace report {

// What a dialog says when a typed text cannot be stored.
inline constexpr const char* kGeen1252 = "Tekst bevat tekens die niet in Windows-1252 passen";

class TRadioGroep : public QGroupBox {
 public:
  TRadioGroep(const QString& titel, const QStringList& items, QWidget* parent = nullptr);

  // -1: none chosen.
  int ItemIndex() const { return knoppen_.checkedId(); }
  void SetItemIndex(int i);
  QRadioButton* Knop(int i) const;
  // Runs on every click of an item by the user (not on SetItemIndex).
  std::function<void(int)> bijKlik;

 private:
  QButtonGroup knoppen_;
};

QFont NaarQFont(const TFont& font);
// Name, size in points and style from the dialog's font; the colour stays.
TFont VanQFont(const QFont& font, const TFont& oud);

// Shows the dialog modally through the message service, so that an unattended run never waits;
// true when it was closed with OK.
bool ToonModaal(QDialog& dialoog);

// The font dialog on `font`, modal over `parent`; true and the chosen font when closed with OK.
bool KiesLettertype(QWidget* parent, TFont& font);

}  // namespace report
