/*
 * Keeps the page list of a report and converts it to and from the bytes of a layout-set file.
 * Loading checks the whole file in local variables before it appends pages; saving writes header,
 * every-page stream, pages and index in the order loading expects. Pages hold their own bytes but
 * share every-page streams, which the set owns, so moving to another page or closing a dialog must
 * hand the stream on. Saving takes the streams as they stand: what is on the surface gets into
 * them through BewaarElkePagina and BewaarPaginaObjecten, which have to run first.
 */
#include "report/engine/layoutset.h"

#include <algorithm>

#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"

namespace report {

// Cuts the field between TAB n-1 and TAB n. In "a.lys\tTitel\t0\t3" field 2 starts after the TAB
// at 5 and ends before the one at 11, giving "Titel"; field 4 has no closing TAB and runs to the
// end of the line, giving "3".
std::string TabVeld(std::string_view regel, int n) {
  if (n < 1 || n > 4) return {};
  // A missing TAB stands at position 255, so a field runs up to character 254 at most.
  constexpr size_t kGeenTab = 254;
  auto tab = [&](int k) -> size_t {  // 0-based place of TAB k (1-based), or npos
    size_t pos = std::string_view::npos;
    size_t from = 0;
    for (int i = 0; i < k; ++i) {
      pos = regel.find('\t', from);
      if (pos == std::string_view::npos) return pos;
      from = pos + 1;
    }
    return pos;
  };
  size_t begin = 0;
  if (n > 1) {
    const size_t vorige = tab(n - 1);
    // Without the TAB before it the field does not exist, which gives the same empty text as a
    // field with nothing in it.
    if (vorige == std::string_view::npos) return {};
    begin = vorige + 1;
  }
  size_t eind = tab(n);
  if (eind == std::string_view::npos) eind = kGeenTab;
  eind = std::min(eind, regel.size());
  // The end can lie before the begin when the field starts beyond character 254 and has no closing
  // TAB; the test keeps the unsigned subtraction from wrapping.
  return eind > begin ? std::string(regel.substr(begin, eind - begin)) : std::string();
}

// ---------------------------------------------------------------------------------------------
// TLayOutSetIndex

void TLayOutSetIndex::Lees(rtl::TReader& reader, size_t positie, size_t grens) {
  paginas.clear();
  reader.Seek(positie);
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    std::string naam = reader.ReadString();
    TPagGeg geg;
    geg.offset = reader.ReadInteger();
    geg.size = reader.ReadInteger();
    // The first 8 bytes hold the index offset and the version, so no page can start there. Size is
    // tested for below zero before the casts, because a negative number would become a huge
    // unsigned one.
    if (geg.offset < 8 || geg.size < 0 ||
        static_cast<size_t>(geg.offset) + static_cast<size_t>(geg.size) > grens) {
      throw rtl::EReadError("pagina \"" + naam + "\" (positie " + std::to_string(geg.offset) +
                            ", " + std::to_string(geg.size) +
                            " bytes) ligt niet binnen het bestand");
    }
    paginas.emplace_back(std::move(naam), geg);
  }
  reader.ReadListEnd();
}

// The start position returned here is what Bewaar patches into the first 4 bytes of the file.
size_t TLayOutSetIndex::Schrijf(rtl::TWriter& writer) const {
  const size_t positie = writer.Position();
  writer.WriteListBegin();
  for (const auto& [naam, geg] : paginas) {
    writer.WriteString(naam);
    writer.WriteInteger(geg.offset);
    writer.WriteInteger(geg.size);
  }
  writer.WriteListEnd();
  return positie;
}

// ---------------------------------------------------------------------------------------------
// TLayoutSet

std::string TLayoutSet::VersieTekens() {
  const std::string& v = TRapport::Versie();
  const size_t punt = v.find('.');
  // Starts one character before the point, so "2.16.3" would give "2.16". The version text needs a
  // point with a character before it; otherwise substr raises std::out_of_range.
  return v.substr(punt - 1, 4);
}

uint32_t TLayoutSet::VersieCode() {
  const std::string t = VersieTekens();
  uint32_t code = 0;
  // Runs from the last character to the first, so that the first is shifted the least: "2.16"
  // gives 0x36312E32.
  for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<unsigned char>(t[i]);
  return code;
}

TLayoutSet::TLayoutSet(TRapport& rapport, int plannenOpslag, bool uitBestand)
    : uit_bestand(uitBestand), rapport_(rapport) {
  rapport_.ZetVersieTekens(VersieTekens());
  // The page list must hold a page before the dialog and BewaarElkePagina run, as both work on the
  // current page. For a set from a file this page is a placeholder that Laad takes away when it
  // gets entry 0 and first plan 0.
  auto pagina = std::make_unique<THuidigeStreams>();
  pagina->eerste_plan = 0;
  huidig_ = pagina.get();
  paginas_.push_back({"Pagina 1", std::move(pagina)});
  huidig_->elke = NieuweElkePagina(VersieTekens());
  if (!uitBestand) {
    rapport_.HerstelMarges();
    if (plannenOpslag > 1) plannen = 2;
    kantlijnen = koptekst = voettekst = true;
    // The every-page objects made here are what the surface shows of the new page.
    rapport_.ZetGetoond(huidig_);
    // All three flags are on at this point, and false makes Eigenschappen treat them as just
    // switched on, so each one the dialog leaves on gets its objects.
    Eigenschappen(false);
    huidig_->plannen = plannen;
    BewaarElkePagina();
  }
  huidig_->eerste_plan = 0;
  huidig_->laatste_plan = plannen - 1;
}

TLayoutSet::~TLayoutSet() {
  // The every-page objects on the surface go with the set; the page objects are the
  // surface's own.
  rapport_.VrijKantlijnen();
  for (int soort = 0; soort <= 2; ++soort) rapport_.VrijContainers(soort);
  rapport_.LeegOverzicht();
}

TElkePaginaStream* TLayoutSet::NieuweElkePagina(std::string versie) {
  auto stream = std::make_unique<TElkePaginaStream>();
  stream->versie = std::move(versie);
  // The list holds pointers to the streams, so the plain pointers kept by the pages stay valid
  // when the list grows.
  elke_paginas_.push_back(std::move(stream));
  return elke_paginas_.back().get();
}

// Compares addresses, so the answer stays right after pages are reordered or renamed. It is -1
// when there is no current page or it is not in the list.
int TLayoutSet::HuidigePagina() const {
  for (size_t i = 0; i < paginas_.size(); ++i)
    if (paginas_[i].pagina.get() == huidig_) return static_cast<int>(i);
  return -1;
}

void TLayoutSet::ZetHuidigePagina(int i) {
  if (i >= 0 && i < AantalPaginas()) huidig_ = paginas_[static_cast<size_t>(i)].pagina.get();
}

// An entry whose pages have one plan each may be loaded again, which appends its pages once more
// for a further plan; with several plans per page one load covers them all.
bool TLayoutSet::MagLaden(int entry) const {
  return std::none_of(paginas_.begin(), paginas_.end(), [&](const TPaginaRegel& p) {
    return p.pagina->entry == entry && p.pagina->plannen > 1;
  });
}

// Gives the entry's pages their plan range and chart number: 3 plans from plan 2 give 2 to 4. The
// chart number is field 4 of the entry's line, or -1 when the line or a valid number is absent.
void TLayoutSet::ZetPlanBereik(int entry, int p, int eerstePlan) {
  int grafiek = -1;
  const auto& entries = rapport_.LayoutEntries();
  if (entry >= 0 && entry < static_cast<int>(entries.size())) {
    if (!rtl::TryStrToInt(TabVeld(entries[static_cast<size_t>(entry)], 4), grafiek)) grafiek = -1;
  }
  for (TPaginaRegel& regel : paginas_) {
    THuidigeStreams& pagina = *regel.pagina;
    // A first plan of -1 marks a page that has just been loaded. Pages from an earlier load of the
    // same entry keep the range they got then.
    if (pagina.entry != entry || pagina.eerste_plan != -1) continue;
    pagina.plannen = p;
    pagina.eerste_plan = eerstePlan;
    pagina.laatste_plan = eerstePlan + p - 1;
    pagina.grafiek = grafiek;
  }
}

void TLayoutSet::KoppelElkePagina() {
  if (!huidig_) return;
  // Pages that already have a stream keep it, so those of an earlier file stay tied to their own
  // margin lines and containers.
  for (TPaginaRegel& regel : paginas_)
    if (!regel.pagina->elke) regel.pagina->elke = huidig_->elke;
}

namespace {

[[noreturn]] void Ongeldig(const std::string& fout) {
  throw rtl::Exception("Ongeldig LYS-bestand: " + fout);
}

bool IsVersie(const std::string& tekens) {
  double v;
  return tekens.size() == 4 && rtl::TryStrToFloat(tekens, v);
}

}  // namespace

void TLayoutSet::Laad(const std::string& bytes, int entry, int eerstePlan) {
  uit_bestand = true;
  if (!MagLaden(entry)) return;

  // Everything is read and checked first; the page list changes only when the whole file is
  // sound.
  struct Kop {
    std::string magic;
    bool gereserveerd = false;
    int plannen = 0;
    std::string titel;
    int huidig = 0;
  } kop;
  std::string versie;
  uint32_t indexOffset = 0;
  TLayOutSetIndex index;
  std::string elke;
  try {
    if (bytes.size() < 8) {
      Ongeldig("het bestand is te kort (" + std::to_string(bytes.size()) + " bytes)");
    }
    rtl::TReader reader(bytes);
    indexOffset = reader.ReadRawUInt32();
    versie = reader.Read(4);
    if (!IsVersie(versie)) Ongeldig("versie \"" + versie + "\" is geen getal");
    if (indexOffset < 8 || indexOffset >= bytes.size()) {
      Ongeldig("de index op positie " + std::to_string(indexOffset) +
               " ligt niet binnen het bestand van " + std::to_string(bytes.size()) + " bytes");
    }
    // The index is read before the header because the current page number is checked against its
    // page count. The index offset also serves as the limit, so every page has to end before the
    // index starts.
    index.Lees(reader, indexOffset, indexOffset);
    if (index.paginas.empty()) Ongeldig("het bestand heeft geen pagina's");

    reader.Seek(8);
    kop.magic = reader.ReadString();
    kop.gereserveerd = reader.ReadBoolean();
    kop.plannen = reader.ReadInteger();
    if (kop.plannen < 1 || kop.plannen > kMaxPlannen) {
      Ongeldig("aantal plannen per pagina " + std::to_string(kop.plannen) +
               " ligt niet tussen 1 en " + std::to_string(kMaxPlannen));
    }
    kop.titel = reader.ReadString();
    kop.huidig = reader.ReadInteger();
    if (kop.huidig < 0 || kop.huidig >= static_cast<int>(index.paginas.size())) {
      Ongeldig("huidige pagina " + std::to_string(kop.huidig) + " bestaat niet in het bestand");
    }
    const uint32_t grootte = reader.ReadRawUInt32();
    // The position is compared first; past the index the subtraction would wrap to a large number
    // and let any size through.
    if (reader.Position() > indexOffset || grootte > indexOffset - reader.Position()) {
      Ongeldig("de elke-pagina-stroom van " + std::to_string(grootte) +
               " bytes loopt voorbij de index");
    }
    elke = reader.Read(grootte);
    for (const auto& [naam, geg] : index.paginas) {
      // A page without bytes is valid: one that was never serialised is saved with size 0 and has
      // no version characters to check.
      if (geg.size == 0) continue;
      const std::string paginaVersie =
          bytes.substr(static_cast<size_t>(geg.offset), std::min<size_t>(4, geg.size));
      if (!IsVersie(paginaVersie)) {
        Ongeldig("pagina \"" + naam + "\" begint niet met een versie");
      }
    }
  } catch (const rtl::EReadError& e) {
    // Errors from the typed reader and from the index get the same prefix here. Those raised
    // through Ongeldig are not EReadError and pass by, so the prefix appears once.
    Ongeldig(e.Message());
  }

  if (entry == 0 && eerstePlan == 0 && !paginas_.empty()) {
    // The placeholder page of a new set and its every-page stream make room for the file.
    if (huidig_ == paginas_.back().pagina.get()) huidig_ = nullptr;
    paginas_.pop_back();
    if (!elke_paginas_.empty()) elke_paginas_.pop_back();
  }
  // The file numbers its pages from 0, so its current page is counted from the pages already
  // present: with 2 pages loaded and current page 1 in the file, list place 3 becomes current.
  const size_t n = paginas_.size();
  for (const auto& [naam, geg] : index.paginas) {
    auto pagina = std::make_unique<THuidigeStreams>();
    pagina->entry = entry;
    pagina->eigen = bytes.substr(static_cast<size_t>(geg.offset), static_cast<size_t>(geg.size));
    paginas_.push_back({naam, std::move(pagina)});
  }
  index_offset = indexOffset;
  magic = kop.magic;
  gereserveerd = kop.gereserveerd;
  // The set keeps the largest number of plans of the files loaded, while each page gets the number
  // of its own file through ZetPlanBereik.
  plannen = std::max(plannen, kop.plannen);
  ZetPlanBereik(entry, kop.plannen, eerstePlan);
  titel = kop.titel;
  huidig_ = paginas_[n + static_cast<size_t>(kop.huidig)].pagina.get();
  TElkePaginaStream* stream = NieuweElkePagina(versie);
  stream->bytes = std::move(elke);
  // Only the file's current page gets the stream directly; KoppelElkePagina then gives it to the
  // other new pages, which have none yet.
  huidig_->elke = stream;
  KoppelElkePagina();
  rapport_.ZetVersieTekens(versie);
}

std::string TLayoutSet::Bewaar() {
  // The reader refuses such a header, so the file could never be opened again.
  if (plannen < 1 || plannen > kMaxPlannen) {
    throw rtl::Exception("De layoutset kan niet bewaard worden: het aantal plannen per pagina (" +
                         std::to_string(plannen) + ") moet tussen 1 en " +
                         std::to_string(kMaxPlannen) + " liggen");
  }
  rtl::TWriter writer;
  // Holds the place of the index offset, which is known only after the pages are written; the
  // patch near the end replaces this value.
  writer.WriteRawUInt32(index_offset);
  writer.Write(VersieTekens());
  writer.WriteString(magic);
  writer.WriteBoolean(gereserveerd);
  writer.WriteInteger(plannen);
  writer.WriteString(titel);
  writer.WriteInteger(HuidigePagina());
  const std::string leeg;
  // One every-page stream goes into the file, that of the current page, and on loading all pages
  // of the file share it. Without one, a size of 0 is written.
  const std::string& elke = huidig_ && huidig_->elke ? huidig_->elke->bytes : leeg;
  writer.WriteRawUInt32(static_cast<uint32_t>(elke.size()));
  writer.Write(elke);
  TLayOutSetIndex index;
  for (const TPaginaRegel& regel : paginas_) {
    TPagGeg geg;
    geg.offset = static_cast<int32_t>(writer.Position());
    geg.size = static_cast<int32_t>(regel.pagina->eigen.size());
    index.paginas.emplace_back(regel.naam, geg);
    writer.Write(regel.pagina->eigen);
  }
  index_offset = static_cast<uint32_t>(index.Schrijf(writer));
  writer.PatchRawUInt32(0, index_offset);
  return writer.TakeBytes();
}

void TLayoutSet::BewaarElkePagina() {
  rapport_.ZetVersieTekens(VersieTekens());
  if (!huidig_) return;
  if (!huidig_->elke) huidig_->elke = NieuweElkePagina(VersieTekens());
  rtl::TWriter writer;
  writer.WriteListBegin();
  for (const auto& object : rapport_.Objecten())
    if (object->IsElkePagina()) object->WriteToStream(writer);
  writer.WriteListEnd();
  // The stream is changed in place, so every page that shares it gets the new margin lines and
  // containers. Its version is kept beside the bytes, whereas a page stream starts with it.
  huidig_->elke->bytes = writer.TakeBytes();
  huidig_->elke->versie = VersieTekens();
}

void TLayoutSet::BewaarPaginaObjecten() {
  rapport_.ZetVersieTekens(VersieTekens());
  if (!huidig_) return;
  rtl::TWriter writer;
  writer.Write(VersieTekens());
  writer.WriteListBegin();
  for (const auto& object : rapport_.Objecten())
    if (!object->IsElkePagina()) object->WriteToStream(writer);
  writer.WriteListEnd();
  huidig_->eigen = writer.TakeBytes();
}

// The every-page stream is noted before anything moves. It belongs to the set and not to a page,
// so it outlives a current page that the dialog removes.
bool TLayoutSet::Navigeer(int code) {
  TElkePaginaStream* elke = huidig_ ? huidig_->elke : nullptr;
  const int i = HuidigePagina();
  const int n = AantalPaginas();
  bool verder = false;
  switch (code) {
    case 0: {
      std::vector<TPaginaRegel> lijst = std::move(paginas_);
      paginas_.clear();
      int gekozen = i;
      bool veranderd = false;
      rapport_.UI().PaginasDialoog(lijst, gekozen, plannen, veranderd);
      // The page this points to may have been dropped by the dialog; the choice below goes by
      // number alone.
      huidig_ = nullptr;
      for (TPaginaRegel& regel : lijst)
        if (regel.pagina) paginas_.push_back(std::move(regel));
      gewijzigd = veranderd;
      // The list never stays empty: when all pages are gone a new one takes their place, with at
      // least one plan, counted from 0.
      if (paginas_.empty()) {
        auto pagina = std::make_unique<THuidigeStreams>();
        pagina->plannen = std::max(plannen, 1);
        pagina->eerste_plan = 0;
        pagina->laatste_plan = pagina->plannen - 1;
        paginas_.push_back({"Pagina 1", std::move(pagina)});
      }
      // The dialog names the page to show, also when it was cancelled after removing the
      // current page; the old current page may be freed, so it is never looked for.
      if (gekozen >= 0 && gekozen < AantalPaginas()) {
        huidig_ = paginas_[static_cast<size_t>(gekozen)].pagina.get();
      } else {
        huidig_ = paginas_.front().pagina.get();
      }
      verder = true;
      break;
    }
    case 1:
      if (i != 0) {
        ZetHuidigePagina(0);
        verder = true;
      }
      break;
    case 2:
      if (i > 0) {
        ZetHuidigePagina(i - 1);
        verder = true;
      }
      break;
    case 3:
      if (i < n - 1) {
        ZetHuidigePagina(i + 1);
        verder = true;
      }
      break;
    case 4:
      if (i != n - 1) {
        ZetHuidigePagina(n - 1);
        verder = true;
      }
      break;
    default:
      break;
  }
  // The page arrived at takes over the stream of the page left, even if it had its own, so margin
  // lines, header and footer stay the same while paging.
  if (huidig_ && elke) huidig_->elke = elke;
  KoppelElkePagina();
  return verder;
}

bool TLayoutSet::Eigenschappen(bool vanDialoog) {
  // These hold the state to compare with after the dialog. For a new set they are the opposite of
  // the flags: margin lines on gives false here, so leaving them on counts as a change and makes
  // them, while switching them off matches and makes nothing.
  const bool k = vanDialoog ? kantlijnen : !kantlijnen;
  const bool kop = vanDialoog ? koptekst : !koptekst;
  const bool voet = vanDialoog ? voettekst : !voettekst;
  TElkePaginaStream* elke = huidig_ ? huidig_->elke : nullptr;
  const bool geschreven = rapport_.UI().EigenschappenDialoog(*this);
  // The stream goes back to whichever page is current after the dialog, and then to pages that
  // have none.
  if (huidig_) huidig_->elke = elke;
  KoppelElkePagina();
  rapport_.UI().ZetMargesMenu(kantlijnen);
  if (kantlijnen != k) {
    if (kantlijnen) {
      MaakKantlijnen();
    } else {
      // Without margin lines the margins are the whole page again, as in a new set.
      rapport_.HerstelMarges();
      VerwijderKantlijnen();
    }
  }
  if (koptekst != kop) {
    if (koptekst) {
      MaakContainer(0);
    } else {
      VerwijderContainers(0);
    }
  }
  if (voettekst != voet) {
    if (voettekst) {
      MaakContainer(1);
    } else {
      VerwijderContainers(1);
    }
  }
  return geschreven;
}

void TLayoutSet::MaakKantlijnen() {
  kantlijnen = true;
  for (int soort = 0; soort <= 3; ++soort)
    rapport_.VoegObjectToe(std::make_unique<TKantlijnObject>(&rapport_, soort));
}

// Kind 0 is the header, 104 high; other kinds, such as footer 1, get 35. Unlike MaakKantlijnen
// this leaves the flags alone, so the caller keeps koptekst and voettekst in step.
void TLayoutSet::MaakContainer(int soort) {
  auto container = std::make_unique<TContainerObject>(&rapport_);
  container->SetHeight(soort == 0 ? 104 : 35);
  container->ZetSoort(soort);
  rapport_.VoegObjectToe(std::move(container));
}

void TLayoutSet::VerwijderKantlijnen() {
  kantlijnen = false;
  rapport_.VrijKantlijnen();
}

// Leaves koptekst and voettekst as they are; Eigenschappen calls it when the flag is already off.
void TLayoutSet::VerwijderContainers(int soort) { rapport_.VrijContainers(soort); }

}  // namespace report
