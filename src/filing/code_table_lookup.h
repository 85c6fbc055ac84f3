#pragma once
#include "filing/return_records.h"
#include "maintenance/code_table.h"

namespace t4e::filing {

// The work records' code look-up through the code table of a run's session.
class CodeTableLookup : public CodeLookup {
 public:
  explicit CodeTableLookup(CodeTable& table) : table_(&table) {}
  std::optional<QString> abbreviation(int32_t n) const override {
    const std::optional<Lookup> row = table_->byNumber(n);
    if (!row) return std::nullopt;
    return row->ABBREVIATION.str();
  }

 private:
  CodeTable* table_;
};

}  // namespace t4e::filing
