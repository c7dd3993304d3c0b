/*
 * Builds the two dialogs with which a user picks the input sets of a batch: first the way of
 * choosing, then the folder. In the folder dialog directory_ is the shared state: highlighting a
 * folder changes it and refreshes the files only, while opening one also rebuilds the folder list
 * around it. The rest of that dialog relies on directory_ ending in '/', because file and folder
 * names are appended to it directly.
 */
#include "host/batch_dialogs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace host {

namespace {

// Dialog border, bold 11-pixel font.
void DialogLook(QDialog& dialog) {
  // This replaces all window flags and hides a window that is already visible, so the constructors
  // call it before anything is shown.
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  QFont f = dialog.font();
  f.setPixelSize(11);
  f.setBold(true);
  dialog.setFont(f);
}

// Hands the two buttons back through the reference parameters, so the caller's BtnOk and
// BtnAnnuleren are set by this call. The dialog is the parent of the buttons; the row belongs to
// the layout it is added to.
QHBoxLayout* ButtonRow(QDialog& dialog, QPushButton*& ok, QPushButton*& annuleren) {
  ok = new QPushButton(QStringLiteral("&Ok"), &dialog);
  ok->setObjectName(QStringLiteral("BtnOk"));
  ok->setDefault(true);
  annuleren = new QPushButton(QStringLiteral("&Annuleren"), &dialog);
  annuleren->setObjectName(QStringLiteral("BtnAnnuleren"));
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(annuleren, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(annuleren);
  return row;
}

}  // namespace

TSelectDatDialog::TSelectDatDialog(QWidget* parent) : TLxForm<QDialog>(parent) {
  setObjectName(QStringLiteral("SelectDatDialog"));
  setWindowTitle(QStringLiteral("Selectie methode"));
  DialogLook(*this);
  auto* column = new QVBoxLayout(this);
  auto* text = new QLabel(
      QStringLiteral("Wilt alle *.dat files of een selectie in een bepaalde directory verwerken ?"),
      this);
  text->setWordWrap(true);
  column->addWidget(text);
  Opties = new QButtonGroup(this);
  Opties->setObjectName(QStringLiteral("Opties"));
  // The ids follow the order of the texts and are what ItemIndex returns, so reordering the texts
  // changes the meaning of 0 and 1. Without an explicit id the group would hand out negative ones.
  int id = 0;
  for (const char* item :
       {"Alle *.dat files (niet op de rootdir)", "Selecteer maximaal 170 *.dat files"}) {
    auto* radio = new QRadioButton(QString::fromLatin1(item), this);
    Opties->addButton(radio, id++);
    column->addWidget(radio);
  }
  SetItemIndex(0);
  column->addLayout(ButtonRow(*this, BtnOk, BtnAnnuleren));
}

int TSelectDatDialog::ItemIndex() const { return Opties->checkedId(); }

void TSelectDatDialog::SetItemIndex(int index) {
  // An index without a button, such as 2, leaves the present choice as it is.
  if (QAbstractButton* b = Opties->button(index)) b->setChecked(true);
}

int TSelectDatDialog::ShowModal() {
  return forms::RunDialog(*this, "Wilt alle *.dat files of een selectie verwerken ?", rtl::mrOk,
                          "Ok");
}

TWijzigDirDialog::TWijzigDirDialog(QWidget* parent) : TLxForm<QDialog>(parent) {
  setObjectName(QStringLiteral("WijzigDirDialog"));
  setWindowTitle(QStringLiteral("Kies directory"));
  DialogLook(*this);
  auto* column = new QVBoxLayout(this);
  LblDirectory = new QLabel(this);
  LblDirectory->setObjectName(QStringLiteral("LblDirectory"));
  column->addWidget(LblDirectory);
  auto* lists = new QHBoxLayout;
  DirectoryLB = new QListWidget(this);
  DirectoryLB->setObjectName(QStringLiteral("DirectoryLB"));
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  // The file list only shows what is in the folder; the batch takes the whole folder, not a choice
  // from this list.
  FileListBox1->setSelectionMode(QAbstractItemView::NoSelection);
  for (QListWidget* list : {DirectoryLB, FileListBox1}) {
    list->setMinimumSize(180, 200);
    lists->addWidget(list);
  }
  column->addLayout(lists);
  column->addLayout(ButtonRow(*this, BtnOk, BtnAnnuleren));
  // A click highlights a folder: it is the folder whose input sets the list shows and "Ok" runs,
  // so that what runs is the folder the user sees chosen.
  connect(DirectoryLB, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    // Qt passes null when the list no longer has a current item; directory_ then keeps its last
    // folder.
    if (item == nullptr) return;
    directory_ = FromQString(item->data(Qt::UserRole).toString());
    VulBestanden();
  });
  // Opening a folder of the list, as a double click does in the folder list of the platform.
  connect(DirectoryLB, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The path is taken out of the item first, because Fill clears the list and deletes the item.
    SetDirectory(FromQString(item->data(Qt::UserRole).toString()));
  });
  // With the error code, a current folder that has been removed leads to the root instead of an
  // exception.
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec);
  SetDirectory(ec ? std::string("/") : rtl::FromPath(current));
}

// The delimiter is added before Fill runs, whose loop over the path depends on it.
void TWijzigDirDialog::SetDirectory(const std::string& folder) {
  directory_ = rtl::IncludeTrailingPathDelimiter(folder);
  Fill();
}

std::vector<std::string> TWijzigDirDialog::FileNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < FileListBox1->count(); ++i)
    names.push_back(FromQString(FileListBox1->item(i)->text()));
  return names;
}

// Rebuilds both lists from directory_. With the signals of the folder list blocked, selecting the
// current folder does not reach the highlight handler, so the files are filled explicitly at the
// end.
void TWijzigDirDialog::Fill() {
  // Rebuilding the folder list highlights nothing new.
  const QSignalBlocker stil(DirectoryLB);
  DirectoryLB->clear();
  // The folders from the root down to this one, then its subfolders one step further in.
  std::vector<std::string> path{"/"};
  // For "/data/sets/" the loop adds "/data/" and "/data/sets/" to the root. Without the final '/',
  // find would give npos, `from` would wrap to 0 and the loop would never end.
  std::size_t from = 1;
  while (from < directory_.size()) {
    const std::size_t slash = directory_.find('/', from);
    path.push_back(directory_.substr(0, slash + 1));
    from = slash + 1;
  }
  auto add = [this](const std::string& folder, const std::string& name, int depth) {
    // The text carries two spaces per level and only the last part of the path, so the handlers
    // read the full path from UserRole instead.
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + ToQString(name));
    item->setData(Qt::UserRole, ToQString(folder));
    DirectoryLB->addItem(item);
    return item;
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    // The root has no name left once its delimiter is gone, so it is shown as "/".
    const std::string name =
        i == 0 ? "/" : rtl::ExtractFileName(rtl::ExcludeTrailingPathDelimiter(path[i]));
    QListWidgetItem* item = add(path[i], name, static_cast<int>(i));
    if (i + 1 == path.size()) DirectoryLB->setCurrentItem(item);
  }
  std::vector<std::string> subfolders;
  std::error_code ec;
  // An unreadable folder gives no subfolders, and an error halfway keeps those found so far;
  // neither raises.
  for (std::filesystem::directory_iterator it(rtl::ToPath(directory_), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    // A link to a folder counts as a folder. An entry whose type cannot be read gives false and is
    // left out.
    if (!it->is_directory(typeError)) continue;
    try {
      subfolders.push_back(rtl::FromPath(it->path().filename()));
    } catch (const rtl::EEncodingError&) {
      // A name outside the character set cannot be shown nor opened.
    }
  }
  // The directory iterator has no fixed order. This sorts by byte value, so "Zomer" comes before
  // "april".
  std::sort(subfolders.begin(), subfolders.end());
  // The depth is one more than that of the current folder: for "/data/sets/" path has three
  // entries at depths 0 to 2, and the subfolders come at depth 3.
  for (const std::string& name : subfolders)
    add(directory_ + name + "/", name, static_cast<int>(path.size()));
  VulBestanden();
}

// Leaves the folder list alone, so it can run on every highlight without disturbing the item just
// clicked.
void TWijzigDirDialog::VulBestanden() {
  LblDirectory->setText(ToQString(directory_));
  FileListBox1->clear();
  for (const std::string& name : rtl::ListFiles(directory_, "*.dat"))
    FileListBox1->addItem(ToQString(name));
}

// If the list shows a.dat and b.dat, and b.dat has since gone while c.dat was added, the result
// holds a.dat and c.dat from the new reading, followed by b.dat.
std::vector<std::string> TWijzigDirDialog::SetsBijStart() const {
  std::vector<std::string> names = rtl::ListFiles(directory_, "*.dat");
  for (const std::string& listed : FileNames()) {
    if (std::find(names.begin(), names.end(), listed) == names.end()) names.push_back(listed);
  }
  // The folder is put in front only now, because the comparison above works on bare names on both
  // sides.
  for (std::string& name : names) name = directory_ + name;
  return names;
}

// Filling again also rebuilds the folder list around a folder that was only highlighted before, so
// it appears as the opened one with its subfolders.
int TWijzigDirDialog::ShowModal() {
  Fill();
  return forms::RunDialog(*this, "Kies de directory met de *.dat files", rtl::mrOk, "Ok");
}

}  // namespace host
