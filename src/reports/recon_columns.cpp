/*
 * Maps code-table numbers and slip box numbers to a recipient's amount fields, and keeps the
 * chosen numbers in the shared settings. One constant table answers both lookups. The pointers
 * they return point into that table, so they stay valid for the whole run and must not be freed.
 */
#include "reports/recon_columns.h"

#include <QString>

#include "shell/settings.h"

namespace t4e::reports {

namespace {
const char* const kSection = "T4E Reconciliation";

// Makes one plain function per record field, so that the table can hold a pointer to it whatever
// the field's own type, as long as it has a scaled member.
template <auto Field>
int64_t amountOf(const Employee& e) {
  return (e.*Field).scaled;
}

constexpr ReconBox kBoxes[] = {
    {500, 14, amountOf<&Employee::T4E_14_TOTALBENEFITSPAID>, "Total", "Benefits"},
    {501, 15, amountOf<&Employee::T4E_15_REGULARBENEFITS>, "Regular", "Benefits"},
    {502, 17, amountOf<&Employee::T4E_17_EMPLOYMENTBENEFITS>, "Employment", "Benefits"},
    {503, 18, amountOf<&Employee::T4E_18_TAXEXEMPTBENEFITS>, "Tax Exempt", "Benefits"},
    {504, 20, amountOf<&Employee::T4E_20_TUITIONTAXABLE>, "Tuition", "Taxable"},
    {505, 21, amountOf<&Employee::T4E_21_TUITIONNONTAXABLE>, "Tuition", "Non Taxable"},
    {506, 22, amountOf<&Employee::T4E_22_INCOMETAX>, "Income", "Tax Deducted"},
    {507, 23, amountOf<&Employee::T4E_23_INCOMETAXQUE>, "Que Income", "Tax Deducted"},
    {508, 24, amountOf<&Employee::T4E_24_NONRESIDENTTAX>, "Non-resident", "Income tax"},
    {509, 26, amountOf<&Employee::T4E_26_OVERPAYMENTREPAID>, "Repaid", "Overpayment"},
    {510, 27, amountOf<&Employee::T4E_27_REVERSAL_INCOMETAX>, "Reversal", "Income Tax"},
    {511, 30, amountOf<&Employee::T4E_30_TOTALREPAYMENT>, "Total", "Repayment"},
    {512, 33, amountOf<&Employee::T4E_33_CONSOLIDATEDREVENUE>, "Consolidated", "Revenue"},
    {513, 36, amountOf<&Employee::T4E_36_QUEPARENTAL>, "Quebec", "Parental"},
};

// Keys count from 1: index 0 is stored as Col_1 and index 5 as Col_6.
QString key(int i) { return QStringLiteral("Col_%1").arg(i + 1); }
}  // namespace

const ReconBox* reconBox(int32_t number) {
  for (const ReconBox& b : kBoxes)
    if (b.number == number) return &b;
  return nullptr;
}

const ReconBox* reconBoxOfSlipBox(int box) {
  for (const ReconBox& b : kBoxes)
    if (b.box == box) return &b;
  return nullptr;
}

ReconColumns loadReconColumns() {
  const IniFile ini = sharedSettings();
  ReconColumns c{};
  // A number found in no table entry, 0 included, is kept as read; reconBox later returns nullptr
  // for it.
  for (int i = 0; i < kReconColumns; ++i) c[i] = ini.number(kSection, key(i), 0);
  return c;
}

bool saveReconColumns(const ReconColumns& columns) {
  // All six keys are written, zeros too, so a cleared column replaces its older number.
  std::vector<std::pair<QString, QString>> values;
  for (int i = 0; i < kReconColumns; ++i) values.emplace_back(key(i), QString::number(columns[i]));
  IniFile ini = sharedSettings();
  return ini.write(kSection, values);
}

}  // namespace t4e::reports
