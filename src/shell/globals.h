#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

// The globals every window reads (G:User, G:CurrentPayer, ...): one copy for the
// whole program, safe to read and write from any thread.
namespace t4e {

struct GlobalValues {
  QString currentTaxYear = "2012";   // G:CurrentTaxYear
  QString dataPath;                  // G:DataPath, always ends in "/"
  QString startDir;                  // G:StartDir
  QString fileParent;                // G:FileParent: dataPath + "T4EP120.TPS"
  QString fileChild;                 // G:FileChild: dataPath + "T4EC120.TPS"
  QString file2011Parent = "T4EP110.TPS";
  QString file2011Child = "T4EC110.TPS";
  QString lookupName = "English.TPS";  // the Lookup file of the interface language
  uint8_t language = 0;              // G:Language: 0 English, 1 French
  int32_t user = 0;                  // G:User
  int32_t currentPayer = 0;          // G:CurrentPayer
  QString currentPayerName;          // G:CurrentPayerName
  uint8_t selectMode = 0;            // G:SelectMode
  uint8_t previewForms = 1;          // G:PREVIEWFORMS
  uint8_t previewReports = 1;        // G:PREVIEWREPORTS
  uint8_t greenBarOnRpt = 1;         // G:GREENBARONRPT
  QString defaultProv = "BC";        // G:DEFAULTPROV
  int32_t defaultProvPDL = 0;        // G:DefaultProvPDL
  QString defaultCountry;            // G:DefaultCountry
  int32_t defaultCountryPDL = 0;     // G:DefaultCountryPDL
  uint8_t quorBranding = 0;          // G:QuorBranding
  static constexpr int32_t pdlProvState = 4;  // G:PDL_ProvState, code-table topic
  static constexpr int32_t pdlCountry = 1;    // G:PDL_Country

  bool french() const { return language == 1; }
  int lastYear() const { return currentTaxYear.toInt() - 1; }
};

// Tells windows that a global changed (the frame's status bar follows the current
// payer and the data directory).
class GlobalsNotifier : public QObject {
  Q_OBJECT
 signals:
  void changed();
};

class Globals {
 public:
  // A consistent copy of every global.
  GlobalValues get() const;
  // Changes globals under the lock, then tells the notifier.
  void update(const std::function<void(GlobalValues&)>& change);
  void reset();  // back to the initial values (tests)
  GlobalsNotifier* notifier();
};

Globals& globals();
// Shorthands for the most read values.
inline GlobalValues G() { return globals().get(); }
inline bool french() { return globals().get().language == 1; }

}  // namespace t4e
