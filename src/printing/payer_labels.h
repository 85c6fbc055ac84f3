#pragma once
#include "printing/label_run.h"

// PrintPayerLabels: the labels of the payers tagged for job 17 by the current
// operator (G:User), in payer-name order, as many per payer as the quantities say.
namespace t4e::report {

QString payerLabelsJobName();  // "Mailing Labels - Payer"

LabelPrintResult PrintPayerLabels(Session& session, const LabelPrintRequest& request, Canvas& canvas,
                                  const Progress& progress = {});

}  // namespace t4e::report
