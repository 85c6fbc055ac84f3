#include "maintenance/recipient_rules.h"

#include <QCoreApplication>

namespace t4e {

namespace {
int64_t amountOf(const Employee& e, const char* field) {
  const RecordLayout& l = employeeLayout();
  return field::getInt(l.fields[l.fieldIndex(QString::fromLatin1(field))], &e);
}

const char* const kLimited[] = {"T4E_18_TAXEXEMPTBENEFITS",   "T4E_24_NONRESIDENTTAX",
                                "T4E_26_OVERPAYMENTREPAID",   "T4E_27_REVERSAL_INCOMETAX",
                                "T4E_30_TOTALREPAYMENT",      "T4E_33_CONSOLIDATEDREVENUE",
                                "T4E_36_QUEPARENTAL"};

// Sets a derived box when the sum fits; false when it does not.
template <int D>
bool setSum(Decimal<D, 2>& box, std::initializer_list<int64_t> parts) {
  int64_t sum = 0;
  for (int64_t p : parts) sum += p;
  return box.set(sum) == FieldResult::Ok;
}
}  // namespace

const std::vector<SlipBox>& slipAmountBoxes() {
  static const std::vector<SlipBox> boxes = {
      {"14", "T4E_14_TOTALBENEFITSPAID"},  {"15", "T4E_15_REGULARBENEFITS"},
      {"17", "T4E_17_EMPLOYMENTBENEFITS"}, {"18", "T4E_18_TAXEXEMPTBENEFITS"},
      {"20", "T4E_20_TUITIONTAXABLE"},     {"21", "T4E_21_TUITIONNONTAXABLE"},
      {"22", "T4E_22_INCOMETAX"},          {"23", "T4E_23_INCOMETAXQUE"},
      {"24", "T4E_24_NONRESIDENTTAX"},     {"26", "T4E_26_OVERPAYMENTREPAID"},
      {"27", "T4E_27_REVERSAL_INCOMETAX"}, {"30", "T4E_30_TOTALREPAYMENT"},
      {"33", "T4E_33_CONSOLIDATEDREVENUE"}, {"36", "T4E_36_QUEPARENTAL"}};
  return boxes;
}

const FieldDesc* slipBoxField(const QString& number) {
  const RecordLayout& l = employeeLayout();
  for (const SlipBox& b : slipAmountBoxes())
    if (number == QLatin1String(b.number)) return &l.fields[l.fieldIndex(QString::fromLatin1(b.field))];
  return nullptr;
}

int64_t boxAmount(const Employee& e, const QString& number) {
  const FieldDesc* f = slipBoxField(number);
  return f ? field::getInt(*f, &e) : 0;
}

void composeFullName(Employee& e) {
  QString name = e.SURNAME_1.str() + ", " + e.GIVEN_1.str() + ' ' + e.INITIAL_1.str();
  while (name.endsWith(' ')) name.chop(1);
  e.NAME_01 = name.size() < 2 ? QString() : name;
  e.NAME_02 = QString();
}

std::optional<QString> deriveBoxes(Employee& e) {
  if (!setSum(e.T4E_14_TOTALBENEFITSPAID,
              {e.T4E_15_REGULARBENEFITS.scaled, e.T4E_17_EMPLOYMENTBENEFITS.scaled,
               e.T4E_18_TAXEXEMPTBENEFITS.scaled, e.T4E_33_CONSOLIDATEDREVENUE.scaled,
               e.T4E_36_QUEPARENTAL.scaled}))
    return QStringLiteral("14");
  if (!setSum(e.T4E_30_TOTALREPAYMENT,
              {e.T4E_26_OVERPAYMENTREPAID.scaled, e.T4E_27_REVERSAL_INCOMETAX.scaled}))
    return QStringLiteral("30");
  return std::nullopt;
}

uint8_t slipFlag(const Employee& e) {
  for (const char* f : {"T4E_14_TOTALBENEFITSPAID", "T4E_15_REGULARBENEFITS",
                        "T4E_17_EMPLOYMENTBENEFITS", "T4E_18_TAXEXEMPTBENEFITS",
                        "T4E_20_TUITIONTAXABLE", "T4E_21_TUITIONNONTAXABLE", "T4E_22_INCOMETAX",
                        "T4E_23_INCOMETAXQUE", "T4E_26_OVERPAYMENTREPAID"})
    if (amountOf(e, f) > 0) return 1;
  return 0;
}

QStringList limitedBoxFields() {
  QStringList out;
  for (const char* f : kLimited) out << QString::fromLatin1(f);
  return out;
}

int limitedBoxesFilled(const Employee& e) {
  int n = 0;
  for (const char* f : kLimited)
    if (amountOf(e, f) > 0) ++n;
  return n;
}

Employee newRecipient(int32_t payer, const GlobalValues& g) {
  Employee e;
  employeeLayout().prime(&e);
  e.PAYERAUTOINC = payer;
  e.PROV = g.defaultProv;
  e.PDL_PROV = g.defaultProvPDL;
  e.COUNTRY_CODE = g.defaultCountry;
  e.PDL_COUNTRY = g.defaultCountryPDL;
  return e;
}

RecipientVerdict completeRecipient(Employee& e, const QString& countryCode, int32_t countryPdl,
                                   int language) {
  RecipientVerdict v;
  v.address = checkAddress(e.PROV.str(), e.COUNTRY_CODE.str(), language);
  v.maySave = v.address.ok;
  if (v.maySave && limitedBoxesFilled(e) > kLimitedBoxesAllowed) {
    v.maySave = false;
    v.tooManyLimited = true;
    v.limitCaption = QCoreApplication::translate("RecipientRules", "ERROR requiring correction");
    v.limitText = QCoreApplication::translate("RecipientRules", "A maximum of six, please.");
  }
  e.PRINT_T4E = slipFlag(e);
  e.COUNTRY_CODE = countryCode;
  e.PDL_COUNTRY = countryPdl;
  return v;
}

QStringList recipientIdentityLines(const Employee& e) {
  QStringList lines(5);
  int n = 0;
  for (const TextBase* t : {static_cast<const TextBase*>(&e.NAME_01), static_cast<const TextBase*>(&e.NAME_02),
                            static_cast<const TextBase*>(&e.ADDR_01), static_cast<const TextBase*>(&e.ADDR_02)})
    if (!t->isBlank()) lines[n++] = t->str();
  if (!e.CITY.isBlank()) lines[n] = e.CITY.str();
  if (e.PROV.str() != QLatin1String("ZZ")) {
    QString line = lines[n];
    while (line.endsWith(' ')) line.chop(1);
    lines[n] = line + "  " + e.PROV.str() + "  " + e.PCODE.str();
  }
  return lines;
}

}  // namespace t4e
