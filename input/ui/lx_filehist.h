// The recent-files menu: the files used last, as numbered items inside an existing menu, framed
// by separators it adds itself, kept in a section of a settings file. Choosing an item takes it
// out of the list and reports its file; opening that file puts it back at the top.
//
// An entry is the file's full path with its letter case as it is: the case options shape only
// the caption, since a path in another case names no file on Linux.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
namespace rtl {
class TIniFile;
}  // namespace rtl

namespace input {

enum TFileHistOption { fhToonPad = 1, fhHoofdLetters = 2 };
using TFileHistOptions = unsigned;

class TLxFilehistMenu;
using TClickFileHistEvent =
    std::function<void(TLxFilehistMenu* Sender, const std::string& BestandNaam)>;

class TLxFilehistMenu : public QObject {
 public:
  static constexpr int kMaxBestanden = 20;

  explicit TLxFilehistMenu(QObject* owner = nullptr);
  ~TLxFilehistMenu() override;

  TClickFileHistEvent OnClick;
  // fhToonPad: captions show the full path, else the name; fhHoofdLetters: captions in capitals,
  // else in lower case.
  TFileHistOptions Options = 0;

  QMenu* BestandMenu() const { return menu_; }
  // Ignored while the list has entries.
  void SetBestandMenu(QMenu* menu);
  int MaxBestanden() const { return max_; }
  // Ignored below 0; at most 20; entries beyond it go.
  void SetMaxBestanden(int value);
  int InvoegPositie() const { return positie_; }
  // Ignored below 0 and while the list has entries; kept within the menu's item count.
  void SetInvoegPositie(int value);

  // Puts an existing file at the top of the list.
  void VoegBestandToe(const std::string& Bestand);
  // Keys "FileHistCount" and "FileHistItem<n>", most recent first; files gone are dropped.
  void LaadHistorie(const rtl::TIniFile& ini, const std::string& section);
  void BewaarHistorie(rtl::TIniFile& ini, const std::string& section) const;

  // The entries, most recent first, and their menu items.
  std::vector<std::string> Bestanden() const;
  QAction* Item(int index) const;
  int Count() const { return static_cast<int>(list_.size()); }

 private:
  struct Entry {
    std::string path;
    QPointer<QAction> item;
  };

  void ItemClick(QAction* item);
  void Herbenoem();
  void VerwijderScheiders();
  static void VrijItem(const Entry& entry);
  std::string Opschrift(const std::string& path) const;
  void BeperkPositie();

  QPointer<QMenu> menu_;
  int max_ = 5;
  int positie_ = 0;
  std::vector<Entry> list_;
  // The separators this component put in, and whether one of the menu's own stood there.
  QPointer<QAction> scheider1_;
  QPointer<QAction> scheider2_;
  bool scheiderAanwezig_ = false;
};

}  // namespace input
