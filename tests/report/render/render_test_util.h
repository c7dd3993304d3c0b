// Helpers of the report output tests: a report surface over hand-made layout sets, a loading
// window that records what it is told, and the poppler tools that read PDF files back.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

#include "base/rtl/textfile.h"
#include "report/engine/lys_fixture.h"
#include "report/engine/voortgang.h"

namespace rendertest {

// Every call as "caption|part|name|percentage", and "sluit".
class VoortgangLog : public report::TVoortgang {
 public:
  void ToonVoortgang(const std::string& caption, const std::string& onderdeel,
                     const std::string& naam, int percentage) override {
    log.push_back(caption + "|" + onderdeel + "|" + naam + "|" + std::to_string(percentage));
  }
  void Sluit() override { log.push_back("sluit"); }
  // Only the percentages, in order.
  std::vector<int> Procenten() const {
    std::vector<int> p;
    for (const std::string& r : log)
      if (r != "sluit") p.push_back(std::stoi(r.substr(r.rfind('|') + 1)));
    return p;
  }
  std::vector<std::string> log;
};

// Standard output of a program; empty when it could not run.
inline std::string Draai(const QString& programma, const QStringList& argumenten) {
  QProcess p;
  p.start(programma, argumenten);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

inline std::string PdfInfo(const std::string& pdf, const std::string& sleutel) {
  const std::string uit = Draai("pdfinfo", {QString::fromStdString(pdf)});
  const size_t pos = uit.find(sleutel + ":");
  if (pos == std::string::npos) return {};
  size_t begin = uit.find_first_not_of(' ', pos + sleutel.size() + 1);
  return uit.substr(begin, uit.find('\n', begin) - begin);
}

// The text of one page (1-based) as pdftotext -layout gives it.
inline std::string PdfTekst(const std::string& pdf, int pagina) {
  const QString p = QString::number(pagina);
  return Draai("pdftotext", {"-layout", "-f", p, "-l", p, QString::fromStdString(pdf), "-"});
}

// Whether a line of the text holds the parts in this order.
inline bool RegelMet(const std::string& tekst, const std::vector<std::string>& delen) {
  for (const std::string& r : rtl::SplitLines(tekst)) {
    size_t pos = 0;
    bool alle = true;
    for (const std::string& d : delen) {
      pos = r.find(d, pos);
      if (pos == std::string::npos) {
        alle = false;
        break;
      }
      pos += d.size();
    }
    if (alle) return true;
  }
  return false;
}

// Page n rendered at 96 per inch.
inline QImage PdfPagina(const std::string& pdf, int pagina, const std::string& map) {
  const QString p = QString::number(pagina);
  const QString doel = QString::fromStdString(map + "/pagina");
  Draai("pdftoppm",
        {"-r", "96", "-png", "-f", p, "-l", p, "-singlefile", QString::fromStdString(pdf), doel});
  return QImage(doel + ".png");
}

}  // namespace rendertest
