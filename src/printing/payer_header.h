#pragma once
#include <QDateTime>
#include <QString>

#include "printing/report_layout.h"
#include "printing/report_pass.h"
#include "records/records.h"

// The page header of the reports that list payer by payer (recipient list,
// reconciliation, audit): date and time on the left, the payer and the title in the
// middle, the tax year and the data type on the right. The payer texts are set
// before the payer's first page begins.
namespace t4e::report {

// "Date:" and "Time:" with the report's start at the top left of a page header.
void addStartedAt(Band& header, const QDateTime& started, int language);

void addPayerHeader(Band& header, const ReportContext& context, const QString& title);
void setPayerHeader(Band& header, const Payer& payer, const ReportContext& context);

// The page of these reports: portrait, Arial 8, that header at (250, 250), 792
// high, the body from (250, 1052), and the page number in the footer.
ReportLayout payerReportLayout(const QString& jobName, const ReportContext& context, const QString& title);

// "Page " and the page number in four positions, centred in 813 from x in a
// footer at (250, 10500).
void addPageFooter(ReportLayout& layout, int x);

}  // namespace t4e::report
