/*
 * Builds the short payer texts of the control reports straight from the record's fields, with
 * language 1 giving French and any other value English.
 */
#include "printing/report_texts.h"

namespace t4e::report {

namespace {
QString say(int language, const char* english, const char* french) {
  return QString::fromUtf8(language == 1 ? french : english);
}
}  // namespace

QString payerHeading(const Payer& p) {
  // Only the identifier is trimmed; the slip name is printed as the field gives it.
  const QString id = p.USER_ID.str().trimmed();
  return id.isEmpty() ? p.SLIPNAME_01.str() : id + " - " + p.SLIPNAME_01.str();
}

QString taxYearText(const Payer& p, int language) {
  return say(language, "Tax year - ", "Année d'imposition - ") + p.YEAR.str();
}

QString dataTypeWord(const Payer& p, int language) {
  const QString t = p.DATAORGAMCXL.str();
  if (t == "2") return say(language, "Amended", "Modifié");
  if (t == "3") return say(language, "Cancelled", "Annulé");
  return QStringLiteral("Original");
}

QString dataTypeHeading(const Payer& p, int language) {
  return say(language, "Data Type - ", "Données - ") + dataTypeWord(p, language);
}

int filingMethodNumber(const Payer& p) {
  bool ok = false;
  const int n = p.FILINGMETHOD.str().trimmed().toInt(&ok);
  return ok ? n : 0;
}

// Read together with filingDoneText(): method 1 gives "Paper" and "No", 2 "Paper" and "Yes", 3
// "Internet" and "No", 4 "Internet" and "Yes". A blank method counts as 0 and so gives "Paper" and
// "Yes".
QString filingStatusText(const Payer& p, int language) {
  return filingMethodNumber(p) > 2 ? QStringLiteral("Internet") : say(language, "Paper", "Papier");
}

QString filingDoneText(const Payer& p, int language) {
  return filingMethodNumber(p) % 2 != 0 ? say(language, "No", "Non") : say(language, "Yes", "Oui");
}

}  // namespace t4e::report
