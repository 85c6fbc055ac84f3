/*
 * Builds the run-time descriptions of the program's record structs: the fields with their type,
 * size and offset, the keys over them, the value checks, and for some a function that fills in
 * starting values. The field macros derive each description from the struct member itself, and a
 * make function per struct then adds keys and checks that refer to fields by their index in the
 * list. The public functions each build their layout on the first call and hand out the same
 * object from then on. The payer layout needs the employee layout while it is being built, and
 * four further layouts are views of these two.
 */
#include "records/records.h"

#include <cstddef>

namespace t4e {
namespace {

// Declared without a body on purpose of the type check: a struct member of a type with no
// specialization below stops the compilation instead of getting a wrong description.
template <class T> constexpr FieldType typeOf();
template <> constexpr FieldType typeOf<uint8_t>() { return FieldType::UInt8; }
template <> constexpr FieldType typeOf<int16_t>() { return FieldType::Int16; }
template <> constexpr FieldType typeOf<uint16_t>() { return FieldType::UInt16; }
template <> constexpr FieldType typeOf<int32_t>() { return FieldType::Int32; }

// The general form serves the plain integers, which have no width or places of their own. Text and
// Decimal carry their sizes as template arguments, and the two specializations below read them
// from there: a Decimal<9, 2> member gives width 9 and places 2.
template <class T> struct Shape { static constexpr FieldType type = typeOf<T>(); static constexpr int width = 0, places = 0; };
template <int N> struct Shape<Text<N>> { static constexpr FieldType type = FieldType::Text; static constexpr int width = N, places = 0; };
template <int D, int P> struct Shape<Decimal<D, P>> { static constexpr FieldType type = FieldType::Decimal; static constexpr int width = D, places = P; };

// The type, sizes and offset come from the member's declaration, so changing a member in the
// struct changes its description with it. The prefix must be a string literal, because it is
// joined to the member's name at compile time: USER_ID of Payer becomes "PYR:USER_ID".
#define T4E_FIELD(S, prefix, member, group)                                              \
  FieldDesc{prefix ":" #member, Shape<decltype(S::member)>::type,                       \
            Shape<decltype(S::member)>::width, Shape<decltype(S::member)>::places,      \
            offsetof(S, member), group, nullptr}

// Shorthands that fix the struct and its prefix. They stay defined to the end of the file, so
// below this point one of these letters directly followed by a parenthesis is a field entry, and a
// new function or variable should not use such a name.
#define P(m, g) T4E_FIELD(Payer, "PYR", m, g)
#define E(m, g) T4E_FIELD(Employee, "EMP", m, g)
#define T(m, g) T4E_FIELD(Transmitter, "TRA", m, g)
#define U(m, g) T4E_FIELD(User, "USR", m, g)

// A yes/no field: 0 or 1, nothing else.
ValueCheck flag(const RecordLayout& l, const char* column) {
  // The column is looked up in the layout passed in, so the layout must have its field list before
  // this is called.
  return {l.fieldIndex(column), 0, 1, nullptr, "0 .. 1"};
}

// Sets the starting values of a payer record. The pointer has no type, so it must point to a
// Payer; members not named here keep what they held. The province and country are each set twice,
// as text and as a lookup value, and the two must be changed together.
void primePayer(void* r) {
  auto& p = *static_cast<Payer*>(r);
  p.SLIPPROV = "BC";
  p.SLIPCOUNTRY_CODE = "CAN";
  p.YEAR = kCurrentTaxYear;
  p.FILINGMETHOD = "1";
  p.SUMMARYTYPE = "0";
  p.T1013_CONSENT = "2";
  p.CONTACTDEFAULT = p.CERTIFYDATE = p.CERTIFYDEFAULT = 1;
  p.PDL_SLIPPROV = kLookupBritishColumbia;
  p.PDL_SLIPCOUNTRY = kLookupCanada;
}

// The employee's counterpart of primePayer, under the same conditions: the pointer must be to an
// Employee, and the text and lookup values of province and country belong together.
void primeEmployee(void* r) {
  auto& e = *static_cast<Employee*>(r);
  e.PROV = "BC";
  e.COUNTRY_CODE = "CAN";
  e.PDL_PROV = kLookupBritishColumbia;
  e.PDL_COUNTRY = kLookupCanada;
}

// The layout is made in two steps, fields first and then keys, checks and cascades, because the
// later parts name fields by index and the indexes can only be looked up once the list exists. The
// constants at the top are the group names that the fields share; the identifying fields have no
// group.
RecordLayout makePayer() {
  const char* name = "PYR:SLIP_NAME";
  const char* misc = "PYR:SLIP_MISC";
  const char* fed = "PYR:FED_SUMMARY";
  const char* cert = "PYR:SUMMARY_CERTIFICATION";
  const char* pdl = "PYR:PDLOOKUPVALUES";
  RecordLayout l{"Payer", "PYR", "Payer", 549, true,
                 {P(AUTOINC, nullptr), P(USER_ID, nullptr), P(DATAORGAMCXL, nullptr),
                  P(SLIPNAME_01, name), P(SLIPNAME_02, name), P(SLIPADDR_01, name),
                  P(SLIPADDR_02, name), P(SLIPCITY, name), P(SLIPPCODE, name), P(SLIPPROV, name),
                  P(SLIPCOUNTRY_CODE, name), P(YEAR, misc), P(NUMBERONFILE, misc),
                  P(NUMBERSLIPST4E, misc), P(MEMO, misc), P(BUSNUMPD7A, fed),
                  P(REMITTANCE_T4, fed), P(LANGUAGEISFRENCH, fed), P(FILINGMETHOD, fed),
                  P(SUMMARYTYPE, fed), P(T1013_CONSENT, cert), P(FILERNAME_03, cert),
                  P(CONTACTDEFAULT, cert), P(CONTACTNAME, cert), P(CONTACTPHONE, cert),
                  P(CONTACTPHONEEXTN, cert), P(CERTIFYDATE, cert), P(CERTIFYDEFAULT, cert),
                  P(CERTIFYTITLE, cert), P(PDL_SLIPPROV, pdl), P(PDL_SLIPCOUNTRY, pdl)},
                 {},
                 {},
                 primePayer};
  const int autoinc = l.fieldIndex("AUTOINC");
  // The name and user keys end with AUTOINC, so payers with the same name or user are ordered by
  // their number.
  l.keys = {{"PYR:KeyAutoInc", {autoinc}, true, false, true},
            {"PYR:KeySumName", {l.fieldIndex("SLIPNAME_01"), autoinc}, false, true},
            {"PYR:KeyUser", {l.fieldIndex("USER_ID"), autoinc}, false, false}};
  l.checks = {flag(l, "LANGUAGEISFRENCH"), flag(l, "CONTACTDEFAULT"), flag(l, "CERTIFYDATE"),
              flag(l, "CERTIFYDEFAULT")};
  // Ties a payer's AUTOINC to PAYERAUTOINC of the employee file. The layout function is passed
  // uncalled, but the index lookup beside it calls it, so the employee layout is built while this
  // one is still under construction. makeEmployee must therefore never ask for the payer layout:
  // each static would wait for the other.
  l.cascades = {{kEmployeeFileName, employeeLayout, autoinc,
                 employeeLayout().fieldIndex("PAYERAUTOINC")}};
  return l;
}

// Follows the same two steps as makePayer, but has no cascades, as the employee is the dependent
// side of that link.
RecordLayout makeEmployee() {
  const char* name = "EMP:EMPLOYEE_NAME";
  const char* misc = "EMP:SLIP_MISC";
  const char* amt = "EMP:T4_SLIPAMOUNTS";
  const char* pdl = "EMP:PDL_LOOKUP";
  RecordLayout l{"Employee", "EMP", "Employee", 335, true,
                 {E(PAYERAUTOINC, nullptr), E(AUTOINC, nullptr), E(USER_ID, nullptr),
                  E(SURNAME_1, name), E(GIVEN_1, name), E(INITIAL_1, name), E(NAME_01, name),
                  E(NAME_02, name), E(ADDR_01, name), E(ADDR_02, name), E(CITY, name),
                  E(PROV, name), E(PCODE, name), E(COUNTRY_CODE, name), E(SIN_1, name),
                  E(PRINT_T4E, misc), E(LANGUAGEISFRENCH, misc), E(T4E_07_REPAYMENTRATE, amt),
                  E(T4E_14_TOTALBENEFITSPAID, amt), E(T4E_15_REGULARBENEFITS, amt),
                  E(T4E_17_EMPLOYMENTBENEFITS, amt), E(T4E_18_TAXEXEMPTBENEFITS, amt),
                  E(T4E_20_TUITIONTAXABLE, amt), E(T4E_21_TUITIONNONTAXABLE, amt),
                  E(T4E_22_INCOMETAX, amt), E(T4E_23_INCOMETAXQUE, amt),
                  E(T4E_24_NONRESIDENTTAX, amt), E(T4E_26_OVERPAYMENTREPAID, amt),
                  E(T4E_27_REVERSAL_INCOMETAX, amt), E(T4E_30_TOTALREPAYMENT, amt),
                  E(T4E_33_CONSOLIDATEDREVENUE, amt), E(T4E_36_QUEPARENTAL, amt),
                  E(PDL_PROV, pdl), E(PDL_COUNTRY, pdl)},
                 {},
                 {},
                 primeEmployee};
  const int rate = l.fieldIndex("T4E_07_REPAYMENTRATE");
  // The macro spells a name just as the member is spelled, here all in capitals; this field gets a
  // label in mixed case instead. The index was taken beforehand and serves the range check below
  // as well.
  l.fields[rate].label = "EMP:T4E_07_RepaymentRate";
  const int payer = l.fieldIndex("PAYERAUTOINC"), autoinc = l.fieldIndex("AUTOINC");
  // Three of the keys begin with the payer's number, which keeps the employees of one payer
  // together, by name, by user or by their own number. KeyAutoInc leaves the payer out and so runs
  // over the employees of all payers.
  l.keys = {{"EMP:KeyName", {payer, l.fieldIndex("NAME_01"), autoinc}, true, false},
            {"EMP:KeyUser", {payer, l.fieldIndex("USER_ID"), autoinc}, true, false},
            {"EMP:KeyAutoInc", {autoinc}, true, false, true},
            {"EMP:KeyPayer", {payer, autoinc}, false, false}};
  // The SIN is filed as nine digits.
  l.checks = {{rate, 0, 100, nullptr, "0 .. 100"},
              {l.fieldIndex("SIN_1"), 0, 999999999, nullptr, "0 .. 999999999"},
              flag(l, "PRINT_T4E"), flag(l, "LANGUAGEISFRENCH")};
  return l;
}

// Has no function for starting values. Of its two checks, TECHSEX is held to the letters "MF" with
// the numeric limits left at 0, while FEDMMNUMBER has a numeric range and no letters.
RecordLayout makeTransmitter() {
  const char* s = "TRA:SENDER";
  const char* f = "TRA:FEDERAL";
  const char* q = "TRA:QUEBEC";
  const char* n = "TRA:SERIALNUMBERS";
  const char* pdl = "TRA:PDLOOKUPVALUES";
  RecordLayout l{"Transmitter", "TRA", "Transmitter", 364, true,
                 {T(AUTOINC, nullptr), T(NAME01, s), T(NAME02, s), T(ADDR01, s), T(ADDR02, s),
                  T(CITY, s), T(PROV, s), T(POSTCODE, s), T(TECHSEX, s), T(TECHNAME, s),
                  T(TECHPHONE, s), T(TECHEXTENSION, s), T(TECHEMAIL, s), T(TECHFAX, s),
                  T(ACCTGNAME, s), T(ACCTGPHONE, s), T(ACCTGEXTENSION, s),
                  T(LANGUAGEISFRENCH, s), T(FEDMMNUMBER, f), T(FEDDATATYPE, f),
                  T(FEDTRANSMITTERTYPE, f), T(QUENPNUMBER, q), T(QUEENTERPRISENUM, q),
                  T(QUEIDENTIFIER, q), T(QUEDATATYPE, q), T(QUETRANSMITTERTYPE, q),
                  T(QUERELEVESOURCE, q), T(SERIAL_R1_LASER, n), T(SERIAL_R3_LASER, n),
                  T(SERIAL_R4_LASER, n), T(SERIAL_R24_LASER, n), T(SERIAL_R1_MFILE, n),
                  T(SERIAL_R3_MFILE, n), T(SERIAL_R4_MFILE, n), T(SERIAL_R24_MFILE, n),
                  T(PDL_PROV, pdl), T(PDL_COUNTRY, pdl)},
                 {},
                 {},
                 nullptr};
  l.keys = {{"TRA:KeyAutoInc", {l.fieldIndex("AUTOINC")}, true, false, true}};
  // The transmitter number is filed as six digits after "MM".
  l.checks = {{l.fieldIndex("TECHSEX"), 0, 0, "MF", "'Male','Female'"},
              {l.fieldIndex("FEDMMNUMBER"), 0, 999999, nullptr, "0 .. 999999"}};
  return l;
}

// Also without starting values. AUTOINC and USERNAME stand outside the groups, and each has a key
// of its own.
RecordLayout makeUsers() {
  const char* d = "USR:DEFAULTS";
  const char* c = "USR:CONSENTFORM";
  RecordLayout l{"Users", "USR", "Users", 365, true,
                 {U(AUTOINC, nullptr), U(USERNAME, nullptr), U(TAXOFFICE, d), U(TAXOFFICENAME, d),
                  U(CONTACTSURNAME, d), U(CONTACTGIVENNAME, d), U(CONTACTPHONE, d),
                  U(CERTIFYTITLE, d), U(PATHLASTUSED, d), U(FIRMNAME1, c), U(FIRMNAME2, c),
                  U(FIRMNAME3, c), U(FIRMNAME4, c), U(FIRMNAME5, c), U(FIRMPHONE, c)},
                 {},
                 {},
                 nullptr};
  l.keys = {{"USR:KeyAutoInc", {l.fieldIndex("AUTOINC")}, true, false, true},
            {"USR:KeyUserName", {l.fieldIndex("USERNAME")}, true, false}};
  l.checks = {{l.fieldIndex("TAXOFFICE"), 0, 99, nullptr, "0 .. 99"}};
  return l;
}

// Small enough that the keys below use field positions as plain numbers instead of looking them
// up.
RecordLayout makeLookup() {
  RecordLayout l{"Lookup", "LOO", "Lookup", 47, false,
                 {T4E_FIELD(Lookup, "LOO", AUTOINC, nullptr), T4E_FIELD(Lookup, "LOO", TOPIC, nullptr),
                  T4E_FIELD(Lookup, "LOO", ABBREVIATION, nullptr),
                  T4E_FIELD(Lookup, "LOO", DESC, nullptr)},
                 {},
                 {},
                 nullptr};
  // The positions are 0 AUTOINC, 1 TOPIC, 2 ABBREVIATION and 3 DESC, so {1, 2} sorts by topic and
  // then abbreviation. Moving a field in the list above changes the keys without any compile
  // error; the same holds for the layouts below that use numbers.
  l.keys = {{"LOO:KeyAutoInc", {0}, true, true, true},
            {"LOO:Key_Code", {1, 2}, true, true},
            {"LOO:Key_Desc", {1, 3}, true, true}};
  return l;
}

RecordLayout makeTagFile() {
  const char* g = "TF_:VEMBAADDITIONS";
  RecordLayout l{"TagFile_", "TF_", "TagFile", 0, true,
                 {T4E_FIELD(TagFile, "TF_", USR, nullptr), T4E_FIELD(TagFile, "TF_", TBL, nullptr),
                  T4E_FIELD(TagFile, "TF_", PTR, nullptr), T4E_FIELD(TagFile, "TF_", VAL, nullptr),
                  T4E_FIELD(TagFile, "TF_", PAYERAUTOINC, g), T4E_FIELD(TagFile, "TF_", SUMNAME, g)},
                 {},
                 {},
                 nullptr};
  // The first two parts, USR and TBL, are common to the three keys, so one user's tags for one
  // table lie together. PAYERKEY then takes 5 before 4: SUMNAME first, and PAYERAUTOINC to order
  // equal names.
  l.keys = {{"TF_:PtrKey", {0, 1, 2}, true, true},
            {"TF_:ValKey", {0, 1, 3}, false, false},
            {"TF_:PAYERKEY", {0, 1, 5, 4}, false, true}};
  return l;
}

RecordLayout makeTagFilePos() {
  RecordLayout l{"TagFilePos_", "TP_", "TagFilePos", 0, true,
                 {T4E_FIELD(TagFilePos, "TP_", USR, nullptr), T4E_FIELD(TagFilePos, "TP_", TBL, nullptr),
                  T4E_FIELD(TagFilePos, "TP_", POS, nullptr), T4E_FIELD(TagFilePos, "TP_", VAL, nullptr)},
                 {},
                 {},
                 nullptr};
  // Built like the tag file's first two keys, with POS at position 2 in place of PTR.
  l.keys = {{"TP_:PosKey", {0, 1, 2}, true, false}, {"TP_:ValKey", {0, 1, 3}, false, false}};
  return l;
}

RecordLayout makeTagSet() {
  RecordLayout l{"TagSet_", "TS_", "TagSet", 0, true,
                 {T4E_FIELD(TagSet, "TS_", TBL, nullptr), T4E_FIELD(TagSet, "TS_", USR, nullptr),
                  T4E_FIELD(TagSet, "TS_", SOURCE, nullptr), T4E_FIELD(TagSet, "TS_", DATE, nullptr),
                  T4E_FIELD(TagSet, "TS_", COUNT, nullptr),
                  T4E_FIELD(TagSet, "TS_", DESCRIPTION, nullptr)},
                 {},
                 {},
                 nullptr};
  // Here TBL is position 0 and USR position 1, the reverse of the two tag files, so {1, 0} means
  // user and then table. {1, 2, 3} is user, source and date.
  l.keys = {{"TS_:TblKey", {0}, true, false},
            {"TS_:UsrTblKey", {1, 0}, false, false},
            {"TS_:UsrSourceDateKey", {1, 2, 3}, false, false}};
  return l;
}

RecordLayout makePrintOne() {
  RecordLayout l{"PrintOne", "ONE", "PrintOne", 0, true,
                 {T4E_FIELD(PrintOne, "ONE", AUTOINC, nullptr), T4E_FIELD(PrintOne, "ONE", USER, nullptr),
                  T4E_FIELD(PrintOne, "ONE", TAGNUMBER, nullptr),
                  T4E_FIELD(PrintOne, "ONE", PAYERAUTOINC, nullptr),
                  T4E_FIELD(PrintOne, "ONE", NAME, nullptr),
                  T4E_FIELD(PrintOne, "ONE", RCPTAUTOINC, nullptr)},
                 {},
                 {},
                 nullptr};
  // KeyPrintSeq covers every field but AUTOINC in list order: user, tag number, payer number,
  // name, recipient number. The order of the fields above thus decides the order of this key.
  l.keys = {{"ONE:KeyAutoInc", {0}, true, false, true},
            {"ONE:KeyPrintSeq", {1, 2, 3, 4, 5}, false, true}};
  return l;
}

// Uses a shorthand of its own, undefined again right after the list, since none of these fields
// has a group.
RecordLayout makeImportMark() {
#define M(m) T4E_FIELD(ImportMark, "IMK", m, nullptr)
  RecordLayout l{"ImportMark", "IMK", "ImportMark", 0, true,
                 {M(AUTOINC), M(PAYERAUTOINC), M(KIND), M(DIGEST), M(FILESIZE), M(LASTLINE), M(COMPLETE),
                  M(STOREDAT), M(FILENAME)},
                 {},
                 {},
                 nullptr};
#undef M
  // KeyFile is made of PAYERAUTOINC, KIND, DIGEST and FILESIZE. FILENAME is not part of it, so two
  // marks that differ only in the file name have equal keys.
  l.keys = {{"IMK:KeyAutoInc", {0}, true, false, true},
            {"IMK:KeyFile", {1, 2, 3, 4}, true, false}};
  return l;
}

}  // namespace

// Building inside a function static lets one layout ask for another whatever the order of the
// definitions, and the language makes the first call thread-safe. The references stay valid until
// the program's statics are destroyed.
const RecordLayout& payerLayout() { static const RecordLayout l = makePayer(); return l; }
const RecordLayout& employeeLayout() { static const RecordLayout l = makeEmployee(); return l; }
const RecordLayout& transmitterLayout() { static const RecordLayout l = makeTransmitter(); return l; }
const RecordLayout& usersLayout() { static const RecordLayout l = makeUsers(); return l; }
const RecordLayout& lookupLayout() { static const RecordLayout l = makeLookup(); return l; }
const RecordLayout& tagFileLayout() { static const RecordLayout l = makeTagFile(); return l; }
const RecordLayout& tagFilePosLayout() { static const RecordLayout l = makeTagFilePos(); return l; }
const RecordLayout& tagSetLayout() { static const RecordLayout l = makeTagSet(); return l; }
const RecordLayout& printOneLayout() { static const RecordLayout l = makePrintOne(); return l; }
const RecordLayout& importMarkLayout() { static const RecordLayout l = makeImportMark(); return l; }
// The views start from the finished payer or employee layout and give it another name and prefix,
// so a change to the fields of the base is made in one place. Asking for a view builds its base
// first if need be.
const RecordLayout& payer2Layout() { static const RecordLayout l = payerLayout().view("Payer2", "PYR2", true); return l; }
const RecordLayout& recipient2Layout() { static const RecordLayout l = employeeLayout().view("Recipient2", "EMP2", true); return l; }
const RecordLayout& payer2011Layout() { static const RecordLayout l = payerLayout().view("Payer2011", "P110", false); return l; }
const RecordLayout& employee2011Layout() { static const RecordLayout l = employeeLayout().view("Employee2011", "C110", false); return l; }

QString importMarkFileName(const QString& payerFile) {
  return payerFile.left(payerFile.lastIndexOf('/') + 1) + QLatin1String(kImportMarkFileName);
}

}  // namespace t4e
