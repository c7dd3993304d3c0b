/*
 * Shows a report's objects on a scrollable page and lets the mouse select, move and resize them.
 * An application-wide event filter hands mouse events on the page to Muis; a left press picks a
 * gesture, moves update its end point, and the release applies the result to the selected objects
 * or the margins. While a gesture runs the objects stay put and only an outline, computed from
 * start_ and huidig_, is drawn over them. The report owns objects, selection and scroll position,
 * and calls back here for dialogs and state changes. The same code fills new layout sets with a
 * standard header and footer.
 */
#include "report/ui/design_surface.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "base/forms/qt_text.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "report/engine/layoutset.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"
#include "report/render/qt_canvas.h"
#include "report/ui/layout_dialogs.h"

using forms::FromQString;

namespace report {

// ---------------------------------------------------------------------------------------------
// TGrabHandle

namespace {

// Handles are numbered row by row: 1 to 3 along the top, 4 and 5 at the left and right middle, 6
// to 8 along the bottom. Opposite corners therefore share a cursor, such as 1 and 8.
Qt::CursorShape HandleCursor(int index) {
  switch (index) {
    case 1:
    case 8:
      return Qt::SizeFDiagCursor;
    case 3:
    case 6:
      return Qt::SizeBDiagCursor;
    case 2:
    case 7:
      return Qt::SizeVerCursor;
    default:
      return Qt::SizeHorCursor;
  }
}

// The class library's rectangles: right and bottom exclusive.
bool Snijdt(const QRect& a, const QRect& b) {
  // QRect::right() is left plus width minus 1, so the exclusive edges are computed here instead.
  // Rectangles that merely touch do not intersect, and neither does one of zero width or height: a
  // band without a drag selects nothing.
  return std::max(a.left(), b.left()) < std::min(a.left() + a.width(), b.left() + b.width()) &&
         std::max(a.top(), b.top()) < std::min(a.top() + a.height(), b.top() + b.height());
}

// Left/top/right/bottom with the edges in order, so that no size is negative.
QRect Genormaliseerd(int l, int t, int r, int b) {
  // A drag from (50, 40) to (20, 60) gives the rectangle at (20, 40) of 30 by 20.
  return QRect(QPoint(std::min(l, r), std::min(t, b)), QSize(std::abs(r - l), std::abs(b - t)));
}

}  // namespace

Qt::CursorShape TGrabHandle::Cursor() const { return HandleCursor(index_); }

// ---------------------------------------------------------------------------------------------

std::string GewijzigdTekst(bool opgeslagen, const std::string& programma) {
  if (opgeslagen) return {};
  std::string naam = programma;
  // The name is compared in upper case, so the spelling of the executable's file name does not
  // matter. Going through unsigned char keeps toupper defined for bytes above 127.
  std::transform(naam.begin(), naam.end(), naam.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return naam == "MARBO" ? std::string() : std::string("Gewijzigd");
}

std::string ProgrammaNaam() {
  return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

std::optional<std::string> ObjectInfo(const TRapportObject& object, const TOpslagList& opslag) {
  // A missing element and an element without a key both throw, and the catch below turns that into
  // "no information". One unbound row thus leaves a whole table of loose variables without a text.
  auto sleutel = [&](const TOpslagObject* o) {
    std::string s = o ? opslag.SleutelVan(o) : std::string();
    if (s.empty()) throw rtl::Exception("niet in de opslag");
    return s;
  };
  try {
    // An unbound cell has no column element to name: it shows nothing.
    if (auto* cel = dynamic_cast<const TTabVarObject*>(&object))
      return "Variabele Uit Tabel " + sleutel(cel->Kolom());
    if (auto* var = dynamic_cast<const TVarObject*>(&object))
      return "Losse Variabele " + sleutel(var->Element());
    if (auto* tabel = dynamic_cast<const TMaxTabel*>(&object))
      return "Tabel " + sleutel(tabel->Tabel());
    if (auto* kolom = dynamic_cast<const TTabelKolomTabel*>(&object))
      return "Tabel " + sleutel(kolom->Tabel());
    if (auto* los = dynamic_cast<const TLosVarTabel*>(&object)) {
      std::string tekst = "Losse Variabelen Tabel:  ";
      auto& tabel = const_cast<TLosVarTabel&>(*los);
      for (int i = 0; i < tabel.AantalRijen(); ++i)
        tekst += sleutel(tabel.Rij(i).Element()) + ",  ";
      // Cuts the separator after the last key, a comma and two spaces.
      return tekst.substr(0, tekst.size() - 3);
    }
    if (dynamic_cast<const TSysDataObject*>(&object)) return "Systeemdata";
    if (dynamic_cast<const TTekstObject*>(&object)) return "Text";
    if (auto* c = dynamic_cast<const TContainerObject*>(&object)) {
      static const char* const kSoorten[] = {"KopTekst", "VoetTekst", "WaterMerk"};
      if (c->Soort() >= 0 && c->Soort() <= 2) return kSoorten[c->Soort()];
      return std::nullopt;
    }
    return "Nog geen Informatie beschikbaar";
  } catch (const rtl::Exception&) {
    return std::nullopt;
  }
}

// ---------------------------------------------------------------------------------------------
// DesignSurface

DesignSurface::DesignSurface(TRapport& rapport, QWidget* parent)
    : QAbstractScrollArea(parent), rapport_(rapport) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, QtKleur(clWindow));
  viewport()->setPalette(pal);
  setFont(QtFont(TFont{"Arial", 10}));
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setSingleStep(16);
  // Creates the eight handles, still hidden from use until ToonHandles(2) places them around a
  // selected object.
  ToonHandles(0);
  rapport_.SetUI(this);
  ZetScrollBereik();
  // Installed on the application, so it sees the events of every widget; eventFilter lets through
  // what does not belong to this page.
  qApp->installEventFilter(this);
}

// The report must outlive the surface, since it is still called here. Its pointer to this surface
// is withdrawn before the surface goes, and the filter is removed first so that no mouse event
// starts a gesture meanwhile.
DesignSurface::~DesignSurface() {
  qApp->removeEventFilter(this);
  rapport_.SelectedObjectClear();
  rapport_.SetUI(nullptr);
  ToonHandles(1);
}

void DesignSurface::ZetScrollBereik() {
  const QSize v = viewport()->size();
  // A page 1000 wide in a view of 600 scrolls from 0 to 400; a page that fits gets the empty range
  // 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(0, rapport_.HorzScrollRange() - v.width()));
  verticalScrollBar()->setRange(0, std::max(0, rapport_.VertScrollRange() - v.height()));
  horizontalScrollBar()->setPageStep(v.width());
  verticalScrollBar()->setPageStep(v.height());
}

void DesignSurface::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  ZetScrollBereik();
}

void DesignSurface::scrollContentsBy(int, int) {
  // The report is told first, because the handles are then placed from the objects' positions and
  // those are relative to the scrolled view.
  rapport_.ScrollNaar(horizontalScrollBar()->value(), verticalScrollBar()->value());
  HerstelHandles();
  viewport()->update();
}

// --- Handles -----------------------------------------------------------------------------------

void DesignSurface::ToonHandles(int mode) {
  // Mode 0 creates the handles, 1 frees them, 2 shows the selection and 3 hides it. The eight
  // handles serve a single selected object; with more than one selected, mode 2 hides them and
  // sets markeringen_, which makes paintEvent draw corner marks instead.
  const int n = rapport_.SelectedObjectCount();
  if (n > 1 && (mode == 2 || mode == 3)) {
    markeringen_ = mode == 2;
    viewport()->update();
  } else if (mode == 2 || mode == 3) {
    markeringen_ = false;
    viewport()->update();
  }
  for (int i = 1; i <= 8; ++i) {
    std::unique_ptr<TGrabHandle>& h = handles_[static_cast<size_t>(i - 1)];
    switch (mode) {
      case 0:
        if (!h) h = std::make_unique<TGrabHandle>(i);
        break;
      case 1:
        h.reset();
        break;
      case 2:
        if (!h) break;
        if (n == 1) {
          const QRect r = ObjectRect(*rapport_.SelectedObjects(0));
          const int w = r.width();
          const int hh = r.height();
          // Column and row of each handle as 0, 1 or 2 for start, middle and end. For an object of
          // 80 by 20, handle 5 has column 2 and row 1 and so lands at (80, 10).
          static constexpr int kx[] = {0, 1, 2, 0, 2, 0, 1, 2};
          static constexpr int ky[] = {0, 0, 0, 1, 1, 2, 2, 2};
          const int x = kx[i - 1] == 0 ? 0 : kx[i - 1] == 1 ? w / 2 : w;
          const int y = ky[i - 1] == 0 ? 0 : ky[i - 1] == 1 ? hh / 2 : hh;
          h->Plaats(r.topLeft() + QPoint(x, y));
          h->Toon(true);
        } else {
          h->Toon(false);
        }
        break;
      case 3:
        if (h) h->Toon(false);
        break;
      default:
        break;
    }
  }
}

// Only visible handles count. Where they overlap on a small object the lowest index wins. The
// pointer stays owned by handles_ and is valid until ToonHandles(1).
const TGrabHandle* DesignSurface::HandleOnder(QPoint p) const {
  for (const auto& h : handles_)
    if (h && h->isVisible() && h->Rect().contains(p)) return h.get();
  return nullptr;
}

void DesignSurface::HerstelHandles() {
  ToonHandles(3);
  ToonHandles(2);
}

// --- Where things are ----------------------------------------------------------------------

QRect DesignSurface::ObjectRect(const TRapportObject& o) const {
  // An object in a container keeps its position relative to that container, so the container's
  // position is added to get viewport coordinates. Code that writes a position back has to
  // subtract it again, as PasSchalingToe does.
  QRect r(o.Left(), o.Top(), o.Width(), o.Height());
  if (auto* c = dynamic_cast<const TContainerObject*>(o.Owner())) r.translate(c->Left(), c->Top());
  return r;
}

// Objects are painted in list order, so the last hit is the one on top. If that is a container, a
// visible object inside it at the point takes precedence, again the last one.
TRapportObject* DesignSurface::ObjectOnder(QPoint p) const {
  TRapportObject* gevonden = nullptr;
  for (const auto& o : rapport_.Objecten()) {
    if (o->Visible() && ObjectRect(*o).contains(p)) gevonden = o.get();
  }
  if (auto* c = dynamic_cast<TContainerObject*>(gevonden)) {
    for (TRapportObject* binnen : c->Objecten()) {
      if (binnen->Visible() && ObjectRect(*binnen).contains(p)) gevonden = binnen;
    }
  }
  return gevonden;
}

bool DesignSurface::RapportDragOver(const QObject* bron) const {
  // A drag is accepted only from a registered source and while the report has a layout set.
  return bron && rapport_.HeeftLayoutSet() &&
         std::find(sleep_bronnen_.begin(), sleep_bronnen_.end(), bron) != sleep_bronnen_.end();
}

void DesignSurface::VolgScrollPositie() {
  // Saving and the window scroll the page back to its top left on their own.
  for (auto [balk, positie] : {std::pair{horizontalScrollBar(), rapport_.ScrollX()},
                               std::pair{verticalScrollBar(), rapport_.ScrollY()}}) {
    if (balk->value() == positie) continue;
    // Without the blocker the new value would come back through scrollContentsBy and scroll the
    // report that it was just read from.
    const QSignalBlocker stil(balk);
    balk->setValue(positie);
  }
}

QPoint DesignSurface::Snap(QPoint p) {
  VolgScrollPositie();
  const int h = horizontalScrollBar()->value();
  QScrollBar* vs = verticalScrollBar();
  // Rounds the vertical scroll position down to a whole step. A change goes through
  // scrollContentsBy, so snapping a point can scroll the page and move the handles.
  vs->setValue(vs->value() / kStapY * kStapY);
  const int v = vs->value();
  // Snaps to the page's grid and returns to view coordinates. With a step of 8, a scroll of 20 and
  // a mouse x of 30 this is 8 * (50 / 8 - 20 / 8) = 8 * (6 - 2) = 32.
  int x = kStapX * ((p.x() + h) / kStapX - h / kStapX);
  const int y = kStapY * ((p.y() + v) / kStapY - v / kStapY);
  const TMarges& m = rapport_.Marges();
  // An x outside the margins moves in whole steps until it is strictly inside: with a step of 8
  // and a left margin of 50, 40 goes through 48 to 56. An x exactly on a margin stays.
  if (x < m.links) {
    while (x <= m.links) x += kStapX;
  } else if (x > m.rechts) {
    while (x >= m.rechts) x -= kStapX;
  }
  return {x, y};
}

// Null unless the selection is exactly one margin line. Such a line changes the margins when moved
// and cannot be resized, while in a larger selection it is treated like the other objects.
TKantlijnObject* DesignSurface::EnigeKantlijn() const {
  if (rapport_.SelectedObjectCount() != 1) return nullptr;
  return dynamic_cast<TKantlijnObject*>(rapport_.SelectedObjects(0));
}

std::vector<QRect> DesignSurface::Omtrekken() const {
  std::vector<QRect> rects;
  const QPoint d = huidig_ - start_;
  switch (gebaar_) {
    case Gebaar::kBand:
      rects.push_back(Genormaliseerd(start_.x(), start_.y(), huidig_.x(), huidig_.y()));
      break;
    case Gebaar::kVerplaatsen:
      if (TKantlijnObject* lijn = EnigeKantlijn()) {
        // A lone margin line moves as a band along the page.
        const QRect r = ObjectRect(*lijn).translated(d);
        // Kinds 0 and 1 are the top and bottom margin and span the page's width; the others are
        // the left and right margin and span its height. The band is 3 pixels thick, centred on
        // the line.
        if (lijn->Soort() <= 1) {
          rects.push_back(QRect(0, r.top() - 1, rapport_.HorzScrollRange(), 3));
        } else {
          rects.push_back(QRect(r.left() - 1, 0, 3, rapport_.VertScrollRange()));
        }
      } else {
        for (int i = 0; i < rapport_.SelectedObjectCount(); ++i)
          rects.push_back(ObjectRect(*rapport_.SelectedObjects(i)).translated(d));
      }
      break;
    case Gebaar::kSchalen:
      rects.push_back(SchaalRect());
      break;
    case Gebaar::kGeen:
      break;
  }
  // Empty rectangles go, including the default one SchaalRect returns when the selection is not a
  // single object, so paintEvent can take an empty list as nothing to draw.
  rects.erase(std::remove_if(rects.begin(), rects.end(),
                             [](const QRect& r) { return r.width() == 0 || r.height() == 0; }),
              rects.end());
  return rects;
}

// --- Painting ------------------------------------------------------------------------------

void DesignSurface::TekenObject(QPainter& painter, Canvas& canvas, TRapportControl& control, int x,
                                int y) {
  // Origin and clip are saved here and restored at the end, so each child draws in its parent's
  // coordinates and the next sibling starts from the same state.
  painter.save();
  painter.translate(x, y);
  // Child windows are clipped to their parent's.
  painter.setClipRect(QRect(0, 0, control.Width() + 1, control.Height() + 1), Qt::IntersectClip);
  control.Paint(canvas);
  if (auto* panel = dynamic_cast<TRapportPanel*>(&control)) {
    const std::vector<TRapportControl*> kinderen = panel->Controls();
    for (TRapportControl* kind : kinderen) {
      if (kind->Visible()) TekenObject(painter, canvas, *kind, kind->Left(), kind->Top());
    }
  }
  painter.restore();
}

void DesignSurface::paintEvent(QPaintEvent*) {
  // Comes before any drawing, so that the bars agree with the scroll position the objects are
  // placed by.
  VolgScrollPositie();
  QPainter painter(viewport());
  TQtCanvas canvas(painter);
  for (const auto& o : rapport_.Objecten()) {
    if (o->Visible()) TekenObject(painter, canvas, *o, o->Left(), o->Top());
  }
  for (const auto& h : handles_)
    if (h && h->isVisible()) painter.fillRect(h->Rect(), Qt::black);
  if (markeringen_ && rapport_.SelectedObjectCount() > 1) {
    for (int i = 0; i < rapport_.SelectedObjectCount(); ++i) {
      const QRect r = ObjectRect(*rapport_.SelectedObjects(i));
      // The 4 is the mark's size less one, because right() and bottom() are the last pixels
      // inside: for an object from 0 to 99 the right marks cover 95 to 99.
      for (QPoint hoek : {r.topLeft(), QPoint(r.right() - 4, r.top()),
                          QPoint(r.left(), r.bottom() - 4), QPoint(r.right() - 4, r.bottom() - 4)})
        painter.fillRect(QRect(hoek, QSize(5, 5)), Qt::gray);
    }
  }
  const std::vector<QRect> omtrek = Omtrekken();
  if (!omtrek.empty()) {
    QPen pen(Qt::black, 1, gebaar_ == Gebaar::kBand ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inverts the pixels underneath, which keeps the outline visible on both light and dark
    // objects. It has to come last, since whatever is painted after it would be inverted or cover
    // it.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    // A pen of 1 pixel draws a rectangle one pixel wider and higher than its size, so the size is
    // reduced to stay within the object's own area.
    for (const QRect& r : omtrek) painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

// --- The mouse -----------------------------------------------------------------------------

bool DesignSurface::eventFilter(QObject* watched, QEvent* event) {
  // The filter is passed every event in the application, so anything but the mouse leaves at once.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
      break;
    default:
      return false;
  }
  // Only the page and what lies on it; the scroll bars and every other window go their way.
  auto* venster = qobject_cast<QWidget*>(watched);
  if (!venster || !(venster == viewport() || viewport()->isAncestorOf(venster))) return false;
  return Muis(venster, event);
}

bool DesignSurface::Muis(QWidget* venster, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) return true;  // the right button already did it
  auto* me = static_cast<QMouseEvent*>(event);
  // The event may belong to a widget on top of the page; everything after this works in viewport
  // coordinates. Returning true stops the event from reaching that widget.
  const QPoint p = venster->mapTo(viewport(), me->position().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (me->button() == Qt::LeftButton) {
        LinkerKnopNeer(p, me->modifiers());
        return true;
      }
      if (me->button() == Qt::RightButton) {
        if (popup_) popup_->popup(me->globalPosition().toPoint());
        return true;
      }
      return false;
    case QEvent::MouseMove:
      if (gebaar_ == Gebaar::kGeen) {
        // Over a handle the cursor says which way it resizes.
        const TGrabHandle* h = HandleOnder(p);
        if (h) {
          viewport()->setCursor(h->Cursor());
        } else {
          viewport()->unsetCursor();
        }
      } else if (gebaar_ == Gebaar::kBand) {
        // The selection band follows the mouse exactly, while moving and resizing go in grid
        // steps.
        huidig_ = p;
      } else if (gebaar_ != Gebaar::kGeen) {
        huidig_ = Snap(p);
      }
      if (gebaar_ != Gebaar::kGeen) viewport()->update();
      return true;
    case QEvent::MouseButtonRelease:
      if (me->button() == Qt::LeftButton) {
        LinkerKnopOp(p);
        return true;
      }
      return me->button() == Qt::RightButton;
    case QEvent::MouseButtonDblClick:
      if (me->button() == Qt::LeftButton) {
        if (wijzig) wijzig();
        return true;
      }
      return me->button() == Qt::RightButton;
    default:
      return false;
  }
}

// Modifiers and target decide in order: an empty spot without Ctrl clears the selection, Shift
// toggles the object under the mouse, and Ctrl starts a band even on top of an object or handle.
// Only then come resizing by a handle and moving an object.
void DesignSurface::LinkerKnopNeer(QPoint p, Qt::KeyboardModifiers toetsen) {
  // The page holds the mouse until the button goes up: Qt gives the whole gesture to the widget
  // that was pressed, and the handles are no widgets of their own.
  const TGrabHandle* handle = HandleOnder(p);
  // Hides the handles during the gesture but does not free them, so `handle` can still be used
  // below.
  ToonHandles(3);
  const bool shift = toetsen & Qt::ShiftModifier;
  const bool ctrl = toetsen & Qt::ControlModifier;
  TRapportObject* onder = handle ? nullptr : ObjectOnder(p);
  const bool opVlak = !handle && !onder;
  if (opVlak && !ctrl) {
    rapport_.SelectedObjectClear();
  } else if (shift) {
    if (onder && onder->Selecteerbaar()) {
      if (rapport_.IsSelected(onder)) {
        rapport_.SelectedObjectRemove(onder);
      } else {
        rapport_.SelectedObjectAdd(onder);
      }
    }
    ToonHandles(2);
  } else if (ctrl) {
    rapport_.SelectedObjectClear();
    start_ = huidig_ = p;
    gebaar_ = Gebaar::kBand;
    viewport()->setCursor(Qt::CrossCursor);
  } else if (handle) {
    // Starts from the handle's centre rather than the pressed point, so that it makes no
    // difference where within the handle the mouse went down.
    start_ = huidig_ = Snap(handle->Centre());
    handle_ = handle->Index();
    // In the next test `onder` cannot be null: without Ctrl, an empty spot was already dealt with
    // by the first branch.
    gebaar_ = Gebaar::kSchalen;
  } else if (onder->Selecteerbaar()) {
    // An object that is already selected leaves the selection as it is, so that several objects
    // can be dragged together by any one of them.
    if (!rapport_.IsSelected(onder)) {
      rapport_.SelectedObjectClear();
      rapport_.SelectedObjectAdd(onder);
    }
    start_ = huidig_ = Snap(p);
    gebaar_ = Gebaar::kVerplaatsen;
  } else {
    rapport_.SelectedObjectClear();
  }
  viewport()->update();
}

void DesignSurface::LinkerKnopOp(QPoint p) {
  const Gebaar gebaar = gebaar_;
  // Ended before the result is applied, so a repaint from here on shows no outline. start_,
  // huidig_ and handle_ keep their values, because the functions below compute from them.
  gebaar_ = Gebaar::kGeen;
  switch (gebaar) {
    case Gebaar::kBand:
      viewport()->unsetCursor();
      huidig_ = p;
      SelecteerBand();
      break;
    case Gebaar::kVerplaatsen:
      huidig_ = Snap(p);
      PasVerplaatsingToe();
      break;
    case Gebaar::kSchalen:
      huidig_ = Snap(p);
      PasSchalingToe();
      // Cleared only now, since SchaalRect reads it to know which edges move.
      handle_ = 0;
      break;
    case Gebaar::kGeen:
      break;
  }
  ToonHandles(2);
  viewport()->update();
}

void DesignSurface::SelecteerBand() {
  const QRect band = Genormaliseerd(start_.x(), start_.y(), huidig_.x(), huidig_.y());
  // Walks the report's own list and does not look inside containers. Touching the band is enough
  // to be selected; the press that started it cleared the selection.
  for (const auto& o : rapport_.Objecten()) {
    if (o->Visible() && o->Selecteerbaar() && Snijdt(ObjectRect(*o), band))
      rapport_.SelectedObjectAdd(o.get());
  }
}

void DesignSurface::PasVerplaatsingToe() {
  const QPoint d = huidig_ - start_;
  // A click that selects moves nothing and changes nothing in the set.
  if (d.isNull()) return;
  const TPaginaMaten& pm = rapport_.PaginaMaten();
  const int sx = rapport_.ScrollX();
  if (TKantlijnObject* lijn = EnigeKantlijn()) {
    const QRect r = ObjectRect(*lijn).translated(d);
    TMarges& m = rapport_.Marges();
    switch (lijn->Soort()) {
      case 0: {
        int y = r.top();
        // A top margin above the printer's offset is stepped down until it is strictly past it:
        // with a step of 5 and an offset of 12, 4 becomes 14.
        if (y < pm.offset_y) {
          while (y <= pm.offset_y) y += kStapY;
        }
        m.boven = y;
        break;
      }
      case 1: {
        int y = Snap(QPoint(r.left() + sx, r.top())).y();
        if (y > pm.offset_y + pm.hoogte) {
          while (y >= pm.hoogte) y -= kStapY;
        }
        m.onder = y;
        break;
      }
      case 2: {
        int x = Snap(r.topLeft()).x();
        while (x < 0) x += kStapX;
        m.links = x;
        break;
      }
      default: {
        int x = Snap(r.topLeft()).x();
        if (x > pm.breedte - sx) {
          while (x > pm.breedte) x -= kStapX;
        }
        m.rechts = x;
        break;
      }
    }
    lijn->Plaats();
    if (lijn->Soort() == 3) lijn->SetLeft(m.rechts - sx);
    lijn->Moved();
    return;
  }
  const TMarges& m = rapport_.Marges();
  // A copy: Moved may refresh the selection's handles.
  std::vector<TRapportObject*> selectie;
  for (int i = 0; i < rapport_.SelectedObjectCount(); ++i)
    selectie.push_back(rapport_.SelectedObjects(i));
  for (TRapportObject* o : selectie) {
    // The offset applies to each object separately, and so do the limits below. Objects dragged
    // against an edge stop there while the rest move on, which can change the distances between
    // them.
    int left = o->Left() + d.x();
    int top = o->Top() + d.y();
    const int w = o->Width();
    const int h = o->Height();
    if (auto* c = dynamic_cast<TContainerObject*>(o->Owner())) {
      // Kept inside its container.
      if (top < 0) top = 0;
      if (left < 0) left = 0;
      // In a container 100 high, an object of 30 dragged to 90 ends at 70.
      if (top + h > c->Height()) top = c->Height() - h;
      if (left + w > c->Width()) left = c->Width() - w;
    } else {
      // Kept inside the margins.
      if (left + sx < m.links) {
        // Margins are page positions and objects are placed in the scrolled view, so sx converts
        // between them. With a left margin of 50 and a scroll of 20 the object goes to 31, page
        // position 51, one pixel inside the margin.
        left = m.links - sx + 1;
      } else if (left + w + sx > m.rechts) {
        // With a right margin of 700, a scroll of 20 and a width of 100 this gives 580, so the
        // right edge is exactly on the margin.
        left = m.rechts - sx - w;
      }
      if (top < m.boven) {
        top = m.boven;
      } else if (top + h > m.onder) {
        top = m.onder - h;
      }
    }
    o->SetLeft(left);
    o->SetTop(top);
    o->Moved();
  }
}

// Serves both the outline and the final resize, so the object gets the rectangle that was shown.
// It works with exclusive edges: for an object at 10 with width 40, dragging handle 4 by 60 puts
// the left edge at 70 past the right one at 50, which gives left 50 and width 20.
QRect DesignSurface::SchaalRect() const {
  if (rapport_.SelectedObjectCount() != 1) return {};
  const QRect r = ObjectRect(*rapport_.SelectedObjects(0));
  int l = r.left();
  int t = r.top();
  int rr = r.left() + r.width();
  int b = r.top() + r.height();
  const QPoint d = huidig_ - start_;
  switch (handle_) {
    case 1:
      l += d.x();
      t += d.y();
      break;
    case 2:
      t += d.y();
      break;
    case 3:
      t += d.y();
      rr += d.x();
      break;
    case 4:
      l += d.x();
      break;
    case 5:
      rr += d.x();
      break;
    case 6:
      b += d.y();
      l += d.x();
      break;
    case 7:
      b += d.y();
      break;
    case 8:
      rr += d.x();
      b += d.y();
      break;
    default:
      break;
  }
  // An edge dragged past the opposite one turns the rectangle over.
  return Genormaliseerd(l, t, rr, b);
}

void DesignSurface::PasSchalingToe() {
  // Margin lines have no size to change, and a click on a handle without a drag must not report a
  // change.
  if (rapport_.SelectedObjectCount() != 1 || EnigeKantlijn() || huidig_ == start_) return;
  TRapportObject* o = rapport_.SelectedObjects(0);
  QRect r = SchaalRect();
  // SchaalRect answers in viewport coordinates, but an object in a container is placed relative to
  // it; this undoes the shift made by ObjectRect.
  if (auto* c = dynamic_cast<TContainerObject*>(o->Owner())) r.translate(-c->Left(), -c->Top());
  o->SetBounds(r.left(), r.top(), r.width(), r.height());
  o->Changed();
}

// --- Editing -------------------------------------------------------------------------------

void DesignSurface::VerwijderSelectie() {
  rapport_.SetOpgeslagen(false);
  ToonHandles(3);
  // Last to first. An object freed with a container selected before it leaves the selection
  // as it goes, so each is freed once.
  while (rapport_.SelectedObjectCount() > 0) {
    TRapportObject* o = rapport_.SelectedObjects(rapport_.SelectedObjectCount() - 1);
    // Taken out of the selection before it is freed, so the selection does not keep a pointer to a
    // dead object.
    rapport_.SelectedObjectRemove(o);
    // Whoever holds the object has to free it: its owner if it has one, otherwise the report.
    if (TRapportControl* eigenaar = o->Owner()) {
      eigenaar->Vrij(o);
    } else {
      rapport_.VrijObject(o);
    }
  }
  rapport_.SelectedObjectClear();
  viewport()->update();
}

// True means the caller may go on. The answer is the saved state itself, so both a cancelled
// question and a failed save give false and the changes are kept.
bool DesignSurface::VraagOpslaan() {
  if (rapport_.Opgeslagen()) return true;
  const std::string naam = bestandsnaam ? bestandsnaam() : rapport_.Bestandsnaam();
  switch (rtl::Messages().MessageDlg("Bestand " + naam + " opslaan ?", rtl::mtConfirmation,
                                     rtl::mbYesNoCancel)) {
    case rtl::mrYes:
      if (opslaan) {
        opslaan();
      } else {
        try {
          rapport_.BewaarLayoutSet(naam);
        } catch (const rtl::Exception& e) {
          rtl::Messages().ShowException(e);
        }
      }
      break;
    case rtl::mrNo:
      // Nothing is written; marking the set as saved lets the caller go on and discard the
      // changes.
      rapport_.SetOpgeslagen(true);
      break;
    default:
      break;
  }
  return rapport_.Opgeslagen();
}

void DesignSurface::NieuweLayoutSet() {
  rapport_.VrijLayoutSet();
  rapport_.ZetLayoutSet(
      std::make_unique<TLayoutSet>(rapport_, rapport_.Opslag().AantalPlannen(), false));
  rapport_.ToonPagina();
  // Needs the new set in place and its page shown, because it takes the title from that set and
  // fills the containers found among the report's objects.
  VulStandaardKopEnVoetTekst();
  rapport_.NaarPagina(5);
  viewport()->update();
}

void DesignSurface::VulStandaardKopEnVoetTekst() {
  // Collected first, so that the report's list is not being walked while objects are added to the
  // containers.
  std::vector<TContainerObject*> containers;
  for (const auto& o : rapport_.Objecten())
    if (auto* c = dynamic_cast<TContainerObject*>(o.get())) containers.push_back(c);
  const std::string titel = rapport_.LayoutSet() ? rapport_.LayoutSet()->titel : std::string();
  for (TContainerObject* c : containers) {
    switch (c->Soort()) {
      case 0: {
        c->ZetLijn(TContainerObject::kOnder, 1);
        auto* logo = c->VoegToe(std::make_unique<TLogoObject>(c), 0, 16);
        logo->Uitlijnen(0, 0);
        // The cast relies on VoegToe returning the object it was just given; the container owns it
        // from then on.
        auto* tekst =
            static_cast<TTekstObject*>(c->VoegToe(std::make_unique<TTekstObject>(c), 0, 65));
        tekst->Memo().Lines() = {titel};
        tekst->Memo().Font() = TFont{"Arial", 12, fsBold};
        tekst->SetWidth(668);
        tekst->SetHeight(32);  // room for the line in that font
        tekst->Changed();
        tekst->Uitlijnen(0, 0);
        break;
      }
      case 1: {
        auto* datum =
            static_cast<TSysDataObject*>(c->VoegToe(std::make_unique<TSysDataObject>(c), 0, 16));
        datum->Label().SetSoort(1);
        datum->Changed();
        datum->Uitlijnen(0, 0);
        auto* nummer =
            static_cast<TSysDataObject*>(c->VoegToe(std::make_unique<TSysDataObject>(c), 0, 16));
        nummer->Label().SetSoort(3);
        nummer->Changed();
        nummer->Uitlijnen(2, 0);
        // The version is added only if the store has that element; a failed search or an element
        // of another type gives null and skips it.
        if (auto* versie = dynamic_cast<TOpslagElement*>(rapport_.Opslag().Zoek("VERSIE"))) {
          auto* var = static_cast<TVarObject*>(c->VoegToe(std::make_unique<TVarObject>(c), 0, 16));
          var->KoppelElement(versie);
          // Name and unit get no width, which leaves just the value in the footer.
          var->NaamLabel().SetWidth(0);
          var->EenheidLabel().SetWidth(0);
          var->Velden().SetAlignment(taRightJustify);
          var->SetWidth(300);
          var->ShowValues();
          var->Changed();
          var->Uitlijnen(1, 0);
        }
        break;
      }
      default:
        rtl::Messages().ShowMessage("TRapport.VulStandaardKopEnVoetTekst: Onbekend containertype");
        break;
    }
  }
  viewport()->update();
}

bool DesignSurface::Standaard(const std::string& bestand) {
  TFrmStandaard dialoog(rapport_, bestand, window());
  const bool ok = dialoog.ShowModal() == rtl::mrOk;
  // Repainted whatever the answer, because the dialog was given the report itself to work on.
  viewport()->update();
  return ok;
}

void DesignSurface::Marges() {
  TFrmEigenschappen dialoog(rapport_, window());
  dialoog.ShowModal();
  viewport()->update();
}

// --- TRapportUI ----------------------------------------------------------------------------

bool DesignSurface::EigenschappenDialoog(TLayoutSet& set) {
  TFrmLayoutsetEigenschappen dialoog(window());
  return dialoog.ToonEigenschappen(set);
}

bool DesignSurface::PaginasDialoog(std::vector<TPaginaRegel>& paginas, int& gekozen, int plannen,
                                   bool& gewijzigd) {
  TFrmLayoutSetPaginas dialoog(paginas, gekozen, plannen, window());
  const bool ok = dialoog.ShowModal() == rtl::mrOk;
  // The choice and the changed flag are filled in on a cancel too, so the caller has to look at
  // the returned value to tell the two apart.
  gekozen = dialoog.Gekozen(ok);
  gewijzigd = dialoog.Gewijzigd();
  return ok;
}

bool DesignSurface::SysteemDataDialoog(TSysteemData& label) {
  // Without an object_ui_ the answer is false, the same as for a dialog that was not accepted. The
  // object dialogs below follow this rule, and KiesBestand returns no file.
  return object_ui_ && object_ui_->SysteemDataDialoog(label);
}
bool DesignSurface::TekstDialoog(TTekst& memo) {
  return object_ui_ && object_ui_->TekstDialoog(memo);
}
bool DesignSurface::ContainerLijnenDialoog(std::array<int, 4>& breedtes) {
  return object_ui_ && object_ui_->ContainerLijnenDialoog(breedtes);
}
bool DesignSurface::LosTabelDialoog(TLosVarTabel& tabel) {
  return object_ui_ && object_ui_->LosTabelDialoog(tabel);
}
bool DesignSurface::TabelKolomDialoog(TTabelKolomTabel& tabel) {
  return object_ui_ && object_ui_->TabelKolomDialoog(tabel);
}
bool DesignSurface::DataTabelDialoog(TMaxTabel& tabel) {
  return object_ui_ && object_ui_->DataTabelDialoog(tabel);
}
std::optional<std::string> DesignSurface::KiesBestand(const std::string& filter) {
  return object_ui_ ? object_ui_->KiesBestand(filter) : std::nullopt;
}

void DesignSurface::OpgeslagenGewijzigd(bool opgeslagen) {
  // The callback is optional. It gets an empty text when the set is saved, so the same call also
  // clears an earlier notice.
  if (toon_gewijzigd) toon_gewijzigd(GewijzigdTekst(opgeslagen, ProgrammaNaam()));
}

void DesignSurface::ZetMargesMenu(bool aan) {
  if (marges_menu) marges_menu(aan);
}

}  // namespace report
