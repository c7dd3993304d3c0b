#include "input/ui/lx_frm_help.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/forms/qt_text.h"
#include "input/engine/lx_vraag.h"

using forms::TLxForm;
using forms::ToQString;

namespace input {

namespace {

constexpr int kBreedte = 456;
constexpr int kHoogte = 186;

// The help texts a help list shows: those of the types that can be asked for or must be shown.
QStringList Regels(const THelpList* help) {
  QStringList lines;
  if (help == nullptr) return lines;
  for (int i = 1; i <= help->Count(); ++i) {
    const THelp* h = help->Help(i);
    if (h != nullptr && (h->TypeHelp() == thVerplicht || h->TypeHelp() == thOpvraagbaar)) {
      lines << ToQString(h->Tekst());
    }
  }
  return lines;
}

bool HeeftHelp(const THelpList* help) { return help != nullptr && help->Count() > 0; }

}  // namespace

QStringList HelpAlineas(const QStringList& regels) {
  // The texts were broken by hand to a fixed width: a line that goes on with a small letter after
  // a line that ends no sentence belongs to the paragraph before it, so the window wraps it to
  // its own width. An empty line stands between two paragraphs.
  static const QString kEinde = QStringLiteral(".!?:");
  QStringList alineas;
  for (const QString& regel : regels) {
    const QString tekst = regel.trimmed();
    const QString vorige = alineas.isEmpty() ? QString() : alineas.back().trimmed();
    if (!tekst.isEmpty() && tekst.front().isLower() && !vorige.isEmpty() &&
        !kEinde.contains(vorige.back())) {
      alineas.back() = vorige + QLatin1Char(' ') + tekst;
    } else {
      alineas << regel;
    }
  }
  return alineas;
}

TlxFrmHelp::TlxFrmHelp(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmHelp"));
  setWindowTitle(QStringLiteral("Toelichting"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  resize(kBreedte, kHoogte);
  MemHelp = new QPlainTextEdit(this);
  MemHelp->setReadOnly(true);
  MemHelp->setObjectName(QStringLiteral("MemHelp"));
  RbVraag = new QRadioButton(QStringLiteral("Vraag"), this);
  RbVragenblok = new QRadioButton(QStringLiteral("Vragenblok"), this);
  RbVraag->setChecked(true);
  BtnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
  BtnSluiten->setDefault(true);
  auto* onder = new QHBoxLayout;
  onder->addWidget(RbVraag);
  onder->addWidget(RbVragenblok);
  onder->addStretch();
  onder->addWidget(BtnSluiten);
  // The text keeps some room to the memo's edges, the buttons to the window's.
  MemHelp->document()->setDocumentMargin(6);
  onder->setContentsMargins(8, 4, 8, 8);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(MemHelp, 1);
  layout->addLayout(onder);
  connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::close);
  connect(RbVraag, &QRadioButton::clicked, this, [this] { ToonToelichting(vraag_); });
  connect(RbVragenblok, &QRadioButton::clicked, this, [this] { ToonToelichting(vraag_); });
}

void TlxFrmHelp::ToonToelichting(TVraag* vraag) {
  vraag_ = vraag;
  if (vraag == nullptr) return;
  MemHelp->clear();
  const TPagina* page = vraag->GetPagina();
  const THelpList* help = nullptr;
  if (RbVraag->isChecked()) {
    setWindowTitle(ToQString("Toelichting bij vraag " + vraag->Naam()));
    help = vraag->LHelp();
  } else {
    setWindowTitle(ToQString("Toelichting bij pagina " + (page ? page->Tekst() : std::string())));
    help = page != nullptr ? page->LHelp() : nullptr;
  }
  RbVragenblok->setEnabled(page != nullptr && HeeftHelp(page->LHelp()));
  RbVraag->setEnabled(HeeftHelp(vraag->LHelp()));
  QStringList lines = Regels(help);
  if (!HeeftHelp(help)) lines << QStringLiteral("Geen toelichting beschikbaar");
  MemHelp->setPlainText(HelpAlineas(lines).join(QChar('\n')));
  int hoogte = lines.size() < 9 ? kHoogte : static_cast<int>(lines.size()) * 13 + 104;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int scherm = screen != nullptr ? screen->availableGeometry().height() : hoogte;
  MemHelp->setVerticalScrollBarPolicy(hoogte > scherm ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAsNeeded);
  hoogte = std::min(hoogte, scherm);
  resize(width(), hoogte);
  QTextCursor cursor = MemHelp->textCursor();
  cursor.setPosition(std::min(1, static_cast<int>(MemHelp->document()->characterCount()) - 1));
  MemHelp->setTextCursor(cursor);
}

}  // namespace input
