/*
 * Keeps a list of recent files in step with numbered actions in a menu it does not own. A file
 * enters through VoegBestandToe, also when the history is loaded, and leaves when it is clicked,
 * added again or pushed out by the maximum. The separators come with the first entry and go when a
 * click or a lower maximum empties the list. Menu and insert position are therefore fixed while
 * entries exist, since the items already stand there. Actions are held by QPointer, so one deleted
 * along with its menu reads as null.
 */
#include "input/ui/lx_filehist.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/forms/qt_text.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/files.h"
#include "base/rtl/inifile.h"

using forms::ToQString;

namespace input {

namespace {

// The full path, without "." and ".." steps; links are left as they are.
std::string ExpandFileName(const std::string& name) {
  // With an error code a failing lookup does not throw, and the name is then used as given. The
  // normal form is made from the text alone: "/a/b/../c.txt" becomes "/a/c.txt".
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(rtl::ToPath(name), ec);
  if (ec) return name;
  return rtl::FromPath(full.lexically_normal());
}

// A caption shows '&' only when it is doubled.
QString MenuText(const std::string& text) {
  QString s = ToQString(text);
  s.replace(QChar('&'), QStringLiteral("&&"));
  return s;
}

}  // namespace

TLxFilehistMenu::TLxFilehistMenu(QObject* owner) : QObject(owner) {}

// The menu owns the items; only the list goes.
TLxFilehistMenu::~TLxFilehistMenu() = default;

void TLxFilehistMenu::SetBestandMenu(QMenu* menu) {
  if (!list_.empty()) return;
  menu_ = menu;
  BeperkPositie();
}

// A value of 25 becomes 20. With 0 the list is emptied and VoegBestandToe adds nothing until the
// maximum is raised.
void TLxFilehistMenu::SetMaxBestanden(int value) {
  if (value < 0) return;
  max_ = std::min(value, kMaxBestanden);
  if (list_.empty()) return;
  while (static_cast<int>(list_.size()) > max_) {
    // The action is deleted first, because the entry being popped holds the pointer to it.
    VrijItem(list_.back());
    list_.pop_back();
  }
  if (list_.empty()) VerwijderScheiders();
}

void TLxFilehistMenu::SetInvoegPositie(int value) {
  if (value < 0 || !list_.empty()) return;
  positie_ = value;
  BeperkPositie();
}

void TLxFilehistMenu::BeperkPositie() {
  if (menu_) positie_ = std::min(positie_, static_cast<int>(menu_->actions().size()));
}

std::string TLxFilehistMenu::Opschrift(const std::string& path) const {
  std::string shown = (Options & fhToonPad) ? path : rtl::ExtractFileName(path);
  return (Options & fhHoofdLetters) ? rtl::casefold::UpperCase(shown)
                                    : rtl::casefold::LowerCase(shown);
}

// Deleting an action also takes it out of the menu; for one already gone the pointer is null and
// nothing happens.
void TLxFilehistMenu::VrijItem(const Entry& entry) { delete entry.item.data(); }

void TLxFilehistMenu::VoegBestandToe(const std::string& Bestand) {
  if (!rtl::FileExists(Bestand) || max_ <= 0 || !menu_) return;
  const int p = positie_;
  if (list_.empty()) {
    // Frame the coming list with separators.
    scheider1_.clear();
    scheider2_.clear();
    scheiderAanwezig_ = false;
    // At position 0 nothing stands above the list, so one separator below it is enough.
    if (p > 0) {
      const QList<QAction*> items = menu_->actions();
      if (p >= items.size() || !items[p]->isSeparator()) {
        scheider1_ = new QAction(menu_);
        scheider1_->setSeparator(true);
        menu_->insertAction(p < items.size() ? items[p] : nullptr, scheider1_);
      } else {
        // The menu's own separator is reused and only noted, so that VerwijderScheiders leaves it
        // in place.
        scheiderAanwezig_ = true;
      }
    }
    // Read again because the first separator may now stand at p. The second goes in front of it
    // and becomes the upper one: for p = 2 the menu reads 0, 1, scheider2_, scheider1_, 2, and the
    // items come between the two.
    const QList<QAction*> items = menu_->actions();
    if (p < items.size()) {
      scheider2_ = new QAction(menu_);
      scheider2_->setSeparator(true);
      menu_->insertAction(items[p], scheider2_);
    }
  }

  const std::string entry = ExpandFileName(Bestand);
  auto same =
      std::find_if(list_.begin(), list_.end(), [&](const Entry& e) { return e.path == entry; });
  // A file already listed moves to the top instead of appearing twice. If it was the only entry
  // the separators stay, as the new item follows at once.
  if (same != list_.end()) {
    VrijItem(*same);
    list_.erase(same);
  }

  auto* item = new QAction(menu_);
  item->setStatusTip(ToQString("Bestand " + entry + " openen"));
  item->setToolTip(item->statusTip());
  connect(item, &QAction::triggered, this, [this, item] { ItemClick(item); });
  list_.insert(list_.begin(), {entry, item});
  Herbenoem();

  const QList<QAction*> items = menu_->actions();
  // With a separator above, the newest item takes the place after it; at p = 0 it goes in front of
  // the lower separator.
  const int at = (scheider1_ || scheiderAanwezig_) ? p + 1 : p;
  menu_->insertAction(at < items.size() ? items[at] : nullptr, item);

  // One removal is enough: the list was within the maximum before this insertion.
  if (static_cast<int>(list_.size()) > max_) {
    VrijItem(list_.back());
    list_.pop_back();
  }
}

// Numbers follow the list order, so every change of order needs this call. The single "&" makes
// the first digit the shortcut key, which means items 1 and 10 share "1".
void TLxFilehistMenu::Herbenoem() {
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (!list_[i].item) continue;
    list_[i].item->setText(QStringLiteral("&%1 ").arg(i + 1) + MenuText(Opschrift(list_[i].path)));
  }
}

void TLxFilehistMenu::VerwijderScheiders() {
  delete scheider2_.data();
  delete scheider1_.data();
  scheiderAanwezig_ = false;
}

void TLxFilehistMenu::ItemClick(QAction* item) {
  auto it =
      std::find_if(list_.begin(), list_.end(), [&](const Entry& e) { return e.item == item; });
  if (it == list_.end()) return;
  // Copied because erasing the entry destroys its path, which OnClick still needs.
  const std::string entry = it->path;
  // The item is still delivering its own click: it goes once that is over.
  if (menu_) menu_->removeAction(item);
  item->deleteLater();
  list_.erase(it);
  Herbenoem();
  if (list_.empty()) VerwijderScheiders();
  // Called last, with list and menu settled, so the handler can add the file again through
  // VoegBestandToe.
  if (OnClick) OnClick(this, entry);
}

void TLxFilehistMenu::LaadHistorie(const rtl::TIniFile& ini, const std::string& section) {
  const int n = ini.ReadInteger(section, "FileHistCount", 0);
  // Oldest first, so that the most recent ends on top; one count too large reads no more than
  // the list can hold.
  for (int i = std::min(n, kMaxBestanden) - 1; i >= 0; --i)
    VoegBestandToe(ini.ReadString(section, "FileHistItem" + std::to_string(i), ""));
}

void TLxFilehistMenu::BewaarHistorie(rtl::TIniFile& ini, const std::string& section) const {
  // The count limits what LaadHistorie reads, so item keys left from a longer list are ignored.
  ini.WriteInteger(section, "FileHistCount", static_cast<int>(list_.size()));
  for (std::size_t i = 0; i < list_.size(); ++i)
    ini.WriteString(section, "FileHistItem" + std::to_string(i), list_[i].path);
}

std::vector<std::string> TLxFilehistMenu::Bestanden() const {
  std::vector<std::string> r;
  for (const Entry& e : list_) r.push_back(e.path);
  return r;
}

QAction* TLxFilehistMenu::Item(int index) const {
  return index >= 0 && index < Count() ? list_[index].item.data() : nullptr;
}

}  // namespace input
