// Small pieces the property dialogs of the layout editor share: a radio group with an item index
// as the class library's, font conversions for the font dialog, and the modal run of a font
// dialog.
#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QObject>
#include <QStringList>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "report/engine/canvas.h"

class QAbstractButton;
class QBoxLayout;
class QDialog;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace forms {
class TlxSpinEdit;
}  // namespace forms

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

// The number fields of a dialog. Before the dialog applies what they hold (OK, Enter, which is OK,
// and "&Toepassen"), `Controleer` checks the text of every field as leaving the field does, so
// that only what a field shows is ever applied.
class TGetalVelden : public QObject {
 public:
  explicit TGetalVelden(QDialog* dialoog);

  // `naam` is the field's label as the user reads it (a "&" and double blanks are dropped).
  void Voeg(forms::TlxSpinEdit* veld, const QString& naam);
  void Voeg(QSpinBox* veld, const QString& naam);
  // A button that applies (OK, "&Toepassen"): a click on it leaves a field's refused text in
  // place for the check its handler runs. The dialog's push buttons are watched so too.
  void Bewaak(QAbstractButton* knop);

  // Every field that is enabled and shown, in the order added: a text that is a number in the
  // field's range becomes its value. The first that is not is selected, with a beep and a
  // message that names the field, the text and what is allowed; false then.
  bool Controleer();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  struct Veld {
    QWidget* widget;
    QString naam;
  };
  bool Telt(const Veld& v) const;
  // Whether a click on it must not lose to a field taking the focus back.
  bool Knop(const QWidget* w) const;
  // Whether the field would take its text.
  bool Past(const Veld& v) const;
  bool Controleer(const Veld& v);
  void Weiger(const Veld& v);

  QDialog* dialoog_;
  std::vector<Veld> velden_;
  std::set<const QObject*> knoppen_;
};

// What a field allows, as its message says it: "2 - 10", ranges joined by ", ".
std::string Toegestaan(const forms::TlxSpinEdit& veld);
// The message of a refused text: "\"Aantal plannen\": \"30\" is geweigerd; toegestaan: 2 - 10.";
// an empty text: "\"Aantal plannen\": er is niets ingevuld; toegestaan: 2 - 10.".
std::string WeigeringTekst(const std::string& naam, const std::string& tekst,
                           const std::string& toegestaan);

// The font dialog on `font`, modal over `parent`; true and the chosen font when closed with OK.
bool KiesLettertype(QWidget* parent, TFont& font);

}  // namespace report
