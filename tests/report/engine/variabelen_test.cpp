#include "report/engine/variabelen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "kleine_dsd.h"
#include "lys_fixture.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/kaders.h"
#include "report/engine/layoutset.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"
#include "report/engine/uitvoerset_lezer.h"

namespace report {
namespace {

using reporttest::Bytes;
using reporttest::Regel;

// A variable record: code 3, base record, the 13 settings, bound flag and key.
Bytes VarRecord(const std::string& sleutel, int naamBreedte = 200, const std::string& eenheid = "",
                int top = 0, int breedte = 500) {
  Bytes b;
  b.Int(3).Basis(top, 0, breedte, 16);
  b.Int(0).Int(naamBreedte).Int(naamBreedte).Int(50).Int(1).Int(1).Int(0);
  b.Bool(true).Bool(true).Bool(false).Int(2).Str(eenheid).Bool(false);
  b.Bool(!sleutel.empty());
  if (!sleutel.empty()) b.Str(sleutel);
  return b;
}

class VariabelenTest : public reporttest::RapportTest {
 protected:
  VariabelenTest() {
    TPaletNode boom;
    LeesDSDBestand(Bestand("t.dsd", kDsd), rapport_.Opslag(), boom);
    for (int p = 0; p < 3; ++p) {
      LeesUitvoerSet(Bestand("s" + std::to_string(p) + ".qdm", Set(p)), rapport_.Opslag());
    }
    EXPECT_TRUE(Meldingen().empty());
    Pagina(1, 0);
  }

  // A layout set whose page shows `plannen` plans from `eerste` on.
  void Pagina(int plannen, int eerste) {
    rapport_.LeegPagina();
    if (!rapport_.HeeftLayoutSet()) {
      rapport_.ZetLayoutSet(std::make_unique<TLayoutSet>(rapport_, 1, true));
    }
    THuidigeStreams* p = rapport_.LayoutSet()->Huidig();
    p->plannen = plannen;
    p->eerste_plan = eerste;
    rapport_.LayoutSet()->plannen = plannen;
    rapport_.Opslag().ZetEerstePlan(eerste);
  }

  template <class T>
  T* Op() {
    return static_cast<T*>(rapport_.VoegObjectToe(std::make_unique<T>(&rapport_)));
  }
  TOpslagElement* E(const std::string& sleutel) {
    return dynamic_cast<TOpslagElement*>(rapport_.Opslag().Zoek(sleutel));
  }
  TTabelOpslagList* T(const std::string& sleutel) {
    return dynamic_cast<TTabelOpslagList*>(rapport_.Opslag().Zoek(sleutel));
  }
  std::vector<std::string> Waarden(TVarObject& v) {
    std::vector<std::string> w;
    for (int i = 0; i < v.Velden().Aantal(); ++i) w.push_back(v.Velden().Veld(i).Caption());
    return w;
  }
  // Reads one record at the surface; null when its reader dropped it.
  std::unique_ptr<TRapportObject> Lees(const std::string& record) {
    rtl::TReader reader(record);
    const int code = reader.ReadInteger();
    auto o = LeesObjectRecord(code, &rapport_, reader);
    EXPECT_TRUE(reader.AtEnd());
    return o;
  }
  static std::string Schrijf(const TRapportObject& o) {
    rtl::TWriter w;
    o.WriteToStream(w);
    return w.TakeBytes();
  }
};

TEST_F(VariabelenTest, ValueFieldsPerPlanOfThePage) {
  struct Case {
    std::string sleutel;
    int plannen, eerste;
    bool nullen;
    std::vector<std::string> waarden;
  };
  const Case cases[] = {
      {"VERSIE", 3, 0, false, {"v1.0-0"}},
      {"VERSIE", 2, 1, false, {"v1.0-1"}},
      {"SALDO", 3, 0, false, {"246.35", "316.97", ""}},
      {"SALDO", 3, 0, true, {"246.35", "316.97", "0.00"}},
      {"SALDO", 2, 1, false, {"316.97", ""}},
      {"HALF", 3, 0, false, {"", "0.5", ""}},
      {"HALF", 3, 0, true, {"0.0", "0.5", "0.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sleutel + " " + std::to_string(c.plannen));
    Pagina(c.plannen, c.eerste);
    auto* v = Op<TVarObject>();
    v->SetToonNullenVlag(c.nullen);
    v->KoppelElement(E(c.sleutel));
    EXPECT_EQ(Waarden(*v), c.waarden);
  }
}

TEST_F(VariabelenTest, LineLayoutAndUnit) {
  Pagina(2, 0);
  auto* v = Op<TVarObject>();
  v->SetWidth(500);
  v->KoppelElement(E("HALF"));
  EXPECT_EQ(v->NaamLabel().Caption(), "Half");
  EXPECT_EQ(v->EenheidLabel().Caption(), "(kg)");
  // Unit before: name 0-200, unit 200-250, values of (500 - 250) / 2 each.
  EXPECT_EQ(v->EenheidLabel().Left(), 200);
  EXPECT_EQ(v->Velden().Veld(0).Left(), 250);
  EXPECT_EQ(v->Velden().Veld(1).Left(), 375);
  EXPECT_EQ(v->Velden().Breedte(), 125);
  v->SetEenheidVoor(false);
  EXPECT_EQ(v->Velden().Veld(0).Left(), 200);
  EXPECT_EQ(v->EenheidLabel().Left(), 450);
  v->SetHaakjes(false);
  EXPECT_EQ(v->EenheidLabel().Caption(), "kg");
  v->SetEenheid("");
  v->SetHaakjes(true);
  EXPECT_EQ(v->EenheidLabel().Caption(), "");

  // The export: name, values, unit after; an indented name starts with a point.
  v->SetInspringen(1);
  v->ShowValues();
  std::vector<std::string> regels;
  EXPECT_EQ(v->ExportText(regels, 0), 0);
  EXPECT_EQ(regels[0], "\t. Half\t\t0.5\t(kg)");

  // Fewer plans: the fields that are left; never none.
  v->Velden().SetAantal(4);
  EXPECT_EQ(v->Velden().Aantal(), 4);
  EXPECT_EQ(v->Velden().Veld(3).Alignment(), taRightJustify);
  v->Velden().SetAantal(0);
  v->Changed();
  EXPECT_EQ(v->Velden().Aantal(), 0);
}

// A value too wide for its plan's field breaks into lines within the field, at the page's font,
// and the line grows by a row for each; the other fields keep their first line. The recording
// canvas measures a character of 10 points as 7 pixels. Three plans: fields of 83 pixels at 250,
// 333 and 416; a broken text keeps 3 pixels of its field free.
TEST_F(VariabelenTest, ValueTooWideForItsFieldBreaksIntoLinesAtThePageFont) {
  Pagina(3, 0);
  auto* v = Op<TVarObject>();
  v->SetWidth(500);
  v->KoppelElement(E("HALF"));
  ASSERT_EQ(v->Velden().Breedte(), 83);
  struct Regel {
    std::string tekst;
    int x, y;
  };
  const struct {
    std::string waarde;
    TAlignment uitlijning;
    std::vector<Regel> regels;
  } gevallen[] = {
      {"kort", taLeftJustify, {{"kort", 250, 0}}},
      {std::string(11, 'a') + "bb",
       taLeftJustify,
       {{std::string(11, 'a'), 250, 0}, {"bb", 250, 16}}},
      {"Noord- en West-Nederland",
       taLeftJustify,
       {{"Noord- en", 250, 0}, {"West-", 250, 16}, {"Nederland", 250, 32}}},
      {"nuka_voerschema", taLeftJustify, {{"nuka_", 250, 0}, {"voerschema", 250, 16}}},
      // A dash between blanks stays at the end of its line.
      {"DZM 2010.02 - 17 juni",
       taRightJustify,
       {{"DZM", 333 - 3 - 21, 0}, {"2010.02 -", 333 - 3 - 63, 16}, {"17 juni", 333 - 3 - 49, 32}}},
      // A number is not broken: two lines would read as two numbers.
      {"12345678901234", taRightJustify, {{"12345678901234", 333 - 3 - 98, 0}}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.waarde);
    v->Velden().SetAlignment(g.uitlijning);
    v->Velden().Veld(0).SetCaption(g.waarde);
    v->Velden().Veld(1).SetCaption("0.50");
    v->Velden().Veld(2).SetCaption("");
    v->NaamLabel().SetCaption("Half");
    v->Changed();
    const int hoogte = 16 * static_cast<int>(g.regels.size());
    EXPECT_EQ(v->Height(), hoogte);
    canvas_.Clear();
    v->Print(0, 0);
    std::vector<TCanvasOp> waarden, overige;
    for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kText)) {
      EXPECT_EQ(op.font.size, 10) << op.text;
      (op.rect.left == 250 ? waarden : overige).push_back(op);
    }
    ASSERT_EQ(waarden.size(), g.regels.size());
    for (size_t i = 0; i < waarden.size(); ++i) {
      EXPECT_EQ(waarden[i].text, g.regels[i].tekst);
      EXPECT_EQ(waarden[i].from, (TPoint{g.regels[i].x, g.regels[i].y}));
      const int onder = i + 1 < waarden.size() ? g.regels[i].y + 16 : hoogte;
      EXPECT_EQ(waarden[i].rect, (TRect{250, g.regels[i].y, 333, onder}));
    }
    // Name, unit and the next plan's value on the first line, the fields filled to the bottom.
    ASSERT_EQ(overige.size(), 3u);
    for (const TCanvasOp& op : overige) EXPECT_EQ(op.from.y, 0) << op.text;
    EXPECT_EQ(overige[2].text, "0.50");
    EXPECT_EQ(overige[2].rect, (TRect{333, 0, 416, hoogte}));
    for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kFill)) EXPECT_EQ(op.rect.bottom, hoogte);
  }
}

// In a loose-variables table a row that breaks pushes the rows below it down, and the text export
// keeps the whole value in its cell, with the next row as many lines lower.
TEST_F(VariabelenTest, TableRowThatBreaksPushesTheRowsBelowDown) {
  Pagina(3, 0);
  auto* tabel = Op<TLosVarTabel>();
  tabel->SetBounds(0, 0, 500, 16);
  auto* eerste = tabel->VoegToe(std::make_unique<TVarObject>(tabel), {0, 6000});
  auto* tweede = tabel->VoegToe(std::make_unique<TVarObject>(tabel), {0, 6000});
  eerste->KoppelElement(E("HALF"));
  tweede->KoppelElement(E("SALDO"));
  eerste->Velden().SetAlignment(taLeftJustify);
  eerste->Velden().Veld(0).SetCaption("Noord- en West-Nederland");
  tabel->Changed();
  EXPECT_EQ(eerste->Height(), 48);
  EXPECT_EQ(tweede->Top(), tabel->Titel().Height() + 48);
  EXPECT_EQ(tabel->Height(), tabel->Titel().Height() + 48 + 16);

  std::vector<std::string> regels;
  tabel->ExportText(regels, 0);
  const int titel = tabel->Titel().Height() / 16;
  ASSERT_GE(regels.size(), static_cast<size_t>(titel + 4));
  EXPECT_NE(regels[static_cast<size_t>(titel)].find("\tNoord- en West-Nederland\t"),
            std::string::npos)
      << regels[static_cast<size_t>(titel)];
  EXPECT_EQ(regels[static_cast<size_t>(titel + 1)], "");
  EXPECT_EQ(regels[static_cast<size_t>(titel + 2)], "");
  EXPECT_NE(regels[static_cast<size_t>(titel + 3)].find("Saldo"), std::string::npos)
      << regels[static_cast<size_t>(titel + 3)];
}

TEST_F(VariabelenTest, StoredRecordsReadAndWriteBack) {
  Pagina(2, 0);
  // A currency as stored unit yields to the definition's unit; decimals set in the display
  // settings survive (2 instead of the definition's 1).
  const Bytes record = VarRecord("HALF", 180, "eur");
  auto o = Lees(record.str());
  auto* v = dynamic_cast<TVarObject*>(o.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->EenheidLabel().Caption(), "(kg)");
  EXPECT_EQ(v->Decimalen(), 2);
  EXPECT_EQ(Waarden(*v), (std::vector<std::string>{"", "0.50"}));
  EXPECT_EQ(v->NaamLabel().Width(), 180);
  // Written back, the unit is the one now shown.
  EXPECT_EQ(Schrijf(*v), VarRecord("HALF", 180, "kg").str());
  EXPECT_EQ(rapport_.OverzichtNamen(), std::vector<std::string>{"HALF"});

  // An unbound object stays unbound.
  const Bytes los = VarRecord("");
  auto o2 = Lees(los.str());
  ASSERT_NE(o2, nullptr);
  EXPECT_EQ(Schrijf(*o2), los.str());

  // A key gone from the definition: a message and the object is dropped.
  EXPECT_EQ(Lees(VarRecord("WEG").str()), nullptr);
  EXPECT_EQ(Meldingen().back(), "Object WEG komt niet meer voor In DSD-Bestand");
  // The report lacks its values: incomplete, said once however often the page is read.
  EXPECT_EQ(Lees(VarRecord("WEG").str()), nullptr);
  EXPECT_EQ(rapport_.Onvolledig(),
            std::vector<std::string>{"variabele WEG staat niet in het data definitie bestand"});
  // A key damaged in the file: shown readable, and the report is incomplete without it.
  EXPECT_EQ(Lees(VarRecord(std::string("HA\x01LF", 5)).str()), nullptr);
  EXPECT_EQ(Meldingen().back(), "Object HA\\x01LF komt niet meer voor In DSD-Bestand");
  EXPECT_EQ(rapport_.Onvolledig().back(), "object met beschadigde naam HA\\x01LF is weggelaten");
  EXPECT_EQ(rapport_.Onvolledig().size(), 2u);
}

TEST_F(VariabelenTest, TableCellShowsEveryPlanFromItsOwnRows) {
  Pagina(1, 2);
  auto* c = Op<TTabVarObject>();
  c->KoppelCel("TABVAR", "TABVAR.KG", 1);
  EXPECT_EQ(Waarden(*c), std::vector<std::string>{"201.3"});
  EXPECT_EQ(c->NaamLabel().Caption(), "Fase21");
  EXPECT_EQ(c->EenheidLabel().Caption(), "(kg)");

  // A fixed-items table without column decimals or units takes the item's.
  Pagina(3, 0);
  auto* v = Op<TTabVarObject>();
  v->KoppelCel("TABVAST", "TABVAST.BEDRAG", 0);
  EXPECT_EQ(Waarden(*v), (std::vector<std::string>{"10.3", "11.0", "12.0"}));
  EXPECT_EQ(v->EenheidLabel().Caption(), "(kg)");
  // An item without decimals shows the number in its general form.
  auto* g = Op<TTabVarObject>();
  g->KoppelCel("TABVAST", "TABVAST.BEDRAG", 2);
  g->SetToonNullen(true);
  EXPECT_EQ(Waarden(*g), (std::vector<std::string>{"0", "1", "2"}));

  // Its record: 5, the variable record unbound, table key, column key, row.
  Bytes record;
  record.Int(5).Add(VarRecord("", 200, "", 0));
  record.Str("TABVAST").Str("TABVAST.BEDRAG").Int(0);
  auto o = Lees(record.str());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(Waarden(*dynamic_cast<TVarObject*>(o.get())),
            (std::vector<std::string>{"10.30", "11.00", "12.00"}));
  // A cell whose keys are gone stays, unbound, and keeps its keys; a row that is gone says so.
  Bytes weg;
  weg.Int(5).Add(VarRecord("")).Str("TABWEG").Str("TABWEG.X").Int(4);
  auto o2 = Lees(weg.str());
  ASSERT_NE(o2, nullptr);
  EXPECT_EQ(Schrijf(*o2), weg.str());
  Bytes rij;
  rij.Int(5).Add(VarRecord("")).Str("TABVAST").Str("TABVAST.BEDRAG").Int(3);
  auto o3 = Lees(rij.str());
  EXPECT_EQ(Meldingen().back(), "Tabelvariabele bestaat niet meer");
  EXPECT_EQ(Schrijf(*o3), rij.str());
}

// A loose-variables table record: code 7, base, title memo, title height, name width, rows.
Bytes LosTabel(const std::vector<Bytes>& rijen, int titelHoogte = 16) {
  Bytes b;
  b.Int(7).Basis(100, 8, 600, 48).Begin().Str("Titel").End();
  b.Bool(true).Bool(false).Str("Arial").Int(10).Bool(false).Bool(false).Bool(false).Bool(false);
  b.Int(titelHoogte).Int(250).Begin();
  for (const Bytes& r : rijen) b.Add(r);
  return b.End();
}

TEST_F(VariabelenTest, LooseTableKeepsStreamOrderAndFirstRowSettings) {
  Pagina(1, 0);
  const Bytes record =
      LosTabel({VarRecord("SALDO", 150), VarRecord("HALF", 300), VarRecord("WEG", 100)});
  auto o = Lees(record.str());
  auto* t = dynamic_cast<TLosVarTabel*>(o.get());
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->AantalRijen(), 2);
  EXPECT_EQ(t->RijNaam(0), "Saldo per kalf");
  EXPECT_EQ(t->RijNaam(1), "Half");
  EXPECT_EQ(t->Rij(1).NaamLabel().Width(), 150);
  EXPECT_EQ(t->Rij(0).Top(), 16);
  EXPECT_EQ(t->Rij(1).Top(), 32);
  EXPECT_EQ(t->Height(), 48);
  EXPECT_EQ(t->Rij(0).SelectieDoel(), t);
  EXPECT_TRUE(t->DragOver(2));
  EXPECT_FALSE(t->DragOver(3));
  EXPECT_EQ(Schrijf(*t), LosTabel({VarRecord("SALDO", 150, "euro/kalf", 16, 600),
                                   VarRecord("HALF", 150, "kg", 32, 600)})
                             .str());

  // Export: the title, then the rows on the lines after it.
  std::vector<std::string> regels;
  EXPECT_EQ(t->ExportText(regels, 0), 7);
  EXPECT_EQ(regels[7], "\tTitel");
  EXPECT_EQ(regels[8].substr(0, 15), "\tSaldo per kalf");
  EXPECT_EQ(regels[9].substr(0, 5), "\tHalf");

  // One plan: the outer frame only; two plans: no frame lines.
  canvas_.Clear();
  t->Print(8, 100);
  const auto lijnen = canvas_.Of(TCanvasOp::kLine);
  ASSERT_EQ(lijnen.size(), 4u);
  EXPECT_EQ(lijnen[0].from, (TPoint{7, 99}));
  EXPECT_EQ(lijnen[1].to, (TPoint{608, 148}));
  Pagina(2, 0);
  canvas_.Clear();
  t->Print(8, 100);
  EXPECT_TRUE(canvas_.Of(TCanvasOp::kLine).empty());
  EXPECT_EQ(rapport_.Kaders(), 0);

  // A row of another kind is a read error.
  EXPECT_THROW(Lees(LosTabel({reporttest::SysData(0, 0, 10, 1, "")}).str()), rtl::EReadError);
}

// A column table record: 10, table part, Top, Left, Width, keys, row pairs, settings.
Bytes KolomTabel(const std::string& kolom, const std::vector<std::pair<bool, int>>& rijen) {
  Bytes b;
  b.Int(10).Basis(200, 16, 500, 16 + 16 * static_cast<int>(rijen.size() > 0 ? 2 : 0));
  b.Begin().Str("Bedragen").End();
  b.Bool(true).Bool(false).Str("Arial").Int(10).Bool(false).Bool(false).Bool(false).Bool(false);
  b.Int(16).Int(250).Int(200).Int(16).Int(500).Str(kolom).Str("TABVAST");  // Top, Left, Width
  b.Int(static_cast<int>(rijen.size()) - 1);
  for (const auto& [zichtbaar, index] : rijen) b.Bool(zichtbaar).Int(index);
  if (!rijen.empty()) {
    b.Int(0).Int(220).Int(220).Int(50).Int(1).Int(1).Int(0);
    b.Bool(true).Bool(true).Bool(false).Int(1).Str("kg").Bool(false).Bool(true);
  }
  return b;
}

TEST_F(VariabelenTest, ColumnTableRowsAndChangedTables) {
  Pagina(1, 0);
  const Bytes record = KolomTabel("TABVAST.BEDRAG", {{true, 0}, {false, 1}, {true, 2}});
  auto o = Lees(record.str());
  auto* t = dynamic_cast<TTabelKolomTabel*>(o.get());
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->RijLijst().size(), 3u);
  EXPECT_EQ(t->RijLijst()[0].naam, "Voer kalveren");  // the dialog reads "#" as a blank
  EXPECT_EQ(t->RijLijst()[1].naam, "(Leeg 0)");
  EXPECT_EQ(t->RijLijst()[2].naam, "(Leeg 1)");
  ASSERT_EQ(t->AantalRijen(), 2);
  EXPECT_EQ(t->Rij(0).NaamLabel().Caption(), "Voer kalveren");
  EXPECT_EQ(t->Rij(1).NaamLabel().Width(), 220);
  EXPECT_EQ(t->RijLijst()[1].object->Parent(), nullptr);
  EXPECT_EQ(Waarden(t->Rij(0)), std::vector<std::string>{"10.3"});
  // The stored show-zero flag is the table's: every row takes it, not only the first.
  EXPECT_EQ(Waarden(t->Rij(1)), std::vector<std::string>{"0"});
  for (const TViewLijstElement& e : t->RijLijst()) EXPECT_TRUE(e.object->ToonNullen());
  EXPECT_EQ(t->Top(), 200);
  EXPECT_EQ(Schrijf(*t), record.str());
  EXPECT_EQ(rapport_.OverzichtNamen().back(), "TABVAST.BEDRAG");

  // Grown: the table now has a row more than was stored; it shows as a visible row.
  auto groei = Lees(KolomTabel("TABVAST.BEDRAG", {{true, 0}, {false, 1}}).str());
  ASSERT_NE(groei, nullptr);
  EXPECT_EQ(dynamic_cast<TTabelKolomTabel*>(groei.get())->AantalRijen(), 2);

  // Shrunk and keyless: dropped with their messages, the record read to its end.
  EXPECT_EQ(Lees(KolomTabel("TABVAST.BEDRAG", {{true, 0}, {true, 1}, {true, 2}, {true, 3}}).str()),
            nullptr);
  EXPECT_EQ(Meldingen().back(), "TABVAST.BEDRAG is veranderd in DSD-bestand");
  EXPECT_EQ(Lees(KolomTabel("TABVAST.WEG", {{true, 0}}).str()), nullptr);
  EXPECT_EQ(Meldingen().back(), "TABVAST.WEG komt niet meer voor in DSD-bestand");
  EXPECT_EQ(rapport_.Onvolledig().back(),
            "kolom TABVAST.WEG staat niet in het data definitie bestand");
  EXPECT_EQ(Lees(KolomTabel("TABVAST.WEG", {}).str()), nullptr);

  // Built as the palette does: bound, filled, written, read, written the same.
  auto* nieuw = static_cast<TTabelKolomTabel*>(
      rapport_.VoegObjectToe(std::make_unique<TTabelKolomTabel>(&rapport_)));
  nieuw->KoppelKolom(E("TABVAST.SOORT"), T("TABVAST"));
  nieuw->VulRijen();
  EXPECT_EQ(nieuw->Titel().Lines(), std::vector<std::string>{"Soort"});
  EXPECT_EQ(Waarden(nieuw->Rij(1)), std::vector<std::string>{"tekst"});
  const std::string eerst = Schrijf(*nieuw);
  auto terug = Lees(eerst);
  ASSERT_NE(terug, nullptr);
  EXPECT_EQ(Schrijf(*terug), eerst);
}

// A page stream with a dropped column table followed by a text: the text is read right.
TEST_F(VariabelenTest, DroppedTableLeavesTheRestOfThePage) {
  Bytes p;
  p.Raw("2.16").Begin().Add(KolomTabel("TABVAST.WEG", {{true, 0}, {false, 1}}));
  p.Add(reporttest::Tekst(300, 0, 100, 16, {"daarna"})).End();
  rapport_.VrijLayoutSet();
  Laad({Bestand("k.lys",
                reporttest::LysBestand({{"P", p.str()}}, 1, "k", 0, Bytes().Begin().End().str())) +
        "\t\t0\t0\t"});
  rapport_.ToonPagina();
  ASSERT_EQ(rapport_.Objecten().size(), 1u);
  EXPECT_NE(dynamic_cast<TTekstObject*>(rapport_.Objecten()[0].get()), nullptr);
}

TEST_F(VariabelenTest, TruncatedRecordsAreReadErrors) {
  const std::string records[] = {
      VarRecord("SALDO").str(), LosTabel({VarRecord("SALDO")}).str(),
      KolomTabel("TABVAST.BEDRAG", {{true, 0}, {true, 1}, {true, 2}}).str()};
  for (const std::string& r : records) {
    for (size_t n = 1; n < r.size(); ++n) {
      SCOPED_TRACE(n);
      EXPECT_THROW(Lees(r.substr(0, n)), rtl::EReadError);
    }
  }
  // A wrong kind where an integer belongs.
  std::string fout = VarRecord("SALDO").str();
  fout[1] = '\x08';
  EXPECT_THROW(Lees(fout), rtl::EReadError);
}

// --- The full data table ---

TEST_F(VariabelenTest, DataTableStandaardPrintsAndExportsWithUnitsAndTotals) {
  auto* t = Op<TMaxTabel>();
  t->KoppelTabel(T("TABVAR"));
  t->Kolommen()[0].second->totaal = true;
  t->BerekenTotalen();
  t->Changed();
  EXPECT_EQ(t->Width(), 700);
  EXPECT_EQ(t->Height(), 16 + 3 * 16 + 3 * 16);
  // The total adds the values as shown (0.3 + 1.3 + 2.3), not as stored (3.75).
  EXPECT_EQ(t->CelTekst(0, 0), "0.3");
  EXPECT_EQ(t->TotaalTekst(0), "3.9");

  t->Print(0, 0);
  std::vector<std::string> teksten;
  for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kText)) {
    teksten.push_back(op.text + "@" + std::to_string(op.rect.left) + "," +
                      std::to_string(op.rect.top));
  }
  EXPECT_EQ(teksten,
            (std::vector<std::string>{"Rantsoen@0,0", "Fase@0,16", "Fase00@0,48", "Fase01@0,64",
                                      "Fase02@0,80", "Totaal@0,96", "Kilo@250,16", "kg@250,32",
                                      "0.3@250,48", "1.3@250,64", "2.3@250,80", "3.9@250,96"}));
  // One plan: the outer frame.
  const auto lijnen = canvas_.Of(TCanvasOp::kLine);
  ASSERT_EQ(lijnen.size(), 4u);
  EXPECT_EQ(lijnen[0].from, (TPoint{-1, 0}));
  EXPECT_EQ(lijnen[0].to, (TPoint{-1, 112}));
  EXPECT_EQ(lijnen[1].to, (TPoint{701, 112}));

  std::vector<std::string> regels;
  EXPECT_EQ(t->ExportText(regels, 0), 0);
  EXPECT_EQ(regels,
            (std::vector<std::string>{"\tRantsoen", "\tFase\tKilo", "\tFase\tkg", "\tFase00\t0.3",
                                      "\tFase01\t1.3", "\tFase02\t2.3", "\tTotaal\t3.9"}));
  // Two plans side by side: no frame lines.
  Pagina(2, 0);
  auto* t2 = Op<TMaxTabel>();
  t2->KoppelTabel(T("TABVAR"));
  canvas_.Clear();
  t2->Print(0, 0);
  EXPECT_TRUE(canvas_.Of(TCanvasOp::kLine).empty());
}

// The lines a table draws, as "x1,y1-x2,y2", a white one marked.
std::vector<std::string> Lijnen(const RecordingCanvas& canvas) {
  std::vector<std::string> r;
  for (const TCanvasOp& op : canvas.Of(TCanvasOp::kLine)) {
    r.push_back(std::to_string(op.from.x) + "," + std::to_string(op.from.y) + "-" +
                std::to_string(op.to.x) + "," + std::to_string(op.to.y) +
                (op.pen.color == clWhite ? " wit" : ""));
  }
  std::sort(r.begin(), r.end());
  return r;
}

// Without a "Kaders" section tables keep their own rule (the outer frame on a page of one plan,
// nothing beside it); with one they draw exactly the chosen lines, on pages of any number of
// plans, and the frame-line dialog's choice counts from the moment it is written.
TEST_F(VariabelenTest, TablesDrawTheChosenFrameLinesOnlyWithAKadersSection) {
  const std::string ini = Bestand("marbo.ini", "[Algemeen]\r\nTaal=NL\r\n");
  // A loose-variables table of two rows at (8, 100), 600 wide, 48 high, on the page of `plannen`
  // plans, and a data table (one column with a unit and a total, three items) at (0, 200).
  struct Tekening {
    std::vector<std::string> los, data;
    int veld0 = 0, veld1 = 0, eenheid = 0;
  };
  auto teken = [&](int plannen) {
    Pagina(plannen, 0);
    rapport_.LeesKaders();
    auto o = Lees(LosTabel({VarRecord("SALDO", 150), VarRecord("HALF")}).str());
    auto* los = dynamic_cast<TLosVarTabel*>(o.get());
    auto* data = Op<TMaxTabel>();
    data->KoppelTabel(T("TABVAR"));
    data->Kolommen()[0].second->totaal = true;
    data->BerekenTotalen();
    data->Changed();
    Tekening t;
    EXPECT_EQ(los->Height(), 48);
    EXPECT_EQ(data->Height(), 112);
    canvas_.Clear();
    los->Print(8, 100);
    t.los = Lijnen(canvas_);
    canvas_.Clear();
    data->Print(0, 200);
    t.data = Lijnen(canvas_);
    TVarObject& rij = los->Rij(0);
    t.veld0 = 8 + rij.Velden().Veld(0).Left();
    t.veld1 = rij.Velden().Aantal() > 1 ? 8 + rij.Velden().Veld(1).Left() : -1;
    t.eenheid = 8 + rij.EenheidLabel().Left();
    return t;
  };
  const std::vector<std::string> losBuiten{"608,148-608,99", "608,99-7,99", "7,148-608,148",
                                           "7,99-7,148"};
  const std::vector<std::string> dataBuiten{"-1,200--1,312", "-1,312-701,312", "701,200--1,200",
                                            "701,312-701,200"};

  // No section: today's rule, whatever the set in memory says.
  rapport_.ZetKaders(127);
  Tekening een = teken(1);
  EXPECT_FALSE(rapport_.KadersGekozen());
  EXPECT_EQ(een.los, losBuiten);
  EXPECT_EQ(een.data, dataBuiten);
  Tekening twee = teken(2);
  EXPECT_TRUE(twee.los.empty());
  EXPECT_TRUE(twee.data.empty());
  // An empty section chooses nothing either.
  Bestand("marbo.ini", "[Kaders]\r\n");
  EXPECT_EQ(teken(1).los, losBuiten);

  // Each line alone, on a page of two plans (two value fields a row).
  auto v = [](int x, int y1, int y2) {
    return std::to_string(x) + "," + std::to_string(y1) + "-" + std::to_string(x) + "," +
           std::to_string(y2);
  };
  twee = teken(2);
  ASSERT_GT(twee.veld1, twee.veld0);
  const struct {
    uint8_t kaders;
    std::vector<std::string> los, data;
  } gevallen[] = {
      {0, {}, {}},
      {ktBuiten, losBuiten, dataBuiten},
      {ktOnderTitel, {"8,116-607,116"}, {"0,216-700,216"}},
      {ktOnderKolTitel, {}, {"0,232-700,232"}},
      {ktVooreenh, {v(twee.eenheid, 116, 148)}, {"0,248-700,248"}},
      {ktVooreersteW, {v(twee.veld0, 116, 148)}, {"250,216-250,312"}},
      {ktTussenW, {v(twee.veld1, 116, 148)}, {}},  // the data table has one column
      {ktTussenRij, {"8,132-608,132"}, {"0,264-700,264", "0,280-700,280", "0,296-700,296"}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(static_cast<int>(g.kaders));
    SchrijfKaders(ini, g.kaders);
    const Tekening t = teken(2);
    EXPECT_TRUE(rapport_.KadersGekozen());
    EXPECT_EQ(rapport_.Kaders(), g.kaders);
    EXPECT_EQ(t.los, g.los);
    EXPECT_EQ(t.data, g.data);
  }
  // Chosen off on a page of one plan: not even the outer frame.
  SchrijfKaders(ini, 0);
  een = teken(1);
  EXPECT_TRUE(een.los.empty());
  EXPECT_TRUE(een.data.empty());
  // Without totals the data table's last row line is drawn over in white unless framed.
  SchrijfKaders(ini, ktTussenRij);
  Pagina(2, 0);
  rapport_.LeesKaders();
  auto* kaal = Op<TMaxTabel>();
  kaal->KoppelTabel(T("TABVAR"));
  canvas_.Clear();
  kaal->Print(0, 200);
  EXPECT_EQ(Lijnen(canvas_), (std::vector<std::string>{"0,264-700,264", "0,280-700,280",
                                                       "0,296-700,296", "0,296-700,296 wit"}));

  // The dialog's choice written into a file without the section counts at once.
  Bestand("marbo.ini", "[Algemeen]\r\nTaal=NL\r\n");
  Pagina(1, 0);
  rapport_.LeesKaders();
  ASSERT_FALSE(rapport_.KadersGekozen());
  rapport_.ZetKaders(ktOnderTitel);
  rapport_.SchrijfKaders();
  EXPECT_TRUE(rapport_.KadersGekozen());
  auto o = Lees(LosTabel({VarRecord("SALDO")}).str());
  canvas_.Clear();
  o->Print(8, 100);
  EXPECT_EQ(Lijnen(canvas_), (std::vector<std::string>{"8,116-607,116"}));
}

TEST_F(VariabelenTest, DataTableTotalsZerosAndCaptionLines) {
  auto* t = Op<TMaxTabel>();
  t->KoppelTabel(T("TABVAST"));
  for (auto& [naam, k] : t->Kolommen()) k->totaal = true;
  t->BerekenTotalen();
  // Items without decimals show the general form; zeros are empty with show-zero off.
  EXPECT_EQ(t->CelTekst(0, 0), "10.3");
  EXPECT_EQ(t->CelTekst(0, 1), "20");
  EXPECT_EQ(t->CelTekst(0, 2), "");
  EXPECT_EQ(t->TotaalTekst(0), "30.3");
  // A text cell empties its column's total.
  EXPECT_EQ(t->CelTekst(1, 1), "tekst");
  EXPECT_EQ(t->TotaalTekst(1), "");
  t->SetToonNullenVlag(true);
  EXPECT_EQ(t->CelTekst(0, 2), "0");

  // "#" splits a caption into lines; the lists show a blank instead.
  EXPECT_EQ(t->Items()[0].first, "Voer kalveren");
  t->orientatie = TMaxTabel::kGespiegeld;
  t->Kolommen()[1].second->totaal = false;
  for (auto& [naam, k] : t->Kolommen()) k->totaal = false;
  t->Changed();
  EXPECT_EQ(t->kop_regels, 2);
  t->Changed();
  EXPECT_EQ(t->Height(), 16 + (1 + 2) * 16 + 2 * 16);
  EXPECT_EQ(t->Width(), 250 + 3 * 125);
  canvas_.Clear();
  t->Print(0, 0);
  std::vector<std::string> teksten;
  for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kText)) {
    teksten.push_back(op.text + "@" + std::to_string(op.rect.left) + "," +
                      std::to_string(op.rect.top));
  }
  for (const char* verwacht : {"Voer@250,16", "kalveren@250,32", "(kg)@250,48", "(st)@375,48",
                               "Bedrag@0,64", "Soort@0,80", "10.3@250,64", "tekst@375,80"}) {
    EXPECT_NE(std::find(teksten.begin(), teksten.end(), verwacht), teksten.end()) << verwacht;
  }
}

// The model marks a quantity it wants shown as written with "*" and blanks before the number: the
// page shows the number in its cell, the cell text (and so the export) keeps what was written.
TEST_F(VariabelenTest, DataTableShowsAMarkedQuantityAsItsNumber) {
  const std::string gemerkt = "*" + std::string(40, ' ') + "215";
  std::string set = Set(0);
  set.replace(set.find("\ttekst"), 6, "\t" + gemerkt);
  set.replace(set.find("3\t0\t"), 5, "3\t0\t* geen getal");
  LeesUitvoerSet(Bestand("gemerkt.qdm", set), rapport_.Opslag());
  Pagina(1, 3);
  auto* t = Op<TMaxTabel>();
  t->KoppelTabel(T("TABVAST"));
  t->Changed();
  EXPECT_EQ(t->CelTekst(1, 1), gemerkt);
  canvas_.Clear();
  t->Print(0, 0);
  std::map<std::string, TRect> getekend;
  for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kText)) getekend[op.text] = op.rect;
  EXPECT_EQ(getekend.count(gemerkt), 0u);
  ASSERT_EQ(getekend.count("215"), 1u);
  EXPECT_EQ(getekend.count("* geen getal"), 1u);  // a text after the mark stays as it is
  for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kText)) {
    if (op.text != "215") continue;
    EXPECT_GE(op.from.x, op.rect.left);
    EXPECT_LE(op.from.x + canvas_.TextWidth(op.text), op.rect.right);
  }
}

TEST_F(VariabelenTest, DataTableItemUnitsEndBeforeTheNameColumnEdgeUncut) {
  auto* t = Op<TMaxTabel>();
  t->KoppelTabel(T("TABVAST"));
  t->Changed();
  canvas_.Clear();
  t->Print(0, 0);
  int gevonden = 0;
  for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kText)) {
    if (op.text != "(kg)" && op.text != "(st)") continue;
    ++gevonden;
    SCOPED_TRACE(op.text);
    // Right-aligned: it ends 3 pixels before the name column's edge, the whole text in its cell.
    EXPECT_EQ(op.from.x + canvas_.TextWidth(op.text), t->NaamBreedte() - 3);
    EXPECT_GE(op.from.x, op.rect.left);
    EXPECT_EQ(op.rect.right, t->NaamBreedte());
  }
  EXPECT_EQ(gevonden, 2);
}

TEST_F(VariabelenTest, DataTableDesignerTextsInTheirCells) {
  auto* t = Op<TMaxTabel>();
  t->KoppelTabel(T("TABVAST"));
  t->Changed();
  canvas_.Clear();
  t->Paint(canvas_);
  std::vector<std::string> namen;
  for (const TCanvasOp& op : canvas_.Of(TCanvasOp::kText)) {
    // The name column's texts stand 3 pixels in; a right-aligned cell ends 1 pixel before its edge.
    if (op.text == "Post" || op.text == "Voer kalveren") {
      namen.push_back(op.text + "@" + std::to_string(op.from.x));
    }
    if (op.text == "10.3" || op.text == "Bedrag") {
      EXPECT_EQ(op.from.x + canvas_.TextWidth(op.text), 250 + 225 - 1) << op.text;
    }
  }
  EXPECT_EQ(namen, (std::vector<std::string>{"Post@3", "Voer kalveren@3"}));
}

TEST_F(VariabelenTest, DataTableRecords) {
  // Built as the palette does, written, read and written the same.
  auto* t = Op<TMaxTabel>();
  t->KoppelTabel(T("TABVAR"));
  t->Kolommen()[0].second->totaal = true;
  t->Changed();
  const std::string eerst = Schrijf(*t);
  auto terug = Lees(eerst);
  ASSERT_NE(terug, nullptr);
  EXPECT_EQ(Schrijf(*terug), eerst);
  EXPECT_EQ(dynamic_cast<TMaxTabel*>(terug.get())->TotaalTekst(0), "3.9");

  // By hand from the record's table.
  auto record = [](const std::string& sleutel, int kolommen, int items) {
    Bytes b;
    b.Int(4).Basis(0, 0, 700, 112).Begin().Str("Rantsoen").End();
    b.Bool(true).Bool(false).Str("Arial").Int(10).Bool(false).Bool(false).Bool(false).Bool(false);
    b.Int(16).Int(250).Str("Fase").Str(sleutel).Int(1).Bool(true).Int(1).Int(0).Bool(true);
    b.Int(kolommen);
    for (int i = 0; i < kolommen; ++i) b.Int(450).Int(1).Int(1).Int(1).Bool(true).Bool(true);
    b.Int(items);
    for (int i = 0; i < items; ++i) b.Int(125).Int(-1).Int(0).Int(1).Bool(true);
    return b.str();
  };
  auto hand = Lees(record("TABVAR", 1, 3));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(Schrijf(*hand), record("TABVAR", 1, 3));
  EXPECT_EQ(rapport_.OverzichtNamen().back(), "TABVAR");

  // Columns or items that are gone drop the table; its record is read to the end.
  EXPECT_EQ(Lees(record("TABVAR", 2, 3)), nullptr);
  EXPECT_EQ(Meldingen().back(),
            "Tabel TABVAR is verwijderd uit LYS-bestand\rvanwege wijzigingen in DSD-bestand");
  EXPECT_EQ(Lees(record("TABVAR", 1, 4)), nullptr);
  EXPECT_EQ(Lees(record("WEG", 0, 0)), nullptr);
  EXPECT_EQ(Meldingen().back(), "WEG komt niet meer voor in DSD-Bestand ");
  EXPECT_EQ(rapport_.Onvolledig().back(), "tabel WEG staat niet in het data definitie bestand");
  const std::string r = record("TABVAR", 1, 3);
  for (size_t n = 1; n < r.size(); ++n) EXPECT_THROW(Lees(r.substr(0, n)), rtl::EReadError) << n;
}

TEST_F(VariabelenTest, PaletteBuiltVariablesSurviveWriteReadWrite) {
  Pagina(2, 0);
  auto* v = Op<TVarObject>();
  v->KoppelElement(E("SALDO"));
  v->SetEenheidVoor(false);
  auto* c = Op<TTabVarObject>();
  c->KoppelCel("TABVAR", "TABVAR.KG", 2);
  for (TRapportObject* o : {static_cast<TRapportObject*>(v), static_cast<TRapportObject*>(c)}) {
    const std::string eerst = Schrijf(*o);
    auto terug = Lees(eerst);
    ASSERT_NE(terug, nullptr);
    EXPECT_EQ(Schrijf(*terug), eerst);
    EXPECT_EQ(Waarden(*dynamic_cast<TVarObject*>(terug.get())),
              Waarden(*dynamic_cast<TVarObject*>(o)));
  }
}

}  // namespace
}  // namespace report
