#pragma once
#include <QString>

#include "reports/recon_columns.h"

namespace t4e::cli {

// --boxes N,N,...: the slip boxes of the reconciliation's columns as the column
// window's choice, up to six code-table numbers. Empty when read, else the reason.
QString readBoxes(const QString& text, reports::ReconColumns* columns);

}  // namespace t4e::cli
