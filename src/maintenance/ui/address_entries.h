#pragma once
#include <QObject>

#include "maintenance/code_table.h"
#include "maintenance/ui/coded_entry.h"

// The province and country entries of an address form, working together:
//
// - a province chosen (typed or from its list) derives the country: a code of
//   Canada's provinces gives Canada, any other code but "ZZ" the United States,
//   both with the country entry locked; "ZZ" unlocks it so that a country can be
//   chosen. Either way the red marks of a failed check go.
// - on OK, the consistency rule: "ZZ" with Canada or the United States is refused
//   with both entries marked red, the focus on the province and the message.
//
// The form stores the entries' choices through their chosen() signals; a country
// set by the derivation arrives through the country entry's chosen() as well.
namespace t4e::ui {

class AddressEntries : public QObject {
  Q_OBJECT
 public:
  AddressEntries(CodedEntry* province, CodedEntry* country, CodeTable& table);

  // The derivation, from the province the entry shows.
  void deriveCountry();
  // The lock of the country entry for a record just shown, without changing it.
  void lockByProvince();
  // The rule on OK; false when the form may not be saved. `beep`: the hand beep
  // before the message (recipient form).
  bool checkConsistency(const QString& province, const QString& countryCode, bool beep);

 private:
  CodedEntry* province_;
  CodedEntry* country_;
  CodeTable& table_;
};

}  // namespace t4e::ui
