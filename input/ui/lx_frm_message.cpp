/*
 * Shows a message with an icon and one to three buttons, and can answer it by itself after a
 * countdown. Vul sets the text, picks the buttons and has Schik lay them out; ShowModal then runs
 * the window and returns the modal result. BtnJa serves as both OK and Ja, with jaResult_ holding
 * which of the two it answers. The answers come together in done, which also stops the countdown.
 */
#include "input/ui/lx_frm_message.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/rtl/casefold.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace input {

namespace {

constexpr int kMarge = 16;
constexpr int kIcoon = 32;
constexpr int kKnopHoogte = 25;
constexpr int kAftellen = 15;

QLabel* Icoon(QWidget* parent, QStyle::StandardPixmap pixmap, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(parent->style()->standardIcon(pixmap).pixmap(kIcoon, kIcoon));
  label->setGeometry(kMarge, kMarge, kIcoon, kIcoon);
  label->hide();
  return label;
}

QPushButton* Knop(QWidget* parent, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->resize(90, kKnopHoogte);
  // With auto-default on, a button that gets the focus would become the default; this way BtnJa
  // keeps that role.
  button->setAutoDefault(false);
  return button;
}

// The input component breaks lines with a bare carriage return.
QString LabelText(const std::string& text) {
  QString s = ToQString(text);
  // The pair is replaced first; otherwise its carriage return would become a line break of its own
  // and "\r\n" would give two.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

}  // namespace

TlxFrmMessage::TlxFrmMessage(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmMessage"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  LblMessage = new QLabel(this);
  LblMessage->setObjectName(QStringLiteral("LblMessage"));
  // Plain text shows characters such as "<" as they are, where the label might otherwise take them
  // for markup.
  LblMessage->setTextFormat(Qt::PlainText);
  QFont bold = LblMessage->font();
  bold.setBold(true);
  LblMessage->setFont(bold);
  LblMessage->move(kMarge + kIcoon + kMarge, kMarge);
  ImgFout = Icoon(this, QStyle::SP_MessageBoxCritical, "ImgFout");
  ImgVraag = Icoon(this, QStyle::SP_MessageBoxQuestion, "ImgVraag");
  ImgInfo = Icoon(this, QStyle::SP_MessageBoxInformation, "ImgInfo");
  BtnJa = Knop(this, QStringLiteral("&Ja"), "BtnJa");
  BtnJa->setDefault(true);
  BtnNee = Knop(this, QStringLiteral("&Nee"), "BtnNee");
  BtnOpslaanAls = Knop(this, QStringLiteral("&Opslaan als..."), "BtnOpslaanAls");
  BtnAnnuleren = Knop(this, QStringLiteral("Annuleren"), "BtnAnnuleren");
  for (QPushButton* b : {BtnJa, BtnNee, BtnOpslaanAls, BtnAnnuleren})
    connect(b, &QPushButton::clicked, this, [this, b] { done(ResultOf(b)); });
  TmrRekenen = new QTimer(this);
  TmrRekenen->setInterval(1000);
  connect(TmrRekenen, &QTimer::timeout, this, [this] { TmrRekenenTimer(); });
}

// BtnJa's result changes with each message (1 for OK, 6 for Ja), so it is looked up at the click
// and not when the buttons are connected.
int TlxFrmMessage::ResultOf(const QPushButton* button) const {
  if (button == BtnJa) return jaResult_;
  if (button == BtnNee) return 7;
  if (button == BtnOpslaanAls) return 4;
  return 2;
}

void TlxFrmMessage::Vul(const std::string& Text, const std::string& Caption,
                        const std::string& /*Name*/, int Buttons, int Icon) {
  ImgFout->setVisible(Icon == kIconFout);
  ImgVraag->setVisible(Icon == kIconVraag);
  ImgInfo->setVisible(Icon == kIconInfo);
  text_ = Text;
  LblMessage->setText(LabelText(Text));
  LblMessage->adjustSize();
  setWindowTitle(ToQString(Caption));

  auto zet = [this](bool ok, bool nee, bool opslaan, bool annuleren) {
    BtnJa->setText(ok ? QStringLiteral("OK") : QStringLiteral("Ja"));
    jaResult_ = ok ? 1 : 6;
    BtnNee->setVisible(nee);
    BtnOpslaanAls->setVisible(opslaan);
    BtnAnnuleren->setVisible(annuleren);
  };
  switch (Buttons) {
    case kOkAnnuleren:
      zet(true, false, false, true);
      break;
    case kJaNeeAnnuleren:
      zet(false, true, false, true);
      break;
    case kJaNee:
      zet(false, true, false, false);
      break;
    case kOk:
      zet(true, false, false, false);
      break;
    case kOkOpslaanAls:
      zet(true, false, true, false);
      break;
    case kJaAnnuleren:
      zet(false, false, false, true);
      break;
    case kJaOpslaanAlsAnnuleren:
      zet(false, false, true, true);
      break;
    default:  // BtnJa alone, as it was last set
      BtnNee->hide();
      BtnOpslaanAls->hide();
      BtnAnnuleren->hide();
  }
  BtnJa->show();
  // Comes after the buttons are shown or hidden and the label is sized, since both decide the
  // layout.
  Schik(kIcoon);

  // The wording of the message, in any case, starts the countdown. It runs from 15 at one tick a
  // second; another message stops a countdown still running.
  if (rtl::casefold::LowerCase(Text).find("direct verder met rekenen") != std::string::npos) {
    teller_ = kAftellen;
    TmrRekenen->start();
  } else {
    TmrRekenen->stop();
  }
  update();
}

// Widths count only buttons not hidden themselves, which also works before the window is shown.
// Three buttons of 90 need 90 + 30 + 2 * 100 = 320 and start at (320 - 20 - 270) / 2 = 15; a wider
// label widens the window and the row stays centred.
void TlxFrmMessage::Schik(int icon_height) {
  const QList<QPushButton*> order{BtnJa, BtnNee, BtnOpslaanAls, BtnAnnuleren};
  const int knop = BtnJa->width();
  int n = 0;
  int breedte = knop + 30;
  for (QPushButton* b : order) {
    if (b->isHidden()) continue;
    ++n;
    if (b != BtnJa) breedte += b->width() + 10;
  }
  const QRect label = LblMessage->geometry();
  breedte = std::max(breedte, label.x() + label.width() + 20);

  // The taller of label and icon sets the height. A label 48 high at y 16 puts the buttons at 48 +
  // 16 + 6 + 14 = 84, a label of 16 beside the icon of 32 at 54.
  int top = std::max(label.height(), icon_height) + label.y() + 6;
  if (icon_height < label.height()) top += 14;
  int links = (breedte - (n - 1) * 10 - n * knop) / 2;
  for (QPushButton* b : order) {
    if (b->isHidden()) continue;
    b->move(links, top);
    links += b->width() + 10;
  }
  setFixedSize(breedte, top + kKnopHoogte + 15);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(breedte / 2, height() / 2));
  }
}

int TlxFrmMessage::ShowModal() {
  // Read before the dialog runs, because the countdown overwrites the caption, and without the "&"
  // that marks the shortcut.
  QString ja = BtnJa->text();
  ja.remove(QChar('&'));
  const int result = forms::RunDialog(*this, text_, jaResult_, FromQString(ja));
  // Not shown (an unattended run) the countdown must not answer later.
  TmrRekenen->stop();
  return result;
}

void TlxFrmMessage::TmrRekenenTimer() {
  --teller_;
  BtnJa->setText(QStringLiteral("Ja  (%1)").arg(teller_));
  // The fifteenth tick brings the counter to 0 and answers Ja.
  if (teller_ <= 0) done(6);
}

bool TlxFrmMessage::AftellenActief() const { return TmrRekenen->isActive(); }

void TlxFrmMessage::done(int result) {
  // An answer ends the countdown, so that it cannot answer the next message.
  TmrRekenen->stop();
  QDialog::done(result);
}

void TlxFrmMessage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  BtnJa->setFocus();
}

// Escape and the close box answer as Annuleren.
void TlxFrmMessage::reject() { done(2); }

}  // namespace input
