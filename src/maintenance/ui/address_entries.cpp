/*
 * Lets the province entry drive the country entry. The rules come from free functions; this class
 * applies their answers to the two widgets.
 */
#include "maintenance/ui/address_entries.h"

#include <QApplication>

#include "maintenance/identifiers.h"
#include "shell/globals.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {

AddressEntries::AddressEntries(CodedEntry* province, CodedEntry* country, CodeTable& table)
    : QObject(province), province_(province), country_(country), table_(table) {
  // The province entry is this object's parent, so the connection lasts as long as both do.
  connect(province_, &CodedEntry::chosen, this, [this] { deriveCountry(); });
}

void AddressEntries::deriveCountry() {
  // The prefix is needed: the member of the same name hides the free function.
  const CountryDerivation d = t4e::deriveCountry(table_, province_->code());
  country_->setLocked(d.countryLocked);
  // Without a derived country the present choice stays.
  if (d.country) country_->select(*d.country);
  province_->setMarked(false);
  country_->setMarked(false);
}

void AddressEntries::lockByProvince() { country_->setLocked(province_->code() != kOutsideCode); }

bool AddressEntries::checkConsistency(const QString& province, const QString& countryCode, bool beep) {
  const AddressVerdict v = checkAddress(province, countryCode, G().language);
  if (v.ok) return true;
  province_->setFocus(Qt::OtherFocusReason);
  province_->setMarked(true);
  country_->setMarked(true);
  // Handles waiting events, so the marks can be painted before the message blocks.
  if (beep) QApplication::processEvents();
  showMessage(v.caption, v.text, MessageIcon::Stop, QMessageBox::Ok, QMessageBox::Ok, beep,
              province_->window());
  return false;
}

}  // namespace t4e::ui
