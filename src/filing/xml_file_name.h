#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// The name of the XML return: "T4E-" + tax year + "-" + an 8-digit random number +
// "-" + the 3-digit submission number + ".xml" (T4E-2012-10000000-001.xml). The
// random number is also the submission reference inside the file.
namespace t4e::filing {

inline constexpr int32_t kUnchosenRandomNumber = 12345678;  // the window's start value
inline constexpr int32_t kLowestRandomNumber = 10000000;
inline constexpr int32_t kHighestRandomNumber = 99999999;
inline constexpr int kLowestSubmissionNumber = 1;
inline constexpr int kHighestSubmissionNumber = 255;

// A random number from 10000000 to 99999999 inclusive ("Click here"); never the
// start value, which counts as not chosen.
int32_t drawRandomNumber();
// An 8-digit number other than the start value.
bool randomNumberChosen(int64_t n);
bool submissionNumberValid(int64_t n);

// "T4E-2012-12345678-007.xml".
QString xmlFileNameShort(const QString& taxYear, int32_t randomNumber, int submissionNumber);
// The data directory (ending in its separator) followed by the short name.
QString xmlFileNameFull(const QString& dataPath, const QString& shortName);
// Characters 10 to 17 of the short name: the random number.
QByteArray submissionRefId(const QString& shortName);

// The random number as the window shows it: two groups of four digits, "1234 5678".
QString randomNumberDisplay(int32_t n);

// The transmitter's return type as shown: "Original" for "1" and any other value,
// "Amended" ("Modifié") for "2", "Cancelled" ("Annulé") for "3".
QString returnTypeText(const QString& fedDataType, int language = -1);

}  // namespace t4e::filing
