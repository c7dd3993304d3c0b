// The layout editor's design surface: a scroll area over the report page TRapport. It paints the
// objects of the shown page with their designer look, finds the object under the mouse, keeps the
// selection with its eight grab handles (or grey corner marks for several objects), and moves,
// resizes, band-selects and deletes objects with the mouse. It answers the engine's dialog hooks
// with the layout-set dialogs.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "report/engine/rapport.h"

class QMenu;

namespace report {

class TKantlijnObject;

// A 5 x 5 black grab handle; index 1 to 8 from top left to bottom right, with its cursor. The
// surface draws it and finds it under the mouse, so that a gesture keeps the mouse on the page.
class TGrabHandle {
 public:
  explicit TGrabHandle(int index) : index_(index) {}
  int Index() const { return index_; }
  Qt::CursorShape Cursor() const;
  // Its centre in surface coordinates.
  QPoint Centre() const { return centre_; }
  QRect Rect() const { return {centre_ - QPoint(2, 2), QSize(5, 5)}; }
  bool isVisible() const { return zichtbaar_; }
  void Plaats(QPoint centre) { centre_ = centre; }
  void Toon(bool zichtbaar) { zichtbaar_ = zichtbaar; }

 private:
  int index_;
  QPoint centre_;
  bool zichtbaar_ = false;
};

// The panel text of the saved flag: "Gewijzigd" while modified, nothing when saved or when the
// program (its file name without extension, in capitals) is MARBO.
std::string GewijzigdTekst(bool opgeslagen, const std::string& programma);
// The running program's name as that rule reads it.
std::string ProgrammaNaam();

// What the popup's "&Info" says of an object; nothing for a container of another kind or an
// object whose keys the store does not hold.
std::optional<std::string> ObjectInfo(const TRapportObject& object, const TOpslagList& opslag);

class DesignSurface : public QAbstractScrollArea, public TRapportUI {
 public:
  // Takes the report's dialog hooks and watches the application's mouse events until it is
  // freed; both are given back then.
  explicit DesignSurface(TRapport& rapport, QWidget* parent = nullptr);
  ~DesignSurface() override;

  TRapport& Rapport() { return rapport_; }

  // --- Hooks of the report window (none set: nothing happens) ---------------------------------
  // The popup menu of the objects (not owned).
  void SetPopupMenu(QMenu* menu) { popup_ = menu; }
  // The "Gewijzigd" panel's text.
  std::function<void(const std::string&)> toon_gewijzigd;
  // The margins menu item follows the margin-lines switch.
  std::function<void(bool)> marges_menu;
  // A double click: the window's change command.
  std::function<void()> wijzig;
  // The save command of the save prompt; true when the set was saved. Unset: saves under the
  // file name below and shows a failure.
  std::function<bool()> opslaan;
  // The save dialog's file name. Unset: the name the set was last saved under.
  std::function<std::string()> bestandsnaam;
  // The object and table dialogs; null: none.
  void SetObjectDialogen(TRapportUI* ui) { object_ui_ = ui; }

  // --- Selection and grab handles ---------------------------------------------------------
  // 0 create, 1 free, 2 show (handles for one object, corner marks for several), 3 hide.
  void ToonHandles(int mode);
  void HerstelHandles() override;
  const TGrabHandle* Handle(int index) const {
    return handles_.at(static_cast<size_t>(index - 1)).get();
  }
  // The shown handle under the point; null: none.
  const TGrabHandle* HandleOnder(QPoint p) const;
  // Whether grey corner marks are shown on the selected objects.
  bool HoekMarkeringen() const { return markeringen_; }
  // Frees the selected objects, each once, and marks the set modified.
  void VerwijderSelectie();

  // --- Grid ---------------------------------------------------------------------------------
  static constexpr int kStapX = 8;
  static constexpr int kStapY = 16;
  // The point on the grid, kept off the left and right margins; reads the scroll positions.
  QPoint Snap(QPoint p);

  // --- The layout set -----------------------------------------------------------------------
  // When modified: "Bestand <name> opslaan ?" Yes (save), No (counts as saved), Cancel. True
  // when the set counts as saved afterwards.
  bool VraagOpslaan();
  // Frees the set and makes a new one through the properties dialog, with the standard header
  // and footer; the page is shown and the set marked modified.
  void NieuweLayoutSet();
  // The standard objects of each header and footer container on the surface.
  void VulStandaardKopEnVoetTekst();
  // The standard-layout dialog for the set's file: true when it was confirmed and the standard
  // positions applied (the caller then saves the set and reads it again).
  bool Standaard(const std::string& bestand);
  // The margins dialog.
  void Marges();

  // --- Where things are (surface coordinates: the viewport's) -----------------------------
  // The object's rectangle; an object in a container at its place on the surface.
  QRect ObjectRect(const TRapportObject& object) const;
  // The report object whose window lies under the point, by the container rule; null: none.
  TRapportObject* ObjectOnder(QPoint p) const;
  // The outline drawn during a gesture (empty when none): move outlines, the resize outline or
  // the band.
  std::vector<QRect> Omtrekken() const;

  // --- TRapportUI ---------------------------------------------------------------------------
  bool EigenschappenDialoog(TLayoutSet& set) override;
  bool PaginasDialoog(std::vector<TPaginaRegel>& paginas, int& gekozen, int plannen,
                      bool& gewijzigd) override;
  bool SysteemDataDialoog(TSysteemData& label) override;
  bool TekstDialoog(TTekst& memo) override;
  bool ContainerLijnenDialoog(std::array<int, 4>& breedtes) override;
  bool LosTabelDialoog(TLosVarTabel& tabel) override;
  bool TabelKolomDialoog(TTabelKolomTabel& tabel) override;
  bool DataTabelDialoog(TMaxTabel& tabel) override;
  std::optional<std::string> KiesBestand(const std::string& filter) override;
  void OpgeslagenGewijzigd(bool opgeslagen) override;
  void ZetMargesMenu(bool aan) override;
  // The page is shown when the window shows the surface (in editor mode).
  bool Zichtbaar() override { return window() && isVisibleTo(window()); }

  // Scroll ranges follow the page metrics; call after they changed.
  void ZetScrollBereik();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  enum class Gebaar { kGeen, kBand, kVerplaatsen, kSchalen };

  // The scroll bars follow the page's scroll position where it was set without them.
  void VolgScrollPositie();
  bool Muis(QWidget* venster, QEvent* event);
  void LinkerKnopNeer(QPoint p, Qt::KeyboardModifiers toetsen);
  void LinkerKnopOp(QPoint p);
  TKantlijnObject* EnigeKantlijn() const;
  void PasVerplaatsingToe();
  void PasSchalingToe();
  QRect SchaalRect() const;
  void SelecteerBand();
  void TekenObject(class QPainter& painter, Canvas& canvas, TRapportControl& control, int x, int y);

  TRapport& rapport_;
  TRapportUI* object_ui_ = nullptr;
  QMenu* popup_ = nullptr;
  std::array<std::unique_ptr<TGrabHandle>, 8> handles_{};
  bool markeringen_ = false;
  Gebaar gebaar_ = Gebaar::kGeen;
  int handle_ = 0;  // grabbed handle, 0 none
  QPoint start_;
  QPoint huidig_;
};

}  // namespace report
