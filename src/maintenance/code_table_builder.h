#pragma once
#include "records/status.h"

// Makes the code tables "English.TPS" and "French.TPS" from the committed
// sources (code_table_source.h).
namespace t4e {

// Builds each of the two files that is missing in the working directory. A file
// is written under a temporary name and renamed when complete, so an interrupted
// build never leaves a partial table. Files already present are left alone.
Status ensureCodeTables();

}  // namespace t4e
