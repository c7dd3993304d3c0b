#include "base/forms/qt_kit.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeView>
#include <memory>

#include "base/rtl/beeld_kop.h"
#include "base/rtl/encoding.h"
#include "base/rtl/textfile.h"

namespace forms {

namespace {

// Texts of the kit's print dialogs that its Dutch catalogue lacks (the kit renamed them after the
// catalogue was made) or has wrong. Installed after the catalogue, it is asked first and answers
// only these.
class TPrintDialoogTeksten : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    static const struct {
      const char* context;
      const char* bron;
      const char* nl;
    } teksten[] = {
        {"QPrintSettingsOutput", "Double Sided Printing", "Dubbelzijdig afdrukken"},
        {"QPrintSettingsOutput", "Off", "Uit"},
        {"QPrintSettingsOutput", "Long side binding", "Binden aan de lange zijde"},
        {"QPrintSettingsOutput", "Short side binding", "Binden aan de korte zijde"},
        {"QPageSetupWidget", "Page size:", "Paginagrootte:"},
    };
    for (const auto& t : teksten)
      if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.bron) == 0)
        return QString::fromUtf8(t.nl);
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

QTranslator* InstallDutchTranslations() {
  auto* app = QCoreApplication::instance();
  if (app == nullptr) return nullptr;
  auto translator = std::make_unique<QTranslator>(app);
  if (!translator->load(QStringLiteral("qtbase_nl"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  QCoreApplication::installTranslator(new TPrintDialoogTeksten(app));
  return translator.release();
}

void InstallDutchLocale() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

QString FileListDelegate::Text(const QModelIndex& index) const {
  const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
  if (model != nullptr) {
    const QLocale taal;
    if (index.column() == 1 && !model->isDir(index))
      return taal.formattedDataSize(model->size(index));
    // The kit's Dutch texts lack this one.
    if (index.column() == 2 && model->isDir(index)) return QStringLiteral("Map");
    if (index.column() == 3) return taal.toString(model->lastModified(index), QLocale::ShortFormat);
  }
  return index.data(Qt::DisplayRole).toString();
}

void FileListDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (qobject_cast<const QFileSystemModel*>(index.model()) != nullptr &&
      (index.column() == 1 || index.column() == 2 || index.column() == 3))
    option->text = Text(index);
}

void PrepareFileDialog(QFileDialog& dialog) {
  // A desktop's own dialog would speak the desktop's language and size itself.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setViewMode(QFileDialog::Detail);
  const QFontMetrics fm(dialog.font());
  // Room for the side bar, a name of some forty characters and the size, type and date columns.
  QSize maat(fm.horizontalAdvance(QLatin1Char('x')) * 128, fm.height() * 30);
  if (const QScreen* scherm = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen())
    maat = maat.boundedTo(scherm->availableGeometry().size() * 9 / 10);
  dialog.resize(maat.expandedTo(dialog.sizeHint()));
  if (auto* lijst = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* kop = lijst->header();
    kop->setStretchLastSection(false);
    kop->setSectionResizeMode(QHeaderView::ResizeToContents);
    kop->setSectionResizeMode(0, QHeaderView::Stretch);
    lijst->setItemDelegate(new FileListDelegate(lijst));
  }
}

namespace {

bool VasteBreedte(const QFont& font) {
  const QFontMetrics fm(font);
  return fm.horizontalAdvance(QStringLiteral("iii")) ==
             fm.horizontalAdvance(QStringLiteral("WWW")) &&
         fm.horizontalAdvance(QStringLiteral("...")) == fm.horizontalAdvance(QStringLiteral("MMM"));
}

}  // namespace

QFont FixedPitchFont() {
  const QFont basis = QApplication::font();
  QFont gevonden;
  bool alleenMaat = false;  // equal advances, but the kit does not call it fixed pitch
  auto probeer = [&](QFont font) {
    if (basis.pointSizeF() > 0)
      font.setPointSizeF(basis.pointSizeF());
    else if (basis.pixelSize() > 0)
      font.setPixelSize(basis.pixelSize());
    if (!VasteBreedte(font)) return false;
    if (QFontInfo(font).fixedPitch()) {
      gevonden = font;
      return true;
    }
    if (!alleenMaat) {
      gevonden = font;
      alleenMaat = true;
    }
    return false;
  };
  for (const char* familie : {"DejaVu Sans Mono", "Liberation Mono", "Courier New", "Cousine",
                              "Noto Mono", "Noto Sans Mono", "FreeMono", "Monospace"}) {
    QFont font(QString::fromLatin1(familie));
    font.setStyleHint(QFont::TypeWriter);
    // Only a family that is there: otherwise the font falls back to whatever matches.
    if (!QFontDatabase::hasFamily(font.family())) continue;
    if (probeer(font)) return gevonden;
  }
  if (probeer(QFontDatabase::systemFont(QFontDatabase::FixedFont))) return gevonden;
  if (alleenMaat) return gevonden;
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QPixmap PixmapFromFile(const std::string& file) {
  QPixmap picture;
  std::string bytes;
  int err = 0;
  // Not through QPixmap(name): it would open a FIFO or a device and wait on it. A file shorter
  // than its header says is no picture: the kit would fill the rest from any memory.
  if (rtl::TryReadFileBytes(rtl::ToPath(file), bytes, err) &&
      bytes.size() >= rtl::BeeldLengteVolgensKop(bytes))
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                         static_cast<uint>(bytes.size()));
  return picture;
}

}  // namespace forms
