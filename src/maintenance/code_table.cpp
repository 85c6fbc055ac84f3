/*
 * Looks up entries of the lookup file by number, code or description, and builds drop lists and
 * country defaults from them. The single lookups end in found(), which separates a missing entry
 * from a read error and keeps the error in readError_. They share one file object and its record
 * buffer with entries(), so each read replaces the record before it.
 */
#include "maintenance/code_table.h"
#include "records/file_walk.h"

#include "shell/globals.h"

namespace t4e {
namespace {

QString withoutTrailingBlanks(QString s) {
  while (s.endsWith(' ')) s.chop(1);
  return s;
}
}  // namespace

int lookupKeyByCode() {
  // The key index is looked up by name once and kept for later calls.
  static const int k = lookupLayout().keyIndex("LOO:Key_Code");
  return k;
}
int lookupKeyByDesc() {
  static const int k = lookupLayout().keyIndex("LOO:Key_Desc");
  return k;
}

QString lookupFileName() { return G().lookupName; }

CodeTable::CodeTable(Session& session) : session_(session), file_(session, &lookupFileName) {}

Status CodeTable::open() { return file_.open(); }
void CodeTable::close() { file_.close(); }

std::optional<Lookup> CodeTable::found(const Status& s) {
  // An entry that is not there is a normal answer and clears the error; other failures are kept.
  // Both give the caller an empty result.
  readError_ = s.ok() || s.notFound() ? Status() : s;
  if (!s.ok()) return std::nullopt;
  return file_.rec;
}

std::optional<Lookup> CodeTable::fetch(int key, const std::vector<KeyValue>& values) {
  return found(file_.fetch(key, values));
}

std::optional<Lookup> CodeTable::byNumber(int32_t autoinc) {
  if (autoinc == 0) {
    readError_ = {};
    return std::nullopt;
  }
  return found(file_.fetchByAutoNumber(autoinc));
}

std::optional<Lookup> CodeTable::byCode(int32_t topic, const QString& code) {
  const QString c = withoutTrailingBlanks(code);
  if (c.isEmpty()) return std::nullopt;
  return fetch(lookupKeyByCode(), {topic, c});
}

std::optional<Lookup> CodeTable::byDesc(int32_t topic, const QString& desc) {
  const QString d = withoutTrailingBlanks(desc);
  if (d.isEmpty()) return std::nullopt;
  return fetch(lookupKeyByDesc(), {topic, d});
}

std::vector<Lookup> CodeTable::entries(int32_t topic, bool byCodeOrder) {
  std::vector<Lookup> out;
  file_.setOrder(byCodeOrder ? lookupKeyByCode() : lookupKeyByDesc(), {topic});
  file_.seekFirst();
  FileWalk walk(file_);
  while (walk.next()) out.push_back(file_.rec);
  readError_ = walk.status();  // the entries read before it are what is known
  return out;
}

QString CodeTable::dropListText(int32_t topic) {
  QString text;
  for (const Lookup& e : entries(topic)) {
    const QString item = withoutTrailingBlanks(e.DESC.str());
    const QString next = text.isEmpty() ? item : text + '|' + item;
    // Stops at the first entry that does not fit, even if a shorter one follows, so the list is an
    // unbroken run from the start with no item cut in two.
    if (next.size() > kDropListLimit) break;
    text = next;
  }
  return text;
}

QStringList CodeTable::dropListItems(int32_t topic) {
  const QString text = dropListText(topic);
  // Splitting an empty text would give a list with one empty item.
  return text.isEmpty() ? QStringList() : text.split('|');
}

CountryDerivation deriveCountry(CodeTable& table, const QString& province) {
  CountryDerivation d;
  // A code found among the provinces means Canada, any other code but kOutsideCode means the USA,
  // and kOutsideCode leaves the country open to choice.
  if (table.byCode(topic::Provinces, province)) {
    d.country = table.byCode(topic::Countries, "CAN");
  } else if (withoutTrailingBlanks(province) != kOutsideCode) {
    d.country = table.byCode(topic::Countries, "USA");
  } else {
    d.countryLocked = false;
  }
  return d;
}

CountryRef refreshCountryCode(CodeTable& table, int32_t pdlCountry) {
  // A number of 0 or one without an entry falls back to Canada.
  if (const auto e = table.byNumber(pdlCountry)) return {e->ABBREVIATION.str(), e->AUTOINC};
  return {QStringLiteral("CAN"), kLookupCanada};
}

}  // namespace t4e
