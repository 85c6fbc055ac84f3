// libFuzzer target: what an operator types or pastes into number entries. Every
// parser refuses bad text cleanly, and what it accepts survives its display form.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "records/field_types.h"
#include "shell/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  if (const auto sin = t4e::parseSin(text)) {
    if (t4e::parseSin(t4e::formatSin(*sin)) != sin) abort();
  }
  if (const auto bn = t4e::parseBusinessNumber(text)) {
    if (t4e::parseBusinessNumber(t4e::formatBusinessNumber(*bn)) != bn) abort();
  }
  if (const auto phone = t4e::parseTelephone(text)) {
    if (t4e::parseTelephone(t4e::formatTelephone(*phone)) != phone) abort();
  }
  t4e::Decimal<9, 2> amount;
  if (amount.setText(text) == t4e::FieldResult::Ok) {
    t4e::Decimal<9, 2> again;
    if (again.setText(amount.text()) != t4e::FieldResult::Ok || again.scaled != amount.scaled) abort();
    if (amount.scaled >= t4e::Decimal<9, 2>::limit() || amount.scaled <= -t4e::Decimal<9, 2>::limit()) abort();
  }
  t4e::Text<30> field;
  if (field.set(text) != t4e::FieldResult::BadChar && field.str().size() > 30) abort();
  return 0;
}
