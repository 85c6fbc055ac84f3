/*
 * Makes up demonstration payers and recipients from a seed and stores them. Random values come
 * from a generator passed by reference, so the order of draws is part of the result: adding or
 * moving one shifts whatever follows on that stream. seedData first makes sure of the code tables,
 * then of an operator and a transmitter in one change, and the transmitter's data type goes on
 * into the payers. Each payer is inserted before its recipients are made, because they carry its
 * number. Recipients gather in a batch that is stored whenever it is full and once more at the
 * end.
 */
#include "maintenance/seed_data.h"

#include <QHash>
#include <QString>
#include <vector>

#include "maintenance/code_table.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "shell/globals.h"

namespace t4e {

namespace {

// A small generator of our own, so that a seed gives the same data everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // The state moves on by a fixed odd step, so it runs through all 64-bit values before one comes
  // back; the shifts and multiplications then spread it over the whole result. The arithmetic
  // counts on unsigned values wrapping.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The remainder gives 0 to n - 1, so n must be at least 1.
  int below(int n) { return int(next() % uint64_t(n)); }
  // Both ends are included: between(1, 3) is 1 + below(3), so 1, 2 or 3.
  int between(int low, int high) { return low + below(high - low + 1); }
  // Takes one draw whatever the percentage: chance(20) is true for 0 to 19 out of 0 to 99.
  bool chance(int percent) { return below(100) < percent; }
  template <class T, size_t N> const T& pick(const T (&items)[N]) { return items[below(int(N))]; }

 private:
  uint64_t state_;
};

// Some of these texts hold accents in UTF-8, so they are converted with fromUtf8 where they are
// picked. Adding or removing an entry changes what a given seed picks.
const char* const kSurnames[] = {
    "Smith", "Brown", "Tremblay", "Martin", "Roy", "Wilson", "MacDonald", "Gagnon", "Johnson",
    "Taylor", "Campbell", "Anderson", "Leblanc", "Lee", "Bouchard", "Gauthier", "Morin", "Wong",
    "Thompson", "White", "Clark", "Lavoie", "Fortin", "Scott", "Stewart", "Chen", "Pelletier",
    "Bélanger", "Lévesque", "Young", "Walker", "Robinson", "Harris", "Kelly", "Murphy", "Singh",
    "Patel", "Nguyen", "Fraser", "Reid", "Ross", "Côté", "Girard", "Dubois", "Bergeron", "Hall",
    "King", "Wright", "Mitchell", "Hughes", "Cloutier", "Ouellet", "Paquette", "Simard", "Boucher",
    "Sutherland", "McKenzie", "Kowalski", "Friesen", "Sandhu"};
const char* const kGiven[] = {
    "James", "Mary", "Robert", "Linda", "Michael", "Sarah", "David", "Karen", "Daniel", "Emily",
    "Paul", "Jennifer", "Mark", "Susan", "Kevin", "Jessica", "Brian", "Lisa", "Jason", "Amanda",
    "Ryan", "Nicole", "Eric", "Megan", "Scott", "Rachel", "Andrew", "Laura", "Steven", "Heather",
    "Jean", "Marie", "Luc", "Julie", "Marc", "Isabelle", "Pierre", "Nathalie", "François",
    "Geneviève", "Mathieu", "Chantal", "Stéphane", "Josée", "Yves", "Sylvie", "André", "Mélanie",
    "Raj", "Priya", "Wei", "Mei", "Tyler", "Brittany", "Dylan", "Ashley", "Noah", "Olivia"};
const char* const kStreets[] = {
    "Main St", "King St W", "Queen St E", "Oak Ave", "Maple Dr", "Elm St", "Cedar Cres",
    "Rue Principale", "Rue Saint-Denis", "Boul. René-Lévesque", "Church St", "Victoria Rd",
    "Park Ave", "Lakeshore Blvd", "Portage Ave", "Jasper Ave", "Robson St", "Water St",
    "Spring Garden Rd", "Albert St", "Broadway", "Centre St", "Rue Sherbrooke", "Highfield Rd"};
// Eighteen letters; makeRecipient draws its index with below(18), so the two must change together.
const char* const kInitials = "ABCDEFGHJKLMNPRSTW";
const char* const kCompanyFirst[] = {
    "Northern", "Pacific", "Maple", "Atlantic", "Prairie", "Laurentian", "Coastal", "Summit",
    "Harbour", "Great Lakes", "Boréal", "Rocky Mountain", "Fundy", "Cascade", "Aurora",
    "Riverside", "Granite", "Evergreen", "Polar", "Chinook"};
const char* const kCompanySecond[] = {
    "Logistics", "Fisheries", "Forest Products", "Construction", "Health Services", "Dairy",
    "Transport", "Mining", "Hospitality", "Retail Group", "Manufacturing", "Services",
    "Seafoods", "Landscaping", "Print Works", "Agri-Foods"};
const char* const kCompanyEnd[] = {"Ltd.", "Inc.", "Corp.", "Co-op", "Limited", "Ltée"};

struct Place {
  const char* prov;
  const char* city;
  const char* postal;  // first letters of its postal codes
  int weight;
};
// Canadian places, weighted roughly by population.
const Place kCanada[] = {
    {"ON", "Toronto", "M", 14}, {"ON", "Ottawa", "K", 5},  {"ON", "Hamilton", "L", 4},
    {"ON", "Sudbury", "P", 2},  {"ON", "London", "N", 3},  {"QC", "Montréal", "H", 10},
    {"QC", "Québec", "G", 5},   {"QC", "Sherbrooke", "J", 3}, {"BC", "Vancouver", "V", 8},
    {"BC", "Victoria", "V", 3}, {"AB", "Calgary", "T", 6}, {"AB", "Edmonton", "T", 5},
    {"MB", "Winnipeg", "R", 4}, {"SK", "Regina", "S", 2},  {"SK", "Saskatoon", "S", 2},
    {"NS", "Halifax", "B", 3},  {"NB", "Moncton", "E", 2}, {"NL", "St. John's", "A", 2},
    {"PE", "Charlottetown", "C", 1}, {"NT", "Yellowknife", "X", 1}, {"YT", "Whitehorse", "Y", 1},
    {"NU", "Iqaluit", "X", 1}};
// Picked evenly, without regard to the weights. The postal text is the first three of five digits;
// makeAddress adds the other two.
const Place kStates[] = {{"NY", "Buffalo", "142", 1}, {"WA", "Seattle", "981", 1},
                         {"MI", "Detroit", "482", 1}, {"ME", "Portland", "041", 1},
                         {"FL", "Orlando", "328", 1}};
struct Abroad {
  const char* country;
  const char* city;
  const char* postal;
};
// These postal codes are used as they stand, and makeAddress gives such addresses the province
// "ZZ".
const Abroad kAbroad[] = {{"FRA", "Paris", "75008"},       {"GBR", "London", "SW1A 1AA"},
                          {"DEU", "Berlin", "10115"},      {"MEX", "Guadalajara", "44100"},
                          {"PHL", "Manila", "1000"},       {"IRL", "Dublin", "D02"},
                          {"AUS", "Sydney", "2000"},       {"JAM", "Kingston", "JMAKN"}};

// Code-table numbers of the few codes the data uses, read once each.
struct Codes {
  CodeTable* table;
  QHash<QString, int32_t> numbers;
  // Asks the table only for a pair of topic and code not met before. A code the table lacks is
  // remembered with its fallback `otherwise`, so it is not looked up again either.
  int32_t number(int32_t topic, const QString& code, int32_t otherwise) {
    const QString key = QString::number(topic) + code;
    auto it = numbers.find(key);
    if (it != numbers.end()) return *it;
    const auto e = table->byCode(topic, code);
    return *numbers.insert(key, e ? e->AUTOINC : otherwise);
  }
  int32_t province(const QString& code) { return number(topic::ProvState, code, 0); }
  int32_t country(const QString& code) { return number(topic::Countries, code, kLookupCanada); }
};

// The address of a payer or a recipient.
struct Address {
  QString line1, city, prov, postal, country;
  int32_t pdlProv = 0, pdlCountry = 0;
};

// Only the first character of `first` is used; the rest is drawn, so "M" can become "M5J 2J2".
QString canadianPostalCode(Random& r, const char* first) {
  // Twenty letters, to match below(20) in the next line.
  const char* letters = "ABCEGHJKLMNPRSTVWXYZ";
  auto letter = [&] { return QChar(letters[r.below(20)]); };
  auto digit = [&] { return QChar('0' + r.below(10)); };
  // One draw per statement: the order of operands inside one expression is the
  // compiler's choice, and the same seed must give the same code everywhere.
  QString code = QChar(first[0]);
  code += digit();
  code += letter();
  code += ' ';
  code += digit();
  code += letter();
  code += digit();
  return code;
}

// Mostly Canada; `usPercent` in the United States and `abroadPercent` elsewhere.
Address makeAddress(Random& r, Codes& codes, int usPercent, int abroadPercent) {
  Address a;
  const int number = r.between(1, 9999);
  a.line1 = QString::number(number) + ' ' + QString::fromUtf8(r.pick(kStreets));
  // One roll from 0 to 99 falls into three bands. With abroadPercent 1 and usPercent 3, a 0 is
  // abroad, 1 to 3 the United States and 4 to 99 Canada.
  const int roll = r.below(100);
  if (roll < abroadPercent) {
    const Abroad& p = r.pick(kAbroad);
    a.city = QString::fromUtf8(p.city);
    a.prov = "ZZ";
    a.postal = p.postal;
    a.country = p.country;
  } else if (roll < abroadPercent + usPercent) {
    const Place& p = r.pick(kStates);
    a.city = p.city;
    a.prov = p.prov;
    // Starting at 10 keeps the added part at two digits: "142" and 37 give "14237".
    a.postal = QString::fromLatin1(p.postal) + QString::number(r.between(10, 99));
    a.country = "USA";
  } else {
    int total = 0;
    for (const Place& p : kCanada) total += p.weight;
    // The weights add up to 87, so w is 0 to 86. Each place passed takes its weight off until w
    // falls inside one: 20 less Toronto's 14 is 6, less Ottawa's 5 is 1, and 1 is below Hamilton's
    // 4.
    int w = r.below(total);
    const Place* place = &kCanada[0];
    for (const Place& p : kCanada) {
      if (w < p.weight) { place = &p; break; }
      w -= p.weight;
    }
    a.city = QString::fromUtf8(place->city);
    a.prov = place->prov;
    a.postal = canadianPostalCode(r, place->postal);
    a.country = "CAN";
  }
  a.pdlProv = codes.province(a.prov);
  // Canada and the United States have fixed numbers; only other countries go through the code
  // table.
  a.pdlCountry = a.country == "CAN" ? kLookupCanada : a.country == "USA" ? kLookupUsa : codes.country(a.country);
  return a;
}

// Nine digits whose last one is the check digit of the first eight.
int64_t withCheckDigit(int64_t eight) {
  // Tries the ten digits in turn and takes the first that passes. The callers give at most
  // 99999999, so the largest candidate, 999999999, still fits int32_t.
  for (int d = 0; d < 10; ++d)
    if (sinOrBnPasses(int32_t(eight * 10 + d))) return eight * 10 + d;
  return 0;
}
// The range keeps the first digit between 1 and 7.
int32_t makeSin(Random& r) { return int32_t(withCheckDigit(r.between(10000000, 79999999))); }
int64_t makeBusinessNumber(Random& r) {
  const int64_t root = withCheckDigit(r.between(10000000, 99999999));
  // Four more digits follow the nine of the root: a draw of 2 appends 0002.
  return root * 10000 + r.between(1, 3);
}
int64_t makePhone(Random& r) {
  static const int areas[] = {416, 514, 604, 403, 780, 204, 306, 902, 506, 709, 613, 819};
  const int64_t area = areas[r.below(12)];
  // Area 416 and 5550100 make 4165550100. The local part starts at 2000000, so it has seven digits
  // and the whole number ten.
  return area * 10000000 + r.between(2000000, 9999999);
}

// Amounts are whole cents: 412 dollars and 37 cents make 41237. The cents come on top, so the
// highest result is highDollars and 99 cents.
int64_t cents(Random& r, int lowDollars, int highDollars) {
  const int64_t dollars = r.between(lowDollars, highDollars);
  return dollars * 100 + r.below(100);
}

Payer makePayer(Random& r, Codes& codes, int index, const QString& dataType) {
  Payer p = newPayer(G());
  // The name grows one statement at a time so that the three picks are drawn in a fixed order.
  QString name = QString::fromUtf8(r.pick(kCompanyFirst)) + ' ';
  name += QString::fromUtf8(r.pick(kCompanySecond)) + ' ';
  name += QString::fromUtf8(r.pick(kCompanyEnd));
  p.SLIPNAME_01 = name;
  if (r.chance(20)) p.SLIPNAME_02 = "Payroll Department";
  // Three letters of the name and the position counted from 1: a "Northern" company at index 0
  // gets "NOR00001". The number keeps the IDs of one run apart when names repeat.
  p.USER_ID = name.left(3).toUpper().remove(' ') + QString::number(index + 1).rightJustified(5, '0');
  const Address a = makeAddress(r, codes, 3, 1);
  p.SLIPADDR_01 = a.line1;
  if (r.chance(25)) p.SLIPADDR_02 = "Suite " + QString::number(r.between(100, 2500));
  p.SLIPCITY = a.city;
  p.SLIPPROV = a.prov;
  p.SLIPPCODE = a.postal;
  p.SLIPCOUNTRY_CODE = a.country;
  p.PDL_SLIPPROV = a.pdlProv;
  p.PDL_SLIPCOUNTRY = a.pdlCountry;
  // The chance is drawn for Quebec only. That still follows the seed, because the province came
  // from the same stream.
  p.LANGUAGEISFRENCH = a.prov == "QC" && r.chance(80) ? 1 : 0;
  p.YEAR = G().currentTaxYear;
  // The type that ensureTransmitter handed back, so that payer and transmitter agree.
  p.DATAORGAMCXL = dataType;
  p.FILINGMETHOD = "3";
  p.SUMMARYTYPE = "0";
  p.BUSNUMPD7A.set(makeBusinessNumber(r));
  p.CONTACTDEFAULT = r.chance(50) ? 1 : 0;
  const QString given = QString::fromUtf8(r.pick(kGiven));
  p.CONTACTNAME = given + ' ' + QString::fromUtf8(r.pick(kSurnames));
  p.CONTACTPHONE.set(makePhone(r));
  if (r.chance(30)) p.CONTACTPHONEEXTN.set(r.between(10, 999));
  p.CERTIFYTITLE = r.chance(50) ? "Payroll Manager" : "Controller";
  p.FILERNAME_03 = p.CONTACTNAME.str();
  p.MEMO = "Demonstration payer";
  // Every eighth payer is not ready for Internet filing, for one reason or another.
  if (index % 8 == 7) {
    // Indexes 7, 15, 23 and 31 take the four cases in turn, and 39 starts again with the first. No
    // case draws a number, so the recipients made next from the same stream stay as they were.
    switch ((index / 8) % 4) {
      case 0: p.FILINGMETHOD = "1"; p.MEMO = "Files on paper"; break;
      case 1: p.YEAR = QString::number(G().lastYear()); p.MEMO = "Last year's return"; break;
      case 2: p.DATAORGAMCXL = QString(); p.MEMO = "No data type chosen yet"; break;
      default: p.BUSNUMPD7A.set(0); p.MEMO = "Business number still to come"; break;
    }
  }
  return p;
}

// Continues on the stream its payer was drawn from. The order matters: the names before
// composeFullName, the benefit boxes before deriveBoxes, and the tax after it.
Employee makeRecipient(Random& r, Codes& codes, const GlobalValues& g, int32_t payer) {
  Employee e = newRecipient(payer, g);
  const Address a = makeAddress(r, codes, 2, 1);
  const bool quebec = a.prov == "QC";
  e.SURNAME_1 = QString::fromUtf8(r.pick(kSurnames));
  e.GIVEN_1 = QString::fromUtf8(r.pick(kGiven));
  if (r.chance(40)) e.INITIAL_1 = QString(QChar(kInitials[r.below(18)]));
  composeFullName(e);
  e.USER_ID = QString::number(r.between(1, 999999)).rightJustified(6, '0');
  e.ADDR_01 = a.line1;
  if (r.chance(10)) e.ADDR_02 = "Apt " + QString::number(r.between(1, 1200));
  e.CITY = a.city;
  e.PROV = a.prov;
  e.PCODE = a.postal;
  e.PDL_PROV = a.pdlProv;
  e.COUNTRY_CODE = a.country;
  e.PDL_COUNTRY = a.pdlCountry;
  // Half of the recipients with province "ZZ" have no number, stored as 0; everyone else gets one
  // that passes the check.
  e.SIN_1 = a.prov == "ZZ" && r.chance(50) ? 0 : makeSin(r);
  e.LANGUAGEISFRENCH = quebec && r.chance(85) ? 1 : 0;

  // Of 400 recipients about 8 come here: some 4 get only box 24, 2 only box 27 and 2 nothing.
  if (r.chance(2)) {
    // No slip: nothing, or only a non-resident tax or a reversal.
    if (r.chance(50)) e.T4E_24_NONRESIDENTTAX.set(cents(r, 10, 900));
    else if (r.chance(50)) e.T4E_27_REVERSAL_INCOMETAX.set(cents(r, 10, 900));
  } else {
    e.T4E_15_REGULARBENEFITS.set(cents(r, 400, 24000));
    if (r.chance(8)) e.T4E_17_EMPLOYMENTBENEFITS.set(cents(r, 100, 6000));
    if (r.chance(4)) e.T4E_18_TAXEXEMPTBENEFITS.set(cents(r, 100, 3000));
    if (r.chance(3)) e.T4E_20_TUITIONTAXABLE.set(cents(r, 200, 4000));
    if (r.chance(2)) e.T4E_21_TUITIONNONTAXABLE.set(cents(r, 200, 4000));
    if (quebec && r.chance(20)) e.T4E_36_QUEPARENTAL.set(cents(r, 500, 15000));
    if (r.chance(2)) e.T4E_33_CONSOLIDATEDREVENUE.set(cents(r, 100, 2000));
    if (r.chance(5)) {
      e.T4E_26_OVERPAYMENTREPAID.set(cents(r, 50, 3000));
      // The rate is set only beside a repaid amount: 30 in about seven cases of ten, otherwise
      // 100.
      e.T4E_07_REPAYMENTRATE = uint8_t(r.chance(70) ? 30 : 100);
    }
    if (r.chance(3)) e.T4E_27_REVERSAL_INCOMETAX.set(cents(r, 20, 800));
    // A quarter of box 15 in whole cents, the fraction dropped: 100001 gives 25000. Box 15 must
    // therefore be set first.
    if (a.prov == "ZZ") e.T4E_24_NONRESIDENTTAX.set(e.T4E_15_REGULARBENEFITS.scaled / 4);
  }
  deriveBoxes(e);
  // Nothing above sets box 14, so it is read only after deriveBoxes has run.
  const int64_t taxable = e.T4E_14_TOTALBENEFITSPAID.scaled - e.T4E_18_TAXEXEMPTBENEFITS.scaled;
  // Recipients with province "ZZ" are left out: their tax is box 24. Without a taxable amount
  // there is no tax to work out.
  if (taxable > 0 && a.prov != "ZZ") {
    const int percent = quebec ? r.between(5, 10) : r.between(10, 20);
    // Multiplied before dividing, so only a fraction of a cent is lost: 12345 at 15 percent gives
    // 1851.
    e.T4E_22_INCOMETAX.set(taxable * percent / 100);
    if (quebec) e.T4E_23_INCOMETAXQUE.set(taxable * r.between(8, 15) / 100);
  }
  completeRecipient(e, e.COUNTRY_CODE.str(), e.PDL_COUNTRY, 0);
  return e;
}

// Adds a user only to an empty file. `added` is written only after an insert was tried, so the
// caller must start it at false.
Status ensureOperator(File<User>& users, Random& r, bool* added) {
  const int64_t n = users.count();
  if (n < 0) return countFailed(users);
  if (n > 0) return {};
  users.prime();
  users->USERNAME = "Demonstration Operator";
  users->TAXOFFICE = 0;
  users->CONTACTSURNAME = "Whitfield";
  users->CONTACTGIVENNAME = "Dana";
  users->CONTACTPHONE.set(makePhone(r));
  users->CERTIFYTITLE = "Payroll Manager";
  users->FIRMNAME1 = "Northwind Payroll Services";
  users->FIRMNAME2 = "200 Bay St, Suite 1400";
  users->FIRMNAME3 = "Toronto ON  M5J 2J2";
  users->FIRMPHONE.set(4165550100);
  const Status st = users.insert();
  *added = st.ok();
  return st;
}

Status ensureTransmitter(File<Transmitter>& t, Codes& codes, Random& r, QString* dataType, bool* added) {
  const int64_t n = t.count();
  if (n < 0) return countFailed(t);
  if (n > 0) {
    // A transmitter on file stays as it is; the first record only supplies the data type for the
    // new payers.
    t.setOrder(0);
    const Status st = t.next();
    if (st.ok()) *dataType = t->FEDDATATYPE.str();
    return st;
  }
  t.prime();
  t->NAME01 = "Northwind Payroll Services";
  t->ADDR01 = "200 Bay St";
  t->ADDR02 = "Suite 1400";
  t->CITY = "Toronto";
  t->PROV = "ON";
  t->POSTCODE = "M5J 2J2";
  t->TECHSEX = "F";
  t->TECHNAME = "Dana Whitfield";
  t->TECHPHONE.set(4165550100);
  t->TECHEXTENSION.set(214);
  t->TECHEMAIL = "payroll@northwind.example";
  t->ACCTGNAME = "Sam Okafor";
  t->ACCTGPHONE.set(4165550101);
  t->LANGUAGEISFRENCH = "0";
  t->FEDMMNUMBER = r.between(100000, 999999);
  t->FEDDATATYPE = "1";
  t->FEDTRANSMITTERTYPE = "2";
  t->QUEDATATYPE = t->QUETRANSMITTERTYPE = t->QUERELEVESOURCE = "1";
  t->PDL_PROV = codes.province("ON");
  t->PDL_COUNTRY = kLookupCanada;
  const Status st = t.insert();
  *dataType = "1";
  *added = st.ok();
  return st;
}

}  // namespace

// Stops at the first failure and returns it. `result` may be null. It is filled once the payer
// loop has ended, even on an error, so the counts then show how far the run came; earlier returns
// leave it untouched.
Status seedData(const SeedOptions& options, SeedResult* result) {
  SeedResult done;
  Status s = ensureCodeTables();
  if (!s.ok()) return s;
  Session session;
  CodeTable table(session);
  s = table.open();
  if (!s.ok()) return s;
  // A code table that cannot be read would give every address no province.
  table.byNumber(kLookupCanada);
  if (!table.readError().ok()) return table.readError();
  Codes codes{&table, {}};
  Random firm(options.seed);
  QString dataType;
  {
    // Looked for and added in one change: two runs at once never add two.
    File<User> users(session, QString::fromLatin1(kUsersFile));
    File<Transmitter> transmitter(session, QString::fromLatin1(kTransmitterFile));
    s = users.open();
    if (s.ok()) s = transmitter.open();
    if (!s.ok()) return s;
    // The enclosing block bounds this change: it is over, and both files are out of scope, before
    // the payer and recipient stores are opened.
    Transaction change(session);
    s = change.status();
    if (s.ok()) s = ensureOperator(users, firm, &done.operatorAdded);
    if (s.ok()) s = ensureTransmitter(transmitter, codes, firm, &dataType, &done.transmitterAdded);
    if (s.ok()) s = change.commit();
    if (!s.ok()) {
      // The flags were set at the inserts, but without the commit neither record counts as added.
      done.operatorAdded = done.transmitterAdded = false;
      return s;
    }
  }

  PayerStore payers(session);
  RecipientStore recipients(session);
  s = payers.open();
  if (s.ok()) s = recipients.open();
  if (!s.ok()) return s;
  // Files that cannot be read take nothing: a payer is never added without the
  // recipients it is to have.
  if (payers.file().count() < 0) return countFailed(payers.file());
  if (recipients.file().count() < 0) return countFailed(recipients.file());

  const GlobalValues g = G();
  // Widened before multiplying: 100000 payers with 50000 recipients each would overflow an int.
  const int64_t total = int64_t(options.payers) * options.recipientsPerPayer;
  // A batch of 0 or less becomes 1; a negative number turned into size_t would be enormous.
  const size_t batchSize = size_t(std::max(1, options.batch));
  std::vector<Employee> batch;
  batch.reserve(batchSize);
  // Counts and empties the batch only after it was stored. On a failure the status reaches `s`,
  // which ends both loops.
  auto store = [&] {
    Status st = recipients.insertMany(batch);
    if (!st.ok()) return st;
    done.recipientsAdded += int64_t(batch.size());
    batch.clear();
    if (options.progress) options.progress(done.recipientsAdded, total);
    return st;
  };
  for (int i = 0; i < options.payers && s.ok(); ++i) {
    // Each payer draws from its own stream: its data does not depend on the batches.
    Random r(options.seed * 1000003ull + uint64_t(i) * 7919ull + 17);
    Payer p = makePayer(r, codes, i, dataType);
    // Must come before the recipients are made, since they take p.AUTOINC as their payer.
    s = payers.insert(p);
    if (!s.ok()) break;
    ++done.payersAdded;
    for (int j = 0; j < options.recipientsPerPayer && s.ok(); ++j) {
      batch.push_back(makeRecipient(r, codes, g, p.AUTOINC));
      // A batch may span payers. With 3 payers of 2000 recipients and a batch of 5000, the first
      // store comes halfway through the third payer, and the last 1000 wait for the store after
      // the loop.
      if (batch.size() >= batchSize) s = store();
    }
  }
  if (s.ok() && !batch.empty()) s = store();
  if (result) *result = done;
  return s;
}

}  // namespace t4e
