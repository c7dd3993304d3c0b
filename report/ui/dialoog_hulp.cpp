#include "report/ui/dialoog_hulp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "base/forms/num_edit.h"
#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"

namespace report {

TRadioGroep::TRadioGroep(const QString& titel, const QStringList& items, QWidget* parent)
    : QGroupBox(titel, parent), knoppen_(this) {
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* knop = new QRadioButton(items[i], this);
    knoppen_.addButton(knop, i);
    layout->addWidget(knop);
  }
  connect(&knoppen_, &QButtonGroup::idClicked, this, [this](int id) {
    if (bijKlik) bijKlik(id);
  });
}

void TRadioGroep::SetItemIndex(int i) {
  if (QAbstractButton* knop = knoppen_.button(i)) {
    knop->setChecked(true);
  } else if (QAbstractButton* gekozen = knoppen_.checkedButton()) {
    knoppen_.setExclusive(false);
    gekozen->setChecked(false);
    knoppen_.setExclusive(true);
  }
}

QRadioButton* TRadioGroep::Knop(int i) const {
  return static_cast<QRadioButton*>(knoppen_.button(i));
}

QFont NaarQFont(const TFont& font) {
  QFont f(QString::fromLatin1(font.name.c_str()));
  if (font.size > 0) {
    f.setPointSize(font.size);
  } else if (font.size < 0) {
    f.setPixelSize(-font.size);
  }
  f.setBold(font.style & fsBold);
  f.setItalic(font.style & fsItalic);
  f.setUnderline(font.style & fsUnderline);
  f.setStrikeOut(font.style & fsStrikeOut);
  return f;
}

TFont VanQFont(const QFont& font, const TFont& oud) {
  TFont f = oud;
  // The family that stands in for the old name (Liberation Sans for Arial) keeps that name.
  if (font.family() != QFontInfo(NaarQFont(oud)).family()) {
    f.name = font.family().toLatin1().toStdString();
  }
  f.size =
      font.pointSize() > 0 ? font.pointSize() : -static_cast<int>(std::lround(font.pixelSize()));
  f.style = static_cast<uint8_t>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                 (font.underline() ? fsUnderline : 0) |
                                 (font.strikeOut() ? fsStrikeOut : 0));
  return f;
}

TKnoppen MaakKnoppen(QDialog* dialoog, QBoxLayout* hoofd, const QString& ok,
                     const QString& annuleren, bool toepassenMidden) {
  auto knop = [dialoog](const QString& tekst, const char* naam) {
    auto* b = new QPushButton(tekst, dialoog);
    b->setObjectName(naam);
    return b;
  };
  TKnoppen k{knop(ok, "BtnOk"), knop(annuleren, "BtnAnnuleren"),
             knop("&Toepassen", "BtnToepassen")};
  auto* rij = new QHBoxLayout;
  rij->addWidget(k.ok);
  if (toepassenMidden) rij->addWidget(k.toepassen);
  rij->addWidget(k.annuleren);
  if (!toepassenMidden) rij->addWidget(k.toepassen);
  hoofd->addLayout(rij);
  k.ok->setDefault(true);
  return k;
}

bool ToonModaal(QDialog& dialoog) {
  return forms::RunDialog(dialoog, dialoog.windowTitle().toStdString(), rtl::mrCancel) ==
             rtl::mrOk &&
         dialoog.result() == QDialog::Accepted;
}

// ---- TGetalVelden ----

namespace {

// A typed text for a message: what is no plain character shows as "?".
std::string Getypt(const QString& tekst) {
  std::string s;
  for (QChar c : tekst.trimmed())
    s += c.unicode() >= 32 && c.unicode() < 127 ? char(c.unicode()) : '?';
  return s;
}

std::string Getal(double x) { return rtl::FloatToStr(x); }

// The field takes the focus with all its text selected.
void Selecteer(QWidget* veld) {
  veld->setFocus(Qt::OtherFocusReason);
  if (auto* spin = qobject_cast<forms::TlxSpinEdit*>(veld)) spin->selectAll();
  if (auto* box = qobject_cast<QSpinBox*>(veld)) box->selectAll();
}

}  // namespace

std::string Toegestaan(const forms::TlxSpinEdit& veld) {
  std::string tekst;
  for (const forms::TlxSpinEdit::TRange& r : veld.Ranges()) {
    if (!tekst.empty()) tekst += ", ";
    tekst += Getal(r.min);
    if (r.max != r.min) tekst += " - " + Getal(r.max);
  }
  return tekst;
}

std::string WeigeringTekst(const std::string& naam, const std::string& tekst,
                           const std::string& toegestaan) {
  std::string melding = "\"" + naam + "\": ";
  melding += tekst.empty() ? std::string("er is niets ingevuld") : "\"" + tekst + "\" is geweigerd";
  if (!toegestaan.empty()) melding += "; toegestaan: " + toegestaan;
  return melding + ".";
}

TGetalVelden::TGetalVelden(QDialog* dialoog) : QObject(dialoog), dialoog_(dialoog) {}

void TGetalVelden::Voeg(forms::TlxSpinEdit* veld, const QString& naam) {
  velden_.push_back({veld, QString(naam).remove('&').simplified()});
  veld->installEventFilter(this);
}

void TGetalVelden::Voeg(QSpinBox* veld, const QString& naam) {
  velden_.push_back({veld, QString(naam).remove('&').simplified()});
  veld->installEventFilter(this);
}

void TGetalVelden::Bewaak(QAbstractButton* knop) { knoppen_.insert(knop); }

bool TGetalVelden::Telt(const Veld& v) const {
  return v.widget->isEnabled() && v.widget->isVisibleTo(dialoog_);
}

bool TGetalVelden::Controleer() {
  for (const Veld& v : velden_) {
    if (Telt(v) && !Controleer(v)) return false;
  }
  return true;
}

bool TGetalVelden::Controleer(const Veld& v) {
  if (auto* spin = qobject_cast<forms::TlxSpinEdit*>(v.widget)) {
    // Beeps and selects the text itself when it refuses; a text it takes becomes its value.
    if (spin->ValidateEntry()) return true;
  } else if (auto* box = qobject_cast<QSpinBox*>(v.widget)) {
    if (box->hasAcceptableInput()) {
      box->interpretText();  // a box that follows no typing takes the text only now
      return true;
    }
    QApplication::beep();
  }
  Weiger(v);
  return false;
}

void TGetalVelden::Weiger(const Veld& v) {
  std::string tekst;
  std::string toegestaan;
  if (auto* spin = qobject_cast<forms::TlxSpinEdit*>(v.widget)) {
    tekst = Getypt(spin->text());
    toegestaan = Toegestaan(*spin);
  } else if (auto* box = qobject_cast<QSpinBox*>(v.widget)) {
    tekst = Getypt(box->text());
    toegestaan = Getal(box->minimum()) + " - " + Getal(box->maximum());
  }
  rtl::Messages().MessageDlg(WeigeringTekst(forms::FromQString(v.naam), tekst, toegestaan),
                             rtl::mtWarning, rtl::mbOK);
  Selecteer(v.widget);
}

bool TGetalVelden::Past(const Veld& v) const {
  if (auto* box = qobject_cast<QSpinBox*>(v.widget)) return box->hasAcceptableInput();
  auto* spin = qobject_cast<forms::TlxSpinEdit*>(v.widget);
  if (!spin) return true;
  double x;
  try {
    const std::string tekst = forms::FromQString(spin->text());
    return !tekst.empty() && rtl::TryStrToFloat(tekst, x) && spin->InRange(x);
  } catch (const rtl::EEncodingError&) {
    return false;
  }
}

bool TGetalVelden::Knop(const QWidget* w) const {
  return knoppen_.count(w) || (qobject_cast<const QPushButton*>(w) && w->window() == dialoog_);
}

bool TGetalVelden::eventFilter(QObject* object, QEvent* event) {
  const Veld* veld = nullptr;
  for (const Veld& v : velden_)
    if (v.widget == object) veld = &v;
  if (!veld) return QObject::eventFilter(object, event);
  if (event->type() == QEvent::FocusOut && !Past(*veld)) {
    // A press on OK, "Toepassen" or Annuleren takes the focus before the button sees the click.
    // A field that would refuse its text keeps it, untouched and unchecked, for the button: OK and
    // "Toepassen" check it and say why, Annuleren closes. Left to itself, a spin box would put
    // back its last value and the click apply that, and a spin edit would take the focus back
    // while the button is held, which drops the click. The field has the focus again once the
    // button is released, when the dialog is still open. Nor does a spin box put its value back
    // when another window (the message) or a popup takes the focus.
    const auto reden = static_cast<QFocusEvent*>(event)->reason();
    QWidget* naar = QApplication::focusWidget();
    if (reden == Qt::MouseFocusReason && naar && Knop(naar)) {
      QPointer<QWidget> terug = veld->widget;
      lxedit::AfterMouseRelease(this, [terug] {
        if (terug && terug->isVisible() && !terug->hasFocus()) Selecteer(terug);
      });
      return true;
    }
    if ((reden == Qt::ActiveWindowFocusReason || reden == Qt::PopupFocusReason) &&
        qobject_cast<QSpinBox*>(object))
      return true;
  } else if (event->type() == QEvent::KeyPress) {
    // Enter would first put back a spin box's last value over a text it cannot take, and a spin
    // edit keeps an Enter it refuses to itself: either way OK never hears of it. Say why here.
    const int toets = static_cast<QKeyEvent*>(event)->key();
    if ((toets == Qt::Key_Return || toets == Qt::Key_Enter) && Telt(*veld) && !Past(*veld)) {
      QApplication::beep();
      Weiger(*veld);
      return true;
    }
  }
  return QObject::eventFilter(object, event);
}

bool KiesLettertype(QWidget* parent, TFont& font) {
  // The dialog lists the families the system has: a stored name that another family stands in
  // for (Arial) is opened at that family, or the dialog falls back to its first with no style.
  QFont begin = NaarQFont(font);
  const QFontInfo info(begin);
  begin.setFamily(info.family());
  begin.setStyleName(info.styleName());
  QFontDialog dialoog(parent);
  dialoog.setCurrentFont(begin);
  dialoog.setObjectName("FontDialog");
  // What the dialog made of the font; accepted as it stands, the font keeps its own name.
  const QFont getoond = dialoog.currentFont();
  if (!ToonModaal(dialoog)) return false;
  if (dialoog.selectedFont() != getoond) font = VanQFont(dialoog.selectedFont(), font);
  return true;
}

}  // namespace report
