// libFuzzer target: the line reader of the special import. Whatever a line holds
// (in whatever bytes the file was written), it is stored or refused with a reason:
// a stored recipient fits every field of its record, its flag follows its boxes,
// and its payer is the one fixed for the import.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "maintenance/recipient_rules.h"
#include "records/records.h"
#include "transfer/record_fit.h"
#include "transfer/special_import.h"
#include "transfer/special_line.h"

namespace {
std::optional<int32_t> someCodes(int32_t topic, const QString& code) {
  if (code == QLatin1String("BC") || code == QLatin1String("QC")) return topic == 1 ? std::nullopt : std::optional<int32_t>(183);
  if (code == QLatin1String("WA")) return topic == 4 ? std::optional<int32_t>(237) : std::nullopt;
  if (code == QLatin1String("CAN")) return 4;
  if (code == QLatin1String("USA")) return 1;
  return std::nullopt;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text = t4e::decodeLine(bytes, !bytes.isEmpty() && (bytes[0] & 1));
  for (const QString& line : text.split('\n')) {
    const t4e::SpecialLine r = t4e::readSpecialLine(line, 7, someCodes);
    if (r.refused) {
      if (r.reason.isEmpty()) abort();
      continue;
    }
    const t4e::Employee& e = r.recipient;
    if (t4e::recordMisfit(t4e::employeeLayout(), &e)) abort();
    if (e.PAYERAUTOINC != 7 || e.AUTOINC != 0) abort();
    if (e.PRINT_T4E != t4e::slipFlag(e)) abort();
    if (e.T4E_14_TOTALBENEFITSPAID.scaled != e.T4E_17_EMPLOYMENTBENEFITS.scaled) abort();
    if (e.SURNAME_1.isBlank()) abort();
  }
  return 0;
}
