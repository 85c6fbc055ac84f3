#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The check of every field of a return work record against its layout before the
// record goes into the XML return: digits where the layout has digits (the whole
// width, zero-filled, no sign), the codes each code field may hold, letters for
// the province and country codes, the business number's shape. A record the
// filing run wrote always passes; a damaged one is named by its field and what
// the field holds.
namespace t4e::filing {

struct FieldDamage {
  QString field;     // "SLIP:SIN_1"; empty when every field fits
  QByteArray value;  // the field's bytes as they are in the record
  bool ok() const { return field.isEmpty(); }
};

// Checks a record of type "915", "190" or "391" (432 bytes); any other type has
// no layout and passes.
FieldDamage checkWorkRecord(QByteArrayView record);

// What the layout wants in the field, in words ("9 digits"); 0 English, 1 French,
// -1 G:Language.
QString fieldRuleText(const QString& field, int width, int language = -1);

}  // namespace t4e::filing
