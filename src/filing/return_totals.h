#pragma once
#include <optional>

#include "filing/filed_amount_problem.h"
#include "filing/work_records.h"
#include "records/records.h"

// The summary record of a payer in an electronic return: header fields from the
// payer and its contact, the number of slips and the total of each filed box,
// added exactly in cents.
namespace t4e::filing {

// Clears the record and fills its header from the payer. The operator record (the
// current operator's Users record, nullptr when it cannot be found) is the contact
// when the payer uses the default contact.
void StartPayerSummary(SummaryRecord& sums, const Payer& payer, const User* operatorRecord);

// Adds a filed recipient's slip (already built from the recipient) to the totals,
// and the recipient's box 24, which the slip carries as other information. When a
// total or the slip count would no longer fit its field, nothing is added and the
// problem is returned (with the recipient named; the caller names the payer).
std::optional<FiledAmountProblem> AddSlipToSummary(SummaryRecord& sums, const SlipRecord& slip,
                                                   const Employee& recipient);

// Completes the record: the payer's identifier and the work file number "001".
// The filing run then counts the summary, appends the record to RCSumsT4E and its
// first 432 characters to the return work file.
void EndPayerSummary(SummaryRecord& sums, const Payer& payer);

// The first 432 characters: the summary as the return work file holds it.
QByteArray returnPart(const SummaryRecord& sums);

}  // namespace t4e::filing
