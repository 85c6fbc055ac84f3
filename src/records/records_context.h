#pragma once
#include <QString>

// What the records layer reads and changes of the running program: the places of
// the data, the stored setting of the data directory and the language of the
// messages. The layer above hands in its own (the shell: its globals and settings
// files, shell/records_context.cpp) as the program starts; until then the records
// layer keeps these of its own, as a program just started has them: no places, no
// setting, English.
namespace t4e {

struct DataPlaces {
  QString startDir;    // the working directory (G:StartDir), ending in "/"
  QString dataPath;    // the data directory (G:DataPath), ending in "/"
  QString fileParent;  // dataPath + the Payer file's name (G:FileParent)
  QString fileChild;   // dataPath + the recipient file's name (G:FileChild)
};

class RecordsContext {
 public:
  virtual ~RecordsContext() = default;
  virtual DataPlaces places() const = 0;
  // forgetPayer: the current payer and its name are cleared in the same change (a
  // new data directory holds other payers).
  virtual void setPlaces(const DataPlaces& places, bool forgetPayer) = 0;
  // The setting "DataPathSLX12" as read (its default when not stored), and writing
  // it; false when it could not be written.
  virtual QString storedDataPath() const = 0;
  virtual bool storeDataPath(const QString& dir) = 0;
  virtual int language() const = 0;  // 0 English, 1 French
};

// The context in use; `context` stays owned by the caller and alive until replaced.
void setRecordsContext(RecordsContext* context);
RecordsContext& recordsContext();

}  // namespace t4e
