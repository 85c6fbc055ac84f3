#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "records/records.h"
#include "records/storage.h"

// The code table `Lookup` of the interface language ("English.TPS" or
// "French.TPS"): coded lists by topic that the forms read. The program never
// edits it; code_table_builder.h makes the two files.
namespace t4e {

namespace topic {
inline constexpr int32_t Countries = 1;            // G:PDL_Country; code = ISO 3166 alpha-3
inline constexpr int32_t Provinces = 2;            // Canadian provinces and territories
inline constexpr int32_t States = 3;               // US states and DC
inline constexpr int32_t ProvState = 4;            // G:PDL_ProvState; every address code, "ZZ"
inline constexpr int32_t Languages = 7;
inline constexpr int32_t SummaryTypes = 9;
inline constexpr int32_t FilingMethods = 10;
inline constexpr int32_t DataTypes = 14;
inline constexpr int32_t FedTransmitterTypes = 15;
inline constexpr int32_t QueTransmitterTypes = 16;
inline constexpr int32_t QueReleveSources = 17;
inline constexpr int32_t ReconBoxes = 27;
}  // namespace topic

// The province code of an address outside Canada and the United States.
inline constexpr const char* kOutsideCode = "ZZ";
// A drop list's text holds at most this many characters.
inline constexpr int kDropListLimit = 255;

// The physical name of the code table of the interface language.
QString lookupFileName();

// The keys of the code table.
int lookupKeyByCode();  // LOO:Key_Code: topic, abbreviation
int lookupKeyByDesc();  // LOO:Key_Desc: topic, description

// Reads the code table through one session (a window's or a run's).
class CodeTable {
 public:
  explicit CodeTable(Session& session);
  Session& session() const { return session_; }
  // Message 26 (fatal "File Access Error") when the file is missing or unreadable.
  Status open();
  void close();

  std::optional<Lookup> byNumber(int32_t autoinc);
  // Through LOO:Key_Code and LOO:Key_Desc: case-insensitive, trailing blanks ignored.
  std::optional<Lookup> byCode(int32_t topic, const QString& code);
  std::optional<Lookup> byDesc(int32_t topic, const QString& desc);
  // Every entry of a topic, in code order (byCodeOrder) or description order.
  std::vector<Lookup> entries(int32_t topic, bool byCodeOrder = true);

  // The drop-list filler: the descriptions of the topic's entries in code order,
  // trailing blanks removed, joined by "|". The text holds at most 255 characters;
  // an item that does not fit whole is left out with every item after it.
  QString dropListText(int32_t topic);
  QStringList dropListItems(int32_t topic);

  // The failure of the last look-up that found nothing because the table could
  // not be read (success when it found its entry or there was none).
  const Status& readError() const { return readError_; }

 private:
  std::optional<Lookup> fetch(int key, const std::vector<KeyValue>& values);
  std::optional<Lookup> found(const Status& s);
  Session& session_;
  File<Lookup> file_;
  Status readError_;
};

// Country from province: what the form does after a province is chosen (and on a
// new payer or transmitter once the default province is placed).
struct CountryDerivation {
  bool countryLocked = true;        // the country entry is read-only afterwards
  std::optional<Lookup> country;    // the country to show and store; none: keep it
};
// A code of topic 2 gives Canada; any other code but "ZZ" the United States;
// "ZZ" unlocks the country entry and leaves the country as it was. When topic 1
// lacks "CAN" or "USA" the country is left as it was, still locked.
CountryDerivation deriveCountry(CodeTable& table, const QString& province);

// The country-code refresh on saving a payer or recipient: the code of the entry
// numbered pdlCountry, or "CAN" with number 4 when there is none.
struct CountryRef {
  QString code;
  int32_t pdl = 0;
};
CountryRef refreshCountryCode(CodeTable& table, int32_t pdlCountry);

}  // namespace t4e
