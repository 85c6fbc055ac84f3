#pragma once
#include <QString>

#include "printing/report_layout.h"
#include "printing/report_pass.h"
#include "records/records.h"

// The page header of the reports that list payer by payer (recipient list,
// reconciliation, audit): date and time on the left, the payer and the title in the
// middle, the tax year and the data type on the right. The payer texts are set
// before the payer's first page begins.
namespace t4e::report {

void addPayerHeader(Band& header, const ReportContext& context, const QString& title);
void setPayerHeader(Band& header, const Payer& payer, const ReportContext& context);

}  // namespace t4e::report
