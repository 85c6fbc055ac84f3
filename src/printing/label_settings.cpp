/*
 * Reads and writes the "Labels" section through sharedSettings(). keysOf names the quantity keys
 * that differ between the two jobs; the other keys are the same for both, so a choice saved for
 * one job is what the other reads next. Ranges are enforced on reading: the writers store the
 * values as they are given.
 */
#include "printing/label_settings.h"

#include <algorithm>

#include "printing/label_stock.h"
#include "shell/current_printer.h"
#include "shell/settings.h"

namespace t4e::report {

namespace {

struct JobKeys {
  const char* onFile;
  const char* slips;
  const char* extras;  // nullptr: the job has none
};

JobKeys keysOf(LabelJob job) {
  if (job == LabelJob::Payers) return {"PayerAll", "PayerT4E", "PayerQty"};
  return {"RcptAll", "RcptT4E", nullptr};
}

QString section() { return QString::fromLatin1(kLabelsSection); }

}  // namespace

// max comes first because % keeps the sign of its left side: -3 % 20 would give -3, which is no
// position on a sheet.
int skipWithinSheet(int skip, int formType) { return std::max(skip, 0) % labelStock(formType).perSheet(); }

LabelSettings readLabelSettings(LabelJob job) {
  const IniFile ini = sharedSettings();
  const QString s = section();
  const JobKeys keys = keysOf(job);
  LabelSettings out;
  out.onFile = ini.number(s, keys.onFile) != 0;
  out.slips = ini.number(s, keys.slips) != 0;
  if (keys.extras) out.extras = std::clamp(ini.number(s, keys.extras), 0, kMostExtras);
  out.formType = ini.number(s, "FormType", 1) == 2 ? 2 : 1;
  // Needs formType settled first, as the sheet size depends on it: a stored 25 becomes 5 on the
  // stock of 20 labels and stays 25 on that of 30.
  out.skip = skipWithinSheet(ini.number(s, "SkipQty"), out.formType);
  out.printer = ini.text(s, "Printer", currentPrinterName());
  out.paperTray = ini.number(s, "PaperTray", printing::kAutoSelectBin);
  out.xOffset = std::clamp(ini.number(s, "LaserXpos"), kLowestXOffset, kHighestXOffset);
  out.yOffset = std::clamp(ini.number(s, "LaserYpos"), kLowestYOffset, kHighestYOffset);
  return out;
}

bool writeLabelChoices(LabelJob job, const LabelSettings& v) {
  const JobKeys keys = keysOf(job);
  std::vector<std::pair<QString, QString>> values{
      {keys.onFile, QString::number(v.onFile ? 1 : 0)},
      {keys.slips, QString::number(v.slips ? 1 : 0)},
      {"SkipQty", QString::number(v.skip)},
      {"FormType", QString::number(v.formType)},
      {"Printer", v.printer},
      {"PaperTray", QString::number(v.paperTray)},
  };
  // Goes in after the two quantity keys and before "SkipQty"; a job without extras leaves
  // "PayerQty" as it was.
  if (keys.extras) values.insert(values.begin() + 2, {keys.extras, QString::number(v.extras)});
  return sharedSettings().write(section(), values);
}

bool writeLabelOffsets(int xOffset, int yOffset) {
  return sharedSettings().write(section(), {{"LaserXpos", QString::number(xOffset)},
                                            {"LaserYpos", QString::number(yOffset)}});
}

bool writeLabelSkip(int skip) { return sharedSettings().write(section(), "SkipQty", skip); }

}  // namespace t4e::report
