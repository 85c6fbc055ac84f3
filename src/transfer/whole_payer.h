#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "maintenance/recipient_store.h"
#include "records/records.h"
#include "records/storage.h"

// Storing one payer with its recipients into a target's files, as one change
// across the two files: the payer gets a new number, its recipients new numbers
// and that payer number, and the payer's two counters are kept by the recipient
// store inside the same change. Nothing of the payer is stored unless all of it is.
namespace t4e {

// `payer` receives its new number; each recipient its new number. Whatever the
// payer's counters held, they end equal to the recipients stored with it.
Status storeWholePayer(RecipientStore& target, Payer& payer, std::vector<Employee>& recipients);

// Reads the recipients of a payer in entry order (EMP:KeyPayer). A recipient whose
// values do not fit its fields goes to `unusable` and reading goes on; without it,
// reading stops there.
Status readRecipientsOf(FileBase& recipients, int32_t payer, const std::function<void(const void*)>& take,
                        const std::function<void(const Status&)>& unusable = {});

// How the summary names a payer and a recipient of a source file.
QString payerLabel(const Payer& p);
QString recipientLabel(const Employee& e);

}  // namespace t4e
