#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// The job codes (TagNumber) a selection is made for. The code keys the tag rows and
// the queue rows, names the job in the selection window's title, decides which rows
// are listed and what confirming produces.
namespace t4e::job {

inline constexpr int16_t TransferData = 1;
inline constexpr int16_t AuditReport = 2;
inline constexpr int16_t RecipientList = 3;
inline constexpr int16_t Reconciliation = 4;
inline constexpr int16_t InternetFiling = 7;
inline constexpr int16_t PayerLabels = 17;
inline constexpr int16_t Slips = 501;
inline constexpr int16_t RecipientLabels = 504;

// Codes above this one turn the tags into the print queue at confirmation; codes up
// to it leave the tags for the caller to read.
inline constexpr int16_t kLastTagOnlyCode = 500;
inline bool buildsPrintQueue(int16_t code) { return code > kLastTagOnlyCode; }

// Every code the system uses, in ascending order.
const std::vector<int16_t>& knownCodes();

// The job's name in the interface language in force (through the translator);
// empty for a code the system does not use.
QString jobName(int16_t code);

}  // namespace t4e::job
