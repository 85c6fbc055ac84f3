/*
 * Reads a comma-separated list of box numbers into the report's columns, stopping at the first one
 * the report does not know.
 */
#include "cli/recon_boxes.h"

#include <QStringList>

#include "cli/cli_operator.h"

namespace t4e::cli {

QString readBoxes(const QString& text, reports::ReconColumns* columns) {
  const QStringList parts = text.split(',');
  if (parts.size() > reports::kReconColumns) return "--boxes takes at most six boxes";
  *columns = {};
  // Columns follow the order typed; 14,22 fills the first two and leaves the others as reset
  // above. A refusal midway leaves the earlier boxes in *columns, so they count only when the
  // result is empty.
  for (int i = 0; i < parts.size(); ++i) {
    int64_t box = 0;
    const reports::ReconBox* b = readWhole(parts[i].trimmed(), &box) ? reports::reconBoxOfSlipBox(int(box)) : nullptr;
    if (!b) return "--boxes: " + parts[i] + " is not a box of the report (14 15 17 18 20 21 22 23 24 26 27 30 33 36)";
    (*columns)[i] = b->number;
  }
  return {};
}

}  // namespace t4e::cli
