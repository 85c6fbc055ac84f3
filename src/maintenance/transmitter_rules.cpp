#include "maintenance/transmitter_rules.h"

#include "shell/settings.h"

namespace t4e {
namespace {
constexpr int32_t kSerialFloor = 10000000;
}

Status openTransmitter(File<Transmitter>& file, bool* onFileOut) {
  // A transmitter file that cannot be read is not an empty one: adding record 1
  // over it would only meet "Duplicate Key", or hide the damage.
  const int64_t records = file.count();
  if (records < 0) return countFailed(file);
  Status fetched = records > 0 ? file.fetchByAutoNumber(kTransmitterNumber) : Status();
  if (records > 0 && !fetched.ok() && !fetched.notFound()) return fetched;
  const bool onFile = records > 0 && fetched.ok();
  *onFileOut = onFile;
  if (!onFile) {
    file.prime();
    Transmitter& t = file.rec;
    t.AUTOINC = kTransmitterNumber;
    t.TECHSEX = "M";
    t.FEDDATATYPE = t.FEDTRANSMITTERTYPE = "1";
    t.QUEDATATYPE = t.QUETRANSMITTERTYPE = t.QUERELEVESOURCE = "1";
    // A default province never set reads "**"; start-up takes British Columbia then.
    QString prov = settingValue(Setting::DefaultProv).left(2);
    if (prov == "**") prov = "BC";
    t.PROV = prov;
    t.PDL_PROV = settingNumber(Setting::DefaultProvPDL);
  }
  Transmitter& t = file.rec;
  if (t.SERIAL_R1_LASER < kSerialFloor) t.SERIAL_R1_LASER = kFirstLaserSerial;
  if (t.SERIAL_R1_MFILE < kSerialFloor) t.SERIAL_R1_MFILE = 0;
  return {};
}

Status saveTransmitter(File<Transmitter>& file, bool onFile) {
  if (Status s = file.checkValues(); !s.ok()) return s;
  if (onFile) return file.update();
  file->AUTOINC = kTransmitterNumber;
  return file.insert();
}

}  // namespace t4e
