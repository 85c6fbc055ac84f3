/*
 * Puts together the XML return's file name, takes it apart again and words the return type for
 * display. The random number drawn or checked here goes into the short name, and submissionRefId
 * cuts it out by position, so the reference matches the name as long as the tax year has four
 * characters.
 */
#include "filing/xml_file_name.h"

#include <QRandomGenerator>

#include "records/file_messages.h"

namespace t4e::filing {

int32_t drawRandomNumber() {
  for (;;) {
    const int32_t n = int32_t(QRandomGenerator::global()->bounded(kLowestRandomNumber, kHighestRandomNumber + 1));
    // The start value lies inside the range drawn from, so hitting it means another draw.
    if (n != kUnchosenRandomNumber) return n;
  }
}

bool randomNumberChosen(int64_t n) {
  return n >= kLowestRandomNumber && n <= kHighestRandomNumber && n != kUnchosenRandomNumber;
}

bool submissionNumberValid(int64_t n) {
  return n >= kLowestSubmissionNumber && n <= kHighestSubmissionNumber;
}

QString xmlFileNameShort(const QString& taxYear, int32_t randomNumber, int submissionNumber) {
  return "T4E-" + taxYear + "-" + QString::number(randomNumber) + "-" +
         QString::number(submissionNumber).rightJustified(3, '0') + ".xml";
}

QString xmlFileNameFull(const QString& dataPath, const QString& shortName) { return dataPath + shortName; }

// "T4E-2012-" is nine characters long, so the number starts at index 9.
QByteArray submissionRefId(const QString& shortName) { return shortName.mid(9, 8).toLatin1(); }

QString randomNumberDisplay(int32_t n) {
  const QString digits = QString::number(n);
  return digits.left(4) + ' ' + digits.mid(4);
}

QString returnTypeText(const QString& fedDataType, int language) {
  const bool fr = isFrench(language);
  if (fedDataType == "2") return fr ? QString::fromUtf8("Modifié") : QString("Amended");
  if (fedDataType == "3") return fr ? QString::fromUtf8("Annulé") : QString("Cancelled");
  return "Original";
}

}  // namespace t4e::filing
