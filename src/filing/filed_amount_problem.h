#pragma once
#include <QString>
#include <cstdint>

#include "records/records.h"

// A value of a payer's return that the fixed-width work file cannot carry: its
// amount fields have no sign and a fixed number of digits. The filing run stops
// on one before any file is written, naming the payer, the recipient and the box.
namespace t4e::filing {

struct FiledAmountProblem {
  enum Kind {
    NegativeAmount,    // a slip box or box 24 below zero
    TotalTooLarge,     // a summary total beyond 13 digits
    TooManySlips,      // a payer's slip count beyond 7 digits
    TooManySummaries,  // more payers than the 6-digit summary count holds
    SlipCountDiffers,  // the payer's stored slip count is not the slips found
  };
  Kind kind = NegativeAmount;
  int box = 0;
  int64_t cents = 0;  // the negative amount
  QString payer;      // "name (identifier)"
  QString recipient;
  int64_t stored = 0, found = 0;  // SlipCountDiffers: the payer's counter, the slips read

  // Caption and text in a language (0 English, 1 French, -1 G:Language).
  QString caption(int language = -1) const;
  QString text(int language = -1) const;
};

QString describePayer(const Payer& p);
QString describeRecipient(const Employee& e);

// The first of the amounts a slip files (boxes 14, 15, 17, 20, 21, 22, 23 and 24)
// that is negative, or 0 when none is.
int negativeFiledBox(const Employee& e, int64_t* cents = nullptr);

}  // namespace t4e::filing
