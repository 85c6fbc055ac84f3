#pragma once
#include "records/records.h"
#include "records/storage.h"

// The transmitter: the one record of `Transmitter`, number 1.
namespace t4e {

inline constexpr int32_t kTransmitterNumber = 1;
inline constexpr int32_t kFirstLaserSerial = 94700001;

// What the form edits on opening, in the open file's buffer. `onFile` true when record 1
// is on file (the form changes it); false when the buffer holds a new record
// with its defaults (the form adds it): salutation "M", every data and
// transmitter type "1", the province and its number from the settings
// DefaultProv and DefaultProvPDL. Either way the serial-number rule has run: a
// laser serial below 10 000 000 becomes 94 700 001, an Internet one becomes 0.
// A file or record that cannot be read is reported, never taken for no transmitter.
Status openTransmitter(File<Transmitter>& file, bool* onFile);

// Writes the buffer: record 1 added on the first save, changed afterwards.
Status saveTransmitter(File<Transmitter>& file, bool onFile);

}  // namespace t4e
