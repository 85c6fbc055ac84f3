// RevCanRptTransmittal: one letter page, the T619 transmittal form filled in for
// the return, with the filing instructions in the interface language printed in
// the form's free area. The fill-in positions follow resources/forms/T619.svg.
#include "filing/filing_reports.h"
#include "filing/summary_file.h"
#include "printing/report_run.h"
#include "shell/formats.h"

namespace t4e::filing {

namespace {

using namespace report;

const FontSpec kFillIn{"Courier New", 10};
const FontSpec kInstruction{"Arial", 8};
const FontSpec kHeading{"Arial", 14, true};

constexpr const char* kSoftwareName = "Vemba";
constexpr const char* kSoftwareVersion = "2008.00";

// Where the instructions go: the form's free area between its contacts and its
// certification.
const QRect kInstructionsArea(450, 6250, 7600, 3300);

Item fillIn(int x, int y, const QString& text) { return textItem({}, x, y, 0, text).withFont(kFillIn); }

// A cross in one of the form's check boxes (150 square, top-left corner given).
Item mark(int boxX, int boxY) {
  return textItem({}, boxX, boxY + 12, 150, "X", Align::Center).withFont({"Courier New", 10, true});
}

// Two lines of a name or an address: the first alone is printed on the second
// line, next to what follows it on the form.
std::pair<QString, QString> twoLines(const QString& first, const QString& second) {
  if (second.isEmpty()) return {QString(), first};
  return {first, second};
}

Band formLayer(const FilingReportContext& c, int summaries, const QString& fileNumber) {
  const Transmitter t = c.transmitter.value_or(Transmitter());
  Band f;
  f.add(pictureItem("form", 0, 0, kPageWidth, kPageHeight, "forms/T619.svg"));
  // Area A: transmitter.
  f.add(fillIn(2600, 1225, t.FEDMMNUMBER ? QString::number(t.FEDMMNUMBER).rightJustified(6, '0') : QString()));
  const auto [name1, name2] = twoLines(t.NAME01.str(), t.NAME02.str());
  f.add(fillIn(500, 1550, name1));
  f.add(fillIn(500, 1750, name2));
  const auto [addr1, addr2] = twoLines(t.ADDR01.str(), t.ADDR02.str());
  f.add(fillIn(500, 2070, addr1));
  f.add(fillIn(500, 2270, addr2));
  f.add(fillIn(500, 2600, t.CITY.str()));
  f.add(fillIn(4450, 2600, t.PROV.str()));
  f.add(fillIn(6350, 2600, t.POSTCODE.str()));
  // Area B: the return, with the filing type the return's report type code gives.
  f.add(fillIn(500, 3325, "T4E"));
  f.add(fillIn(2300, 3325, c.taxYear));
  f.add(fillIn(3700, 3325, QString::number(summaries)));
  f.add(fillIn(5500, 3325, "See  Schedule"));
  f.add(fillIn(5500, 3525, c.shortName));
  const QString type = t.FEDDATATYPE.str();
  f.add(mark(type == "2" || type == "3" ? 3700 : 2200, 3760));
  // Area C: Internet, XML, Windows-1252; the language of correspondence.
  f.add(mark(2200, 4220));
  f.add(mark(2200, 4450));
  f.add(mark(2200, 4680));
  f.add(fillIn(6350, 4700, "English"));
  // Area D: software.
  f.add(fillIn(1850, 5170, kSoftwareName));
  f.add(fillIn(5450, 5170, kSoftwareVersion));
  // Area E: contacts.
  f.add(fillIn(2250, 5660, t.TECHNAME.str()));
  f.add(fillIn(6250, 5660, formatTelephone(t.TECHPHONE.scaled)));
  f.add(fillIn(2250, 5910, t.ACCTGNAME.str()));
  f.add(fillIn(6250, 5910, formatTelephone(t.ACCTGPHONE.scaled)));
  // Area F, at the foot: the file number and the date.
  f.add(fillIn(5350, 10165, fileNumber));
  f.add(fillIn(6850, 10165, FnReportDate(c.started.date(), c.language)));
  return f;
}

Band instructions(const FilingReportContext& c) {
  const Transmitter t = c.transmitter.value_or(Transmitter());
  Band b(kInstructionsArea.height());
  b.setFont(kInstruction);
  int y = 0;
  auto heading = [&](const char* en, const char* french) {
    b.add(label(0, y, inLanguage(c, en, french)).withFont(kHeading));
    y += 290;
  };
  auto line = [&](const char* en, const char* french, int indent = 0) {
    b.add(label(indent, y, inLanguage(c, en, french)));
    y += 130;
  };
  auto row = [&](const char* en, const char* french, const QString& value) {
    b.add(label(0, y, inLanguage(c, en, french)));
    b.add(label(1850, y, value));
    y += 130;
  };
  QString location = c.dataPath;
  if (location.endsWith('/') || location.endsWith('\\')) location.chop(1);
  heading("Internet Data File", "Fichier Internet de données");
  row("File name", "Nom de fichier", c.shortName);
  row("Location", "Emplacement", location);
  row("Type of return", "Genre de déclaration", "T4E");
  row("Transmitter number", "Le numéro du transmetteur",
      "MM" + QString::number(t.FEDMMNUMBER).rightJustified(6, '0'));
  row("Transmitter name", "Le nom du transmetteur", t.NAME01.str());
  y += 60;
  heading("Internet Instructions", "Consignes - Remise via l'internet");
  line("Run menu item Internet | Internet Gateways", "Exécuter le choix du menu Internet | Passerelles Internet");
  line("Click on Federal", "Cliquer sur Fédéral");
  line("Follow the instructions you find there", "Suivre les consignes que vous y trouverez");
  line("You will require the following:", "Vous aurez besoin des renseignements suivants :");
  line("Your business number", "Votre numéro d'entreprise", 250);
  line("Your web access code", "Votre code d'accès Web", 250);
  line("The web access code is mailed to you by Canada Revenue Agency.",
       "Le code d'accès Internet vous est envoyé par l'Agence du revenu du Canada.");
  line("You should make copies of all documents and the XML file",
       "Vous devrez faire des copies de tous vos documents ainsi que du fichier XML");
  y += 60;
  heading("Additional Information", "Renseignements supplémentaires");
  line("For complete details, visit the CRA web site", "Pour plus de détails, visitez le site Web de l'ARC");
  line("Run menu item Help | Government Guides", "Exécuter le choix du menu Aide | Guides sur Internet");
  line("Click on Internet filing - Federal", "Cliquer sur Support Internet - Fédéral");
  return b;
}

}  // namespace

Status RevCanRptTransmittal(const QString& summaryFile, const FilingReportContext& c, Canvas& canvas) {
  SummaryFileReader reader(summaryFile);
  Status s = reader.open();
  int summaries = 0;
  QString fileNumber = "001";
  SummaryRecord sums;
  while (s.ok() && (s = reader.next(&sums)).ok()) {
    ++summaries;
    fileNumber = sums.text(Sums::VEMBARCTDISKNUMBER);
  }
  if (!s.endOfFile()) return s;

  ReportLayout layout;
  layout.jobName = "RevCanRptTransmittal";
  layout.title = inLanguage(c, "Transmittal - T4E", "Sommaire de transmission - T4E");
  layout.font = kInstruction;
  layout.formLayer = formLayer(c, summaries, fileNumber);
  layout.body = kInstructionsArea;
  ReportRun run(layout, canvas);
  run.print(instructions(c));
  run.finish();
  return Status::success();
}

}  // namespace t4e::filing
