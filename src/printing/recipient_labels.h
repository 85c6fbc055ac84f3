#pragma once
#include "printing/label_run.h"

// PrintRecipientLabels: one label per recipient queued for job 504 by the current
// operator (G:User), in queue order (payer number, then recipient name), for the
// recipients the quantities ask for.
namespace t4e::report {

QString recipientLabelsJobName();  // "Mailing Labels - Recipient"

LabelPrintResult PrintRecipientLabels(Session& session, const LabelPrintRequest& request, Canvas& canvas,
                                      const Progress& progress = {});

}  // namespace t4e::report
