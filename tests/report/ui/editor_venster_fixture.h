// The report window in editor mode over a data definition and one output set, its boxes
// answered by a script that can also run the component's dialogs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/rtl/textfile.h"
#include "ontwerp_test_util.h"
#include "report/render/afdruk.h"
#include "report/render/render_test_util.h"
#include "report/ui/frm_ravlon.h"
#include "ui_test_util.h"

namespace uitest {

class EditorVensterTest : public RavlonTest {
 protected:
  // Without an output set named, the sample starter_voeding. No layout set yet: the editor
  // makes a new one through its properties dialog, answered by the script.
  explicit EditorVensterTest(const std::string& dsd = kDsd, const std::string& uitvoerSet = {})
      : dsd_(dsd), uitvoerSet_(uitvoerSet.empty() ? Set("starter_voeding") : uitvoerSet) {
    auto service = std::make_unique<ontwerptest::Berichten>();
    berichten_ = service.get();
    scoped_berichten_ = std::make_unique<rtl::TScopedMessages>(std::move(service));
    frm_ = std::make_unique<report::TFrmRavlon>(*component_, &eigenaar_);
    report::LeesDSDBestand(dsd_, R().Opslag(), frm_->PaletBoom());
    report::LeesUitvoerSet(uitvoerSet_, R().Opslag());
    frm_->show();
    frm_->ZetModus(1);
  }
  ~EditorVensterTest() override {
    frm_.reset();
    scoped_berichten_.reset();
  }

  report::DesignSurface& Vlak() { return frm_->Oppervlak(); }
  report::TRapport& R() { return frm_->Rapport(); }
  QWidget* Vp() { return Vlak().viewport(); }

  // The text of every page of the set's PDF.
  std::string PdfTekst(report::TRapport& r, const std::string& naam) {
    report::TPdfSchrijver pdf(report::TRapport::Versie());
    const std::string bestand = (dir_ / naam).string();
    pdf.SetFilename(bestand);
    EXPECT_TRUE(r.ExportPDF(pdf, 1, r.AantalLayoutPaginas(), 1));
    std::string tekst;
    for (int i = 1; i <= r.AantalLayoutPaginas(); ++i) tekst += rendertest::PdfTekst(bestand, i);
    return tekst;
  }

  // Saves the edited set through the window as `naam`, then expects it, opened again in a report
  // of its own over the same data, to print `voor` and to save the same bytes once more.
  void OpslaanEnWeerOpenen(const std::string& naam, const std::string& voor) {
    const std::string bestand = (dir_ / naam).string();
    frm_->DlgOpslaan.FileName = bestand;
    frm_->MitOpslaanClick();
    ASSERT_TRUE(std::filesystem::exists(bestand));

    report::TRapport weer;
    report::TPaletNode boom;
    report::LeesDSDBestand(dsd_, weer.Opslag(), boom);
    report::LeesUitvoerSet(uitvoerSet_, weer.Opslag());
    weer.SetMeetCanvas(&R().MeetCanvas());
    weer.LayoutEntries() = {bestand + "\t\t0\t0\t"};
    weer.LaadLayoutSet(0);
    EXPECT_EQ(PdfTekst(weer, "na.pdf"), voor);
    const std::string opnieuw = (dir_ / "opnieuw.lys").string();
    weer.ToonPagina();
    weer.BewaarLayoutSet(opnieuw);
    EXPECT_EQ(rtl::ReadFileBytes(opnieuw), rtl::ReadFileBytes(bestand));
  }

  const std::string dsd_;
  const std::string uitvoerSet_;  // the output set's file
  ontwerptest::Berichten* berichten_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> scoped_berichten_;
  std::unique_ptr<report::TFrmRavlon> frm_;
};

}  // namespace uitest
