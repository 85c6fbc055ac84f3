/*
 * Keeps the job codes and their display names in one table, which both the code list and the name
 * lookup read.
 */
#include "selection/job_codes.h"

#include <QCoreApplication>

namespace t4e::job {
namespace {

struct JobEntry {
  int16_t code;
  const char* name;
};

// Keep the rows in ascending code order, because knownCodes() copies them as they stand. The names
// are only marked for translation here; jobName() translates at each call, so it follows the
// language in force.
const JobEntry kJobs[] = {
    {TransferData, QT_TRANSLATE_NOOP("JobCodes", "Transfer Data")},
    {AuditReport, QT_TRANSLATE_NOOP("JobCodes", "Audit Report - T4E")},
    {RecipientList, QT_TRANSLATE_NOOP("JobCodes", "Recipient List")},
    {Reconciliation, QT_TRANSLATE_NOOP("JobCodes", "Reconciliation Report")},
    {InternetFiling, QT_TRANSLATE_NOOP("JobCodes", "Make RevCan T4E Diskette")},
    {PayerLabels, QT_TRANSLATE_NOOP("JobCodes", "Mailing Labels")},
    {Slips, QT_TRANSLATE_NOOP("JobCodes", "T4E Slips")},
    {RecipientLabels, QT_TRANSLATE_NOOP("JobCodes", "Mailing Labels")},
};

}  // namespace

const std::vector<int16_t>& knownCodes() {
  static const std::vector<int16_t> codes = [] {
    std::vector<int16_t> out;
    for (const JobEntry& j : kJobs) out.push_back(j.code);
    return out;
  }();
  return codes;
}

QString jobName(int16_t code) {
  for (const JobEntry& j : kJobs)
    if (j.code == code) return QCoreApplication::translate("JobCodes", j.name);
  return {};
}

}  // namespace t4e::job
