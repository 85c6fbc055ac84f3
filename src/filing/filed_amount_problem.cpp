/*
 * Finds a negative amount on a slip and words the messages for values a return cannot carry. The
 * slip check gives a box and its cents, the describe functions name the payer and the recipient,
 * and the problem object holds such values until its kind selects the caption and text, in English
 * or French.
 */
#include "filing/filed_amount_problem.h"

#include "records/file_messages.h"
#include "shell/formats.h"

namespace t4e::filing {

namespace {

QString described(const QString& name, const QString& id) {
  // Without an identifier the name stands alone, so no empty brackets appear: A with 42 gives A
  // (42).
  return id.isEmpty() ? name : name + " (" + id + ")";
}

}  // namespace

QString describePayer(const Payer& p) { return described(p.SLIPNAME_01.str(), p.USER_ID.str()); }

QString describeRecipient(const Employee& e) { return described(e.NAME_01.str(), e.USER_ID.str()); }

int negativeFiledBox(const Employee& e, int64_t* cents) {
  // The order of the entries decides which box is reported: with -500 in box 17 and -200 in box 22
  // the result is 17 and *cents is -500.
  const struct { int box; int64_t scaled; } filed[] = {
      {14, e.T4E_14_TOTALBENEFITSPAID.scaled}, {15, e.T4E_15_REGULARBENEFITS.scaled},
      {17, e.T4E_17_EMPLOYMENTBENEFITS.scaled}, {20, e.T4E_20_TUITIONTAXABLE.scaled},
      {21, e.T4E_21_TUITIONNONTAXABLE.scaled}, {22, e.T4E_22_INCOMETAX.scaled},
      {23, e.T4E_23_INCOMETAXQUE.scaled}, {24, e.T4E_24_NONRESIDENTTAX.scaled},
  };
  for (const auto& f : filed) {
    if (f.scaled < 0) {
      if (cents) *cents = f.scaled;
      return f.box;
    }
  }
  // *cents is not written on this path, so it has meaning only after a nonzero result.
  return 0;
}

QString FiledAmountProblem::caption(int language) const {
  return isFrench(language) ? QString::fromUtf8("Déclaration non faite") : QString("Return Not Made");
}

QString FiledAmountProblem::text(int language) const {
  const bool fr = isFrench(language);
  const QString box2 = QString::number(box).rightJustified(2, '0');
  QString what;
  // The kind decides which fields must be filled beforehand: cents matters only for
  // NegativeAmount, box for that and TotalTooLarge, stored and found only for SlipCountDiffers.
  switch (kind) {
    case NegativeAmount:
      // The four strings go in with one arg() call, which replaces in a single pass, so a name
      // that contains %2 is not expanded again.
      what = fr ? QString::fromUtf8("Payeur %1, bénéficiaire %2 : la case %3 contient %4. "
                                    "La déclaration ne peut porter un montant négatif.")
                      .arg(payer, recipient, box2, formatAmount(cents))
                : QString("Payer %1, recipient %2: box %3 holds %4. "
                          "The return cannot carry a negative amount.")
                      .arg(payer, recipient, box2, formatAmount(cents));
      break;
    case TotalTooLarge:
      // The limit is spelled out in both languages: 11 digits and 2 decimals make the 13 digits of
      // a summary total, so a change of that width has to reach both texts.
      what = fr ? QString::fromUtf8("Payeur %1, bénéficiaire %2 : le total de la case %3 dépasserait "
                                    "99 999 999 999,99, le plus que la déclaration peut porter.")
                      .arg(payer, recipient, box2)
                : QString("Payer %1, recipient %2: the total of box %3 would exceed "
                          "99,999,999,999.99, the most the return can carry.")
                      .arg(payer, recipient, box2);
      break;
    case TooManySlips:
      what = fr ? QString::fromUtf8("Payeur %1, bénéficiaire %2 : le payeur aurait plus de "
                                    "9 999 999 feuillets, le plus que la déclaration peut porter.")
                      .arg(payer, recipient)
                : QString("Payer %1, recipient %2: the payer would have more than 9,999,999 "
                          "slips, the most the return can carry.")
                      .arg(payer, recipient);
      break;
    case TooManySummaries:
      what = fr ? QString::fromUtf8("Payeur %1 : la déclaration aurait plus de 999 999 sommaires, "
                                    "le plus qu'elle peut porter.")
                      .arg(payer)
                : QString("Payer %1: the return would have more than 999,999 summaries, the "
                          "most it can carry.")
                      .arg(payer);
      break;
    case SlipCountDiffers:
      what = fr ? QString::fromUtf8("Payeur %1 : son compteur indique %2 feuillets T4E, mais le fichier des "
                                    "bénéficiaires en contient %3. Le fichier des bénéficiaires est peut-être "
                                    "incomplet ou d'une autre source; la vue des totaux du payeur recompte.")
                      .arg(payer).arg(stored).arg(found)
                : QString("Payer %1: its counter says %2 T4E slips, but the recipient file holds %3. The "
                          "recipient file may be incomplete or from elsewhere; the payer's totals view "
                          "counts them again.")
                      .arg(payer).arg(stored).arg(found);
      break;
  }
  // This closing follows whichever text was chosen above. It says that no file was written, so a
  // problem has to be found before the run writes its first file.
  return what + (fr ? QString::fromUtf8("|Aucun fichier n'a été écrit. Corrigez les données et "
                                        "refaites le fichier.")
                    : QString("|No file was written. Correct the data and make the file again."));
}

}  // namespace t4e::filing
