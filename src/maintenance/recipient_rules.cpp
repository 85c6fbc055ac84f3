/*
 * Applies the rules of a recipient's record: its defaults, full name, derived boxes, slip flag and
 * the checks on completion. Boxes are reached by field name through the employee layout, so the
 * box lists hold names and one counting helper serves both the slip flag and the seven-box limit.
 * deriveBoxes belongs before completeRecipient, which judges boxes 14 and 30 as they stand in the
 * record.
 */
#include "maintenance/recipient_rules.h"

#include <QCoreApplication>

#include "maintenance/payer_rules.h"

namespace t4e {

namespace {
// The name must be a field of the employee layout, as the index found is used directly.
const FieldDesc& fieldOf(const char* name) {
  const RecordLayout& l = employeeLayout();
  return l.fields[l.fieldIndex(QString::fromLatin1(name))];
}

// The fields of a list of names, looked up once.
std::vector<const FieldDesc*> fieldsOf(std::initializer_list<const char*> names) {
  std::vector<const FieldDesc*> out;
  for (const char* n : names) out.push_back(&fieldOf(n));
  return out;
}

// Goes through the whole list even after a hit, because `count` needs the full number. Zero and
// negative amounts are not counted.
bool anyAbove0(const Employee& e, const std::vector<const FieldDesc*>& fields, int* count = nullptr) {
  int n = 0;
  for (const FieldDesc* f : fields)
    if (field::getInt(*f, &e) > 0) ++n;
  if (count) *count = n;
  return n > 0;
}

const char* const kLimited[] = {"T4E_18_TAXEXEMPTBENEFITS",   "T4E_24_NONRESIDENTTAX",
                                "T4E_26_OVERPAYMENTREPAID",   "T4E_27_REVERSAL_INCOMETAX",
                                "T4E_30_TOTALREPAYMENT",      "T4E_33_CONSOLIDATEDREVENUE",
                                "T4E_36_QUEPARENTAL"};

// Sets a derived box when the sum fits; false when it does not.
template <int D>
bool setSum(Decimal<D, 2>& box, std::initializer_list<int64_t> parts) {
  // Added up in 64 bits, so a total too large for the box reaches set() whole and is refused
  // there. The parts are scaled amounts: 100000 and 50000 give 150000, which is 1500.00.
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

// An unknown box number gives 0, the same as an empty box; slipBoxField tells the two apart.
int64_t boxAmount(const Employee& e, const QString& number) {
  const FieldDesc* f = slipBoxField(number);
  return f ? field::getInt(*f, &e) : 0;
}

void composeFullName(Employee& e) {
  // With all three parts empty the text is a comma and two blanks, trimmed to the comma alone: one
  // character, so NAME_01 is left blank.
  QString name = e.SURNAME_1.str() + ", " + e.GIVEN_1.str() + ' ' + e.INITIAL_1.str();
  while (name.endsWith(' ')) name.chop(1);
  e.NAME_01 = name.size() < 2 ? QString() : name;
  e.NAME_02 = QString();
}

// Box 14 comes first, and a sum that does not fit ends the work there: box 30 then keeps its old
// value too.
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
  // Looked up on the first call and kept, so later calls go straight to the field values.
  static const auto slipBoxes =
      fieldsOf({"T4E_14_TOTALBENEFITSPAID", "T4E_15_REGULARBENEFITS", "T4E_17_EMPLOYMENTBENEFITS",
                "T4E_18_TAXEXEMPTBENEFITS", "T4E_20_TUITIONTAXABLE", "T4E_21_TUITIONNONTAXABLE",
                "T4E_22_INCOMETAX", "T4E_23_INCOMETAXQUE", "T4E_26_OVERPAYMENTREPAID"});
  return anyAbove0(e, slipBoxes) ? 1 : 0;
}

QStringList limitedBoxFields() {
  QStringList out;
  for (const char* f : kLimited) out << QString::fromLatin1(f);
  return out;
}

int limitedBoxesFilled(const Employee& e) {
  static const auto limited = fieldsOf({kLimited[0], kLimited[1], kLimited[2], kLimited[3],
                                        kLimited[4], kLimited[5], kLimited[6]});
  int n = 0;
  anyAbove0(e, limited, &n);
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

// Both checks only report; the flag and the country are set on the record even when it may not be
// saved.
RecipientVerdict completeRecipient(Employee& e, const QString& countryCode, int32_t countryPdl,
                                   int language) {
  RecipientVerdict v;
  v.address = checkAddress(e.PROV.str(), e.COUNTRY_CODE.str(), language);
  v.maySave = v.address.ok;
  // Box 30 is one of the seven, so an amount in box 26 alone fills two of them once the boxes are
  // derived. Only all seven filled goes over the limit.
  if (v.maySave && limitedBoxesFilled(e) > kLimitedBoxesAllowed) {
    v.maySave = false;
    v.tooManyLimited = true;
    v.limitCaption = QCoreApplication::translate("RecipientRules", "ERROR requiring correction");
    v.limitText = QCoreApplication::translate("RecipientRules", "A maximum of six, please.");
  }
  e.PRINT_T4E = slipFlag(e);
  // Has to follow checkAddress, which judges the code the record had before this refresh.
  e.COUNTRY_CODE = countryCode;
  e.PDL_COUNTRY = countryPdl;
  return v;
}

QStringList recipientIdentityLines(const Employee& e) {
  return nameAndAddressLines({&e.NAME_01, &e.NAME_02, &e.ADDR_01, &e.ADDR_02}, e.CITY.str(),
                             e.PROV.str(), e.PCODE.str(), nullptr);
}

}  // namespace t4e
