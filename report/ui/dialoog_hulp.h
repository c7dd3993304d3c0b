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

class QBoxLayout;
class QDialog;
class QPushButton;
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

// The row of buttons under a property dialog: OK (the default), Annuleren and "&Toepassen", with
// the captions the dialog gives; `toepassenMidden` puts "&Toepassen" between the other two.
struct TKnoppen {
  QPushButton* ok;
  QPushButton* annuleren;
  QPushButton* toepassen;
};
TKnoppen MaakKnoppen(QDialog* dialoog, QBoxLayout* hoofd, const QString& ok,
                     const QString& annuleren, bool toepassenMidden = false);

// Shows the dialog modally through the message service, so that an unattended run never waits;
// true when it was closed with OK.
bool ToonModaal(QDialog& dialoog);

// The font dialog on `font`, modal over `parent`; true and the chosen font when closed with OK.
bool KiesLettertype(QWidget* parent, TFont& font);

}  // namespace report
