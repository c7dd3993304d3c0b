// The question program from its pair of record files: the question-definition file (pages,
// questions, the program record, help) and the network file (blocks, allowed answers,
// defaults, tests).
#include <cstdlib>
#include <string>
#include <vector>

#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/format_settings.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_frm_file.h"
#include "input/engine/lx_frm_record.h"
#include "input/engine/lx_netwerk.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::NewComposite;
using zlk::TrimRightBlanks;

namespace input {

namespace {

// At most this many "B" tests are in force at once.
constexpr size_t kMaxBTesten = 9;

// Ends the load by throwing: nothing in this code catches it, so clean-up on the way out rests on
// the guard objects with destructors in the callers. The number is a record for the network file,
// but KoppelPaginas passes the page's place in the list.
[[noreturn]] void Fout(const std::string& soort, const std::string& bestand, int record,
                       const std::string& wat) {
  throw rtl::Exception("Fout in " + soort + " " + bestand + ", record " + std::to_string(record) +
                       ": " + wat);
}

// A record read whole; a short one ends the reading as the end of the file does.
bool LeesHeel(TFrmFile& file, std::string& record) {
  return file.LeesVolgend(record) == file.RecordSize();
}

// The first four bytes are compared with the whole mark, so a mark must be exactly four characters
// long; with any other length the test could not succeed.
bool BeginMet(const std::string& record, const char* mark) {
  return record.compare(0, 4, mark) == 0;
}

}  // namespace

// ============================================================================ Help

void LeesHelp(TlxVimanoItemBase* item, TFrmFile& file, int32_t next_help_start) {
  // An item without help returns before anything is read, so the file stays at the start of the
  // next item's help.
  if (item == nullptr || item->HelpStart() <= 0) return;
  THelpList* help = item->NewHelpList();
  // The next start may be negative, for an item that has no help but still marks the place; its
  // absolute value bounds this item. A start of 12 and a next start of -15 give 15 - 12 = 3
  // records. A next start of 0 gives a negative count and so an empty list. The widening to 64
  // bits comes before abs because the lowest 32-bit value has no positive counterpart.
  const int64_t count =
      static_cast<int64_t>(std::abs(static_cast<int64_t>(next_help_start))) - item->HelpStart();
  std::string record;
  for (int64_t i = 0; i < count; ++i) {
    if (!LeesHeel(file, record)) break;
    const FrmHelpRecord r = LeesHelpRecord(record);
    if (r.IsMTekst) {
      // An "M:" record uses up one of the counted records but adds no help line; a second one
      // replaces the text of the first.
      item->SetMTekst(r.Tekst);
      continue;
    }
    auto line = NewComposite<THelp>(help);
    line->SetTypeHelp(r.Verplicht ? thVerplicht : thOpvraagbaar);
    line->SetTekst(r.Tekst);
    help->Add(std::move(line));
  }
}

// Nothing here seeks: each item's help is read from where the previous one stopped, so the file
// must stand at the first item's help on entry. The last item serves as the bound of the one
// before it.
void LeesAlleHelp(const TlxVimanoItemList* list, TFrmFile& file) {
  for (int i = 1; i < list->Count(); ++i) {
    TlxVimanoItemBase* next = ItemNr(list, i + 1);
    LeesHelp(ItemNr(list, i), file, next != nullptr ? next->HelpStart() : 0);
  }
}

// ============================================================================ Pages

void TPagina::InitFromRecord(std::string_view record) {
  TlxVimanoItem::InitFromRecord(record);
  // For a page, the number field of the record is the number of its first question, which
  // KoppelPaginas turns into a range.
  eerste_vraag_ = LeesItemRecord(record).Nummer;
}

// The "*EOP" record is itself added and counted as a page. KoppelPaginas depends on that: the end
// mark's first question number closes the range of the last real page, and the page count is the
// offset of the question numbers.
int TPaginaList::ReadPaginas(TFrmFile& file) {
  int count = 0;
  std::string record;
  while (LeesHeel(file, record)) {
    auto page = NewComposite<TPagina>(this);
    page->InitFromRecord(record);
    Add(std::move(page));
    ++count;
    if (BeginMet(record, "*EOP")) break;
  }
  return count;
}

// ============================================================================ Questions

int TVraagList::ReadVragen(TFrmFile& file) {
  // From here until the network has been read, LeesSpecTekst takes command texts from this file.
  // The pointer does not own the file, so it has to be cleared before the file is closed.
  vraag_bestand_ = &file;
  int count = 0;
  std::string record;
  while (LeesHeel(file, record)) {
    // The type code is the last byte of the 71-byte item record. An unknown code still gives a
    // plain question, so the result can be used without a check.
    std::unique_ptr<TVraag> q = CreateVraagOfType(record[70], this, this);
    q->InitFromRecord(record);
    Add(q.release());
    ++count;
    if (BeginMet(record, "*EOV")) {
      // The end mark carries the record number after which the range records of "B" tests start;
      // ReadNetwerk raises it by one before each of those reads.
      bereik_record_ = LeesItemRecord(record).Nummer;
      break;
    }
  }
  return count;
}

void TVraagList::ReadNetwerk(TNetwerk& netwerk) {
  // Answers made from now on take their command texts from the definition itself.
  struct Los {
    TVraagList* list;
    // Runs on a throw as well, so a failed load leaves no pointer to the question file in the
    // list.
    ~Los() { list->vraag_bestand_ = nullptr; }
  } los{this};

  const std::string& naam = netwerk.Bestand().BestandsNaam();
  auto fout = [&](int record, const std::string& wat) {
    Fout("netwerkbestand", naam, record, wat);
  };
  auto vraag = [&](int record, int nr) {
    // Pages and questions share one numbering with the pages first, so a number up to the page
    // count cannot be a question. With 3 pages the first question is number 4.
    TVraag* q = nr > PaginaCount() ? VraagByNr(nr) : nullptr;
    if (q == nullptr) fout(record, "vraag " + std::to_string(nr) + " bestaat niet");
    return q;
  };

  // A "B" test with the last record number at which it still holds: one with einde 20 applies to a
  // block that opens at record 20 and is dropped when one opens at 21. Expiry is looked at when a
  // block opens, not at each record.
  struct Lopend {
    TTest* test;
    int32_t einde;
  };
  std::vector<Lopend> lopend;
  TVraag* q = nullptr;
  TAntwBlok* blok = nullptr;
  TTest* test = nullptr;
  bool nieuw_blok = true;

  for (int r = 1; netwerk.LeesKnoop(r) == kNetwerkRecordSize; ++r) {
    const char soort = netwerk.Karakter();
    if (soort == 'N') break;

    // The first record of a block names its question, whether it is a test or a block record. The
    // flag is set again by a block record whose EindeBlok() is negative, so test records do not
    // close a block.
    if (nieuw_blok) {
      nieuw_blok = false;
      q = vraag(r, netwerk.VraagNummer());
      blok = q->NewAntwBlok(q->LAntwBlok());
      while (!lopend.empty() && lopend.back().einde < r) lopend.pop_back();
      // A new block starts with a reference of its own to each test still in force; the tests
      // themselves stay with the questions they test.
      for (const Lopend& l : lopend)
        TTestVerw::Make(nullptr, l.test).release()->AddTo(blok->LTestVerw(), -1);
    }

    // The test is stored with the question it tests, while the block being read gets a reference
    // to it. That is how one test can serve several blocks.
    if (soort == 'B' || soort == 'T') {
      TVraag* getest = vraag(r, netwerk.Getal());
      test = getest->NewTest(getest->LTest());
      TTestVerw::Make(nullptr, test).release()->AddTo(blok->LTestVerw(), -1);
    }
    // "#" and "*" records add further answers to the latest test; one that comes before the first
    // test has nothing to add to and is passed over.
    if (soort == 'B' || soort == 'T' || soort == '#' || soort == '*') {
      if (test != nullptr) test->AddAntwoorden(netwerk.VanTekst(), netwerk.TotTekst());
      if (soort == 'B') {
        // The check precedes the push: with eight in force the ninth is accepted, with nine the
        // next one ends the load.
        if (lopend.size() >= kMaxBTesten) fout(r, "meer dan 9 B-testen tegelijk");
        ++bereik_record_;
        bool gelezen = false;
        const int32_t einde = netwerk.Verwijzing(bereik_record_, &gelezen);
        if (!gelezen) fout(r, "bereikrecord " + std::to_string(bereik_record_) + " ontbreekt");
        lopend.push_back({test, einde});
      }
      continue;
    }

    // A block record.
    if (netwerk.EindeBlok() < 0) nieuw_blok = true;
    const auto type = static_cast<eTypeBlok>(netwerk.Soort());
    // For a reference question the whole name text describes the default, since CreateAntw splits
    // it into page, code and value itself. Column 2 asks for a default rather than a minimum or
    // maximum.
    if (dynamic_cast<TVraagVerwijs*>(q) != nullptr) {
      blok->SetTypeBlok(type);
      if (type != tbOnbekend && blok->Standaard() == nullptr) {
        blok->AdoptStandaard(q->CreateAntw(blok, netwerk.Namen(), 2));
      }
    } else {
      blok->AddAntwoorden(netwerk.VanTekst(), netwerk.TotTekst());
      // The first block record with a known kind settles the block's kind and default; later
      // records of the block just add allowed answers.
      if (blok->TypeBlok() == tbOnbekend) {
        blok->SetTypeBlok(type);
        if (type != tbOnbekend && blok->Standaard() == nullptr) {
          blok->AdoptStandaard(q->CreateAntw(blok, netwerk.DerdeTekst(), 2));
        }
      }
    }
  }
}

// ============================================================================ TProgramma

void TProgramma::KoppelPaginas(const AltCallback& alt_callback, const std::string& bestand) {
  const int p = l_pagina_->Count();
  for (int i = 1; i <= p; ++i) {
    TPagina* page = l_pagina_->Pagina(i);
    page->SetOID(i);
    l_pagina_->IndexItem(page);
    const int32_t eerste = page->EersteVraag();
    // A page runs up to the question before the next page's first one. With 3 pages, first
    // questions 4 and 8 give page 1 the numbers 4 to 7, which are positions 1 to 4 in the question
    // list. The last page, the end mark, gets the single question its own number names.
    const int32_t laatste = i < p ? l_pagina_->Pagina(i + 1)->EersteVraag() - 1 : eerste;
    TVraagList* eigen = page->LVraag();
    for (int64_t nr = eerste; nr <= laatste; ++nr) {
      const int64_t positie = nr - p;
      TVraag* q = positie >= 1 && positie <= vraag_list_->Count()
                      ? vraag_list_->Vraag(static_cast<int>(positie))
                      : nullptr;
      if (q == nullptr) {
        Fout("vragenbestand", bestand, i, "vraag " + std::to_string(nr) + " bestaat niet");
      }
      q->SetOID(static_cast<int32_t>(positie));
      q->AddTo(eigen, -1);
      eigen->IndexItem(q);
    }
    if (alt_callback && rtl::casefold::Equal(TrimRightBlanks(page->Naam()), "ALT")) {
      for (int k = 1; k <= eigen->Count(); ++k) {
        TVraag* q = eigen->Vraag(k);
        if (q->Naam().find('.') == std::string::npos) alt_callback(q->Tekst());
      }
    }
  }
}

// Takes r as the number of records read so far and returns the number read after the program
// record and its help. With r = 40 and the first page's help at 45, record 41 is the program
// record, 42 to 44 are its help and 44 is returned. If the help starts at 42 there is no program
// help and 41 is returned; at 41 or lower there is no program record and r comes back unchanged.
int TProgramma::LeesProgrammaRecord(TFrmFile& file, int r) {
  TPagina* first = l_pagina_->Pagina(1);
  if (first == nullptr) return r;
  const int64_t h = std::abs(static_cast<int64_t>(first->HelpStart()));
  if (r + 1 >= h) return r;
  std::string record;
  if (!LeesHeel(file, record)) return r;
  SetNaam(ProgrammaNaam(record));
  if (h - 1 > r + 1) {
    SetHelpStart(r + 2);
    LeesHelp(this, file, static_cast<int32_t>(h));
  }
  return static_cast<int>(h - 1);
}

int TProgramma::LeesTekstProgramma(const std::string& vraag_bestand,
                                   const std::string& netwerk_bestand,
                                   const AltCallback& alt_callback) {
  rtl::TFormatSettings& fs = rtl::FormatSettings();
  // The separators are shared by the whole program, so they are saved here before being changed
  // and put back by the destructor, also when reading throws.
  struct Scheiding {
    rtl::TFormatSettings& fs;
    char decimaal = fs.DecimalSeparator;
    char duizend = fs.ThousandSeparator;
    ~Scheiding() {
      fs.DecimalSeparator = decimaal;
      fs.ThousandSeparator = duizend;
    }
  } scheiding{fs};
  fs.ThousandSeparator = ',';
  fs.DecimalSeparator = '.';

  TFrmFile file(vraag_bestand, kFrmRecordSize);
  TNetwerk netwerk(netwerk_bestand);
  // The question list must not keep the file once it is closed, whatever happens before the
  // network is read.
  struct Los {
    // Declared after the file, so it is destroyed first and the list lets go of the file while
    // that still exists.
    TVraagList* list;
    ~Los() { list->SetVraagBestand(nullptr); }
  } los{vraag_list_.get()};

  // The order follows the layout of the file, as pages, questions, program record and help are
  // read one after another without seeking. The network comes last because its blocks and tests
  // refer to questions by number and its commands take their text from the question file.
  int r = l_pagina_->ReadPaginas(file);
  r += vraag_list_->ReadVragen(file);
  KoppelPaginas(alt_callback, vraag_bestand);
  r = LeesProgrammaRecord(file, r);
  LeesAlleHelp(l_pagina_.get(), file);
  LeesAlleHelp(vraag_list_.get(), file);
  vraag_list_->ReadNetwerk(netwerk);
  return r;
}

}  // namespace input
