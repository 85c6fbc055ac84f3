/*
 * Reads a payer's recipients through callbacks and stores a payer with its recipients inside one
 * transaction. The payer is inserted first, because the recipients need the number that insert
 * assigns.
 */
#include "transfer/whole_payer.h"

#include <QCoreApplication>

#include "records/file_walk.h"

namespace t4e {

Status storeWholePayer(RecipientStore& target, Payer& payer, std::vector<Employee>& recipients) {
  Transaction change(target.session());
  if (!change.status().ok()) return change.status();
  File<Payer>& payers = target.payers();
  payers.rec = payer;
  payers->AUTOINC = 0;
  // A payer without recipients skips insertMany, so a count of 20 brought from the source would
  // otherwise stay on file.
  payers->NUMBERONFILE = 0;
  payers->NUMBERSLIPST4E = 0;
  Status s = payers.insert();
  if (!s.ok()) return s;
  const int32_t number = payers->AUTOINC;
  for (Employee& e : recipients) e.PAYERAUTOINC = number;
  if (!recipients.empty()) s = target.insertMany(recipients);
  if (s.ok()) s = change.commit();
  // Set only after the commit, so on failure the caller's payer keeps its old number.
  if (s.ok()) payer.AUTOINC = number;
  return s;
}

Status readRecipientsOf(FileBase& recipients, int32_t payer, const std::function<void(const void*)>& take,
                        const std::function<void(const Status&)>& unusable) {
  static const int byPayer = employeeLayout().keyIndex("EMP:KeyPayer");
  recipients.setOrder(byPayer, {KeyValue(payer)});
  recipients.seekFirst();
  for (;;) {
    Status s;
    if (readStep(recipients, &s) == ReadStep::End) return {};
    // For a good, an unusable and a good record, take runs twice and unusable once; without
    // unusable, the second record ends the reading with its status.
    if (s.unusableRecord && unusable) {
      unusable(s);
      continue;
    }
    if (!s.ok()) return s;
    take(recipients.buffer());
  }
}

QString payerLabel(const Payer& p) {
  return QCoreApplication::translate("t4e::WholePayer", "Payer %1 (number %2)").arg(p.SLIPNAME_01.str()).arg(p.AUTOINC);
}

QString recipientLabel(const Employee& e) {
  return QCoreApplication::translate("t4e::WholePayer", "Recipient %1 (number %2)").arg(e.NAME_01.str()).arg(e.AUTOINC);
}

}  // namespace t4e
