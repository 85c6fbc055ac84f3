#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// The main frame's menu tree: every menu, item and separator in order, with its
// texts and the command it starts. The frame builds its menus from this table and
// asks menuTexts() for the texts of each stage of the run.
namespace t4e {

enum class MenuKind { Menu, Item, Separator };

struct MenuEntry {
  const char* id = nullptr;           // stable name of the entry, "browse.employees"
  const char* parent = nullptr;       // id of the menu holding it; nullptr: the menu bar
  MenuKind kind = MenuKind::Item;
  const char* startText = nullptr;    // text at start-up
  // Text set at every switch to English, and the source of its French
  // translation (context "MainMenu"). nullptr: the entry keeps its text.
  const char* englishText = nullptr;
  const char* statusTip = nullptr;    // status-bar message, or nullptr
  const char* procedure = nullptr;    // the procedure the item starts, or nullptr
  uint8_t selectMode = 0;   // G:SelectMode set before starting; 0 leaves it alone
  bool needsPayer = false;  // refused with "Payer Required" while G:CurrentPayer is 0
  // Fix-ups made after every switch, in both languages:
  bool t4ePrefix = false;          // "&T4E" put in front of the text
  const char* copyTextOf = nullptr;  // takes the text of that entry
};

const std::vector<MenuEntry>& menuTable();
const MenuEntry* menuEntry(const QString& id);

enum class MenuStage { StartUp, English, French };

// Texts of every entry (by id) for a stage. `current` holds the texts in force,
// which entries without a text of the stage keep. `lastYear` fills the import
// item; `branding` selects the distributor's About text.
QHash<QString, QString> menuTexts(MenuStage stage, const QHash<QString, QString>& current,
                                  int lastYear, bool branding);

// The status-bar message of an entry in the interface language now in force.
QString menuStatusTip(const MenuEntry& e);

}  // namespace t4e
