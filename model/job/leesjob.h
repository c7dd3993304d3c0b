// The job reader: reads the answers of one calculation set from its job file (lines of page,
// question number and value separated by TABs, ending in "*EOD"), keeps every answer the model
// uses, makes the model root when the job asks for it and at the end builds the model from the
// answers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/calc/model_records.h"

namespace dzm {

class TBedrijf;

// The parts a.b.c.d of a question number, each a byte; a part that reads as 0 (also an empty
// or non-numeric part) is 99, parts not given are 0. Nummer = a x 100 + b, Index = c x 100 + d:
// "7.1" gives 701 / 0, "3" 300, "3.0" 399, "2.99.1.1" 299 / 101.
void LeesVraagnummer(const std::string& Tekst, std::array<uint8_t, 4>& Delen, int& Nummer,
                     int& Index);

// Every answer of a job that the model (or its output) uses; zero, empty or false until its line
// is read. The comments give page and question.
struct JobAnswers {
  // ALG
  std::string Alg101;         // 1.1, kept
  int32_t Alg102 = 0;         // 1.2, kept
  std::string Omschrijving;   // 2: set description
  std::string Valuta;         // 6: currency code
  bool Bewaren = false;       // 7.1: keep the output set
  bool ModelBewaren = false;  // 8: keep the model and its window

  // ALGROSE
  std::string ProgrammaOfDeel;   // 2: "DEEL" means a part of the program
  std::string Deelprogramma;     // 3: "VOED", "HUIS", "ARBEID"; "DZM" the whole program
  bool DeelVoeding = false;      // 4.1
  bool DeelHuisvesting = false;  // 4.2
  bool DeelArbeid = false;       // 4.3
  std::string VoedingNaam;       // 5
  std::string TypeBedrijf;       // 6: "BIO" or "GANG"
  std::string SoortKalf;         // 7: "NUKA" or "STARTER"
  std::string Regio;             // 8: the region code; the model itself does not use it
  float AantalPlaatsen = 0;      // 9

  // MESTALG
  std::string TypeInvoerGroei;   // 2
  std::string SoortEindGewicht;  // 3
  int32_t LeeftijdAankoop = 0;   // 4
  float BeginGewicht = 0;        // 4.1
  float EindGewichtLevend = 0;   // 4.2
  float EindGewichtKarkas = 0;   // 4.3
  float GroeiPerDag = 0;         // 4.4
  int32_t MestDuur = 0;          // 4.6
  float Leegstand = 0;           // 5.1
  float Uitval = 0;              // 5.2

  // VOEALG (7 and the ration go to Rantsoen)
  float DsDroogvoer = 0;             // 2
  float MelkpoederKg = 0;            // 3.1
  int32_t MelkDagen = 0;             // 3.2
  std::string EindCriterium;         // 4
  int32_t OpfokDuur = 0;             // 4.2
  float EindGewichtOpfok = 0;        // 4.3
  bool TweeFasen = false;            // 5
  int32_t DuurFase1 = 0;             // 5.2
  float EindGewichtFase1 = 0;        // 5.3
  int32_t DuurFase2 = 0;             // 6.2
  std::array<float, 3> OpnamePct{};  // 8.1 to 8.3

  // RDIEECN
  float Kalfprijs = 0;    // 2
  RecKosten Kosten;       // 4, 4.1, 5, 5.1
  float RenteDieren = 0;  // 6

  // RSLACHT
  float Rendement = 0;     // 2
  float PrijsToeslag = 0;  // 3
  float Slachtpremie = 0;  // 4

  // RHUITEC
  bool Rhuitec200 = false;  // 2, kept

  // RHUIECN: 2, 2.1, 2.2, 3, 3.1, 3.2, 4, 4.1, 4.2
  std::array<float, 9> Huisvesting{};

  // RARBTEC into 2..9 and RARBECN into 11..16 (1-based); 1 and 10 stay unfilled.
  std::array<float, 16> Arbeid{};

  // RMST
  float MestProductie = 0;     // 2
  float PlaatsingsRuimte = 0;  // 3
  float KostenPlaatsing = 0;   // 4.1
  float KostenAfvoer = 0;      // 4.2

  // ROVE
  float RenteGebouwen = 0;  // 2
  float VoerVoorraad = 0;   // 3.1
  float GrondWaarde = 0;    // 3.2

  // VOEKWAL: feed records 1..30 at 0..29; records 16 to 30 stay empty.
  std::array<RecVoedermiddel, 30> Voeders;
  // VOEALG, VOEMID, RANTSOEN
  RecRantsoen Rantsoen;
};

class TLeesjob : public JobAnswers {
 public:
  // The pages in the order that picks their readers; the last one ends the job.
  static constexpr std::array<const char*, 16> kPaginas = {
      "ALG",     "ALGROSE", "MESTALG", "VOEALG",  "VOEMID",  "VOEKWAL", "RANTSOEN", "RDIEECN",
      "RSLACHT", "RHUITEC", "RHUIECN", "RARBTEC", "RARBECN", "RMST",    "ROVE",     "*EOD"};

  // The lines of the job file the run has opened.
  explicit TLeesjob(std::vector<std::string> regels);
  virtual ~TLeesjob();
  TLeesjob(const TLeesjob&) = delete;
  TLeesjob& operator=(const TLeesjob&) = delete;

  std::string Naam;  // set name: the job file's name without folder and extension

  // Reads the job and builds the model; true exactly when the line that ended the reading (the
  // first line without a TAB, the end of the file included) holds "*EOD".
  virtual bool LeesJob();

  // One answer line: the page and question number without blanks, the value trimmed.
  void SelectPagina(const std::string& Pagina, const std::string& Vraagnummer,
                    const std::string& Waarde);

  void LeesALG(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesALGROSE(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesMESTALG(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesVOEALG(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesVOEMID(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesVOEKWAL(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRANTSOEN(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRDIEECN(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRSLACHT(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRHUITEC(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRHUIECN(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRARBTEC(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRARBECN(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesRMST(const std::string& Vraagnummer, const std::string& Waarde);
  void LeesROVE(const std::string& Vraagnummer, const std::string& Waarde);

  // The answer that asks for a model: a new model root, replacing one made before.
  void MaakModel();
  // Builds the model from the answers: the root's own fields, then MaakObjecten.
  void InitObjecten();
  void MaakObjecten();

 private:
  // The answers that enter the feeding's day arithmetic.
  enum DagVraag { kLeeftijdAankoop, kMelkDagen, kOpfokDuur, kDuurFase1, kDuurFase2, kDagVragen };
  // Reads an age or day count as any integer answer; an integer outside 0 to
  // TVoeding::kMaxDagen leaves an error line naming the question and the value, which
  // MaakObjecten gives when the feeding is to be built. A later line of the question replaces it.
  int32_t LeesDagen(DagVraag vraag, const char* pagina, const std::string& Vraagnummer,
                    const std::string& Waarde);

  std::array<std::string, kDagVragen> dagFouten_;
  std::vector<std::string> regels_;
  TBedrijf* bedrijf_ = nullptr;  // the root this job made; owned by the library
  int laatstePagina_ = -1;       // index in kPaginas of the page of the line read last
};

}  // namespace dzm
