/*
 * Holds the main menu as one constant table and works out the text of its entries for start-up,
 * English or French. A text is built in layers: the texts in force, then the stage's own text,
 * then the prefix and copy fix-ups, then the year, and last the branded About text. Later layers
 * overwrite earlier ones, so their order matters. Nothing is remembered between calls: the caller
 * keeps the result and passes it back in as the current texts at the next switch.
 */
#include "shell/menu_table.h"

#include <QCoreApplication>

namespace t4e {

namespace {
// One-letter names for the three kinds keep the table rows below short.
constexpr MenuKind M = MenuKind::Menu;
constexpr MenuKind I = MenuKind::Item;
constexpr MenuKind S = MenuKind::Separator;

// Rows stand in display order, and a menu's row comes before the rows that name it as parent. Ids
// must be unique, since they key the text hash and menuEntry() stops at the first match.
// QT_TRANSLATE_NOOP only marks a string for the translation tools; the lookup happens later, in
// translated(). A row without englishText, such as "window.cascade", keeps its text through every
// switch. Where copyTextOf is set, the copied text replaces the row's own englishText after a
// switch.
const std::vector<MenuEntry> kTable = {
    {.id = "file", .kind = M, .startText = "&File", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&File")},
    {.id = "file.language", .parent = "file", .kind = I, .startText = "&Français",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Français")},
    {.id = "file.datapath", .parent = "file", .kind = I, .startText = "&Datapath",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Datapath"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Select the data directory"),
     .procedure = "GetDataPath"},
    {.id = "file.preferences", .parent = "file", .kind = I, .startText = "&Preferences",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "P&references"), .procedure = "Preferences"},
    {.id = "file.sep1", .parent = "file", .kind = S},
    {.id = "file.copyPayer", .parent = "file", .kind = I, .startText = "&Copy Payer Data",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Copy Payer Data"), .procedure = "TransferWinData"},
    {.id = "file.import", .parent = "file", .kind = I, .startText = "&Import %1 Data",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Import %1 Data"), .procedure = "TransferOldWinData"},
    {.id = "file.importSpecial", .parent = "file", .kind = I,
     .startText = "Import &Special Data", .procedure = "ImportSpecialData"},
    {.id = "file.importCsv", .parent = "file", .kind = I, .startText = "Import CS&V Data",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "Import CS&V Data"), .procedure = "ImportCsvData"},
    {.id = "file.sep2", .parent = "file", .kind = S},
    {.id = "file.printSetup", .parent = "file", .kind = I, .startText = "&Print Setup ...",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Print Setup ..."), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Setup printer")},
    {.id = "file.sep3", .parent = "file", .kind = S},
    {.id = "file.exit", .parent = "file", .kind = I, .startText = "E&xit",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "E&xit"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Exit this application")},

    {.id = "edit", .kind = M, .startText = "&Edit", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Edit")},
    {.id = "edit.cut", .parent = "edit", .kind = I, .startText = "Cu&t",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "Cu&t"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Remove item to Windows Clipboard")},
    {.id = "edit.copy", .parent = "edit", .kind = I, .startText = "&Copy",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Copy"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Copy item to Windows Clipboard")},
    {.id = "edit.paste", .parent = "edit", .kind = I, .startText = "&Paste",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Paste"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Paste contents of Windows Clipboard")},

    {.id = "browse", .kind = M, .startText = "&Browse", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Browse")},
    {.id = "browse.payers", .parent = "browse", .kind = I, .startText = "&Payers",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Payers"), .procedure = "BrowsePayers"},
    {.id = "browse.employees", .parent = "browse", .kind = I, .startText = "T4E &Employees",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "T4 &Employees"), .procedure = "BrowseT4Edata", .needsPayer = true},
    {.id = "browse.operators", .parent = "browse", .kind = I, .startText = "&Operators",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Operators"), .procedure = "BrowseOperators"},

    {.id = "forms", .kind = M, .startText = "&Forms", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Forms")},
    {.id = "forms.t4e", .parent = "forms", .kind = M, .startText = "&T4E"},
    {.id = "forms.t4e.payers", .parent = "forms.t4e", .kind = I,
     .startText = "Slips - Select &Payers", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Slips - Select &Payers"),
     .procedure = "PrintT4ESlips", .selectMode = 2},
    {.id = "forms.t4e.individuals", .parent = "forms.t4e", .kind = I,
     .startText = "Slips - Select &Individuals", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Slips - Select &Individuals"),
     .procedure = "PrintT4ESlips", .selectMode = 1},
    {.id = "forms.labels", .parent = "forms", .kind = M, .startText = "&Mailing Labels",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Mailing Labels")},
    {.id = "forms.labels.payers", .parent = "forms.labels", .kind = I,
     .startText = "Payer &Address", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Payer &Address"),
     .procedure = "MailPayerLabels"},
    {.id = "forms.labels.byPayer", .parent = "forms.labels", .kind = I,
     .startText = "Recipients - Select &Payers", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Employees - Select &Payers"),
     .procedure = "MailRecipientLabels", .selectMode = 2},
    {.id = "forms.labels.individuals", .parent = "forms.labels", .kind = I,
     .startText = "Recipients - Select &Individuals",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "Employees - Select &Individuals"), .procedure = "MailRecipientLabels",
     .selectMode = 1},

    {.id = "reports", .kind = M, .startText = "&Reports", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Reports")},
    {.id = "reports.audit", .parent = "reports", .kind = I, .startText = "T4E &Audit",
     .procedure = "RptAuditT4E", .selectMode = 1},
    {.id = "reports.recon", .parent = "reports", .kind = M, .startText = "&Reconciliations",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Reconciliations")},
    {.id = "reports.recon.name", .parent = "reports.recon", .kind = I,
     .startText = "Ordered by &Name", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Ordered by &Name"),
     .procedure = "RptRecon", .selectMode = 1},
    {.id = "reports.recon.id", .parent = "reports.recon", .kind = I,
     .startText = "Ordered by &Identifier", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Ordered by &Identifier"),
     .procedure = "RptRecon", .selectMode = 2},
    {.id = "reports.status", .parent = "reports", .kind = M, .startText = "&Payer Status",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Payer Status")},
    {.id = "reports.status.name", .parent = "reports.status", .kind = I,
     .startText = "&T4E - Ordered by Name", .englishText = QT_TRANSLATE_NOOP("MainMenu", " - Ordered by Name"),
     .procedure = "RptPayerStatus", .selectMode = 1, .t4ePrefix = true},
    {.id = "reports.status.id", .parent = "reports.status", .kind = I,
     .startText = "&T4E - Ordered by Identifier", .englishText = QT_TRANSLATE_NOOP("MainMenu", " - Ordered by Identifier"),
     .procedure = "RptPayerStatus", .selectMode = 2, .t4ePrefix = true},
    {.id = "reports.list", .parent = "reports", .kind = M, .startText = "&Employee List",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Employee List")},
    {.id = "reports.list.name", .parent = "reports.list", .kind = I,
     .startText = "Ordered by &Name", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Ordered by &Name"),
     .procedure = "RptEmployeeList", .selectMode = 1, .copyTextOf = "reports.recon.name"},
    {.id = "reports.list.id", .parent = "reports.list", .kind = I,
     .startText = "Ordered by &Identifier", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Ordered by &Identifier"),
     .procedure = "RptEmployeeList", .selectMode = 2, .copyTextOf = "reports.recon.id"},

    {.id = "internet", .kind = M, .startText = "&Internet", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Disk file")},
    {.id = "internet.transmitter", .parent = "internet", .kind = I, .startText = "&Transmitter",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Transmitter"), .procedure = "UpdateTransmitter"},
    {.id = "internet.filing", .parent = "internet", .kind = I,
     .startText = "Make RevCan &T4E file", .englishText = QT_TRANSLATE_NOOP("MainMenu", "Make RevCan &T4E disk"),
     .procedure = "RevCanFilingRun"},
    {.id = "internet.check", .parent = "internet", .kind = I, .startText = "Check Before Filing",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "Check Before Filing"), .procedure = "CheckBeforeFiling"},
    {.id = "internet.gateway", .parent = "internet", .kind = I, .startText = "Internet &Gateway",
     .procedure = "InternetGateways"},

    {.id = "window", .kind = M, .startText = "&Window", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Window"),
     .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Create and Arrange windows")},
    {.id = "window.tile", .parent = "window", .kind = I, .startText = "T&ile",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "T&ile"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Make all open windows visible")},
    {.id = "window.cascade", .parent = "window", .kind = I, .startText = "&Cascade",
     .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Stack all open windows")},
    {.id = "window.arrange", .parent = "window", .kind = I, .startText = "&Arrange Icons",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Arrange Icons"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Align all window icons")},

    {.id = "help", .kind = M, .startText = "&Help", .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Help"),
     .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Windows Help")},
    {.id = "help.contents", .parent = "help", .kind = I, .startText = "&Contents",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Contents"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "View the contents of the help file")},
    {.id = "help.search", .parent = "help", .kind = I, .startText = "&Search for Help On...",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Search for Help On ..."), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "Search for help on a subject")},
    {.id = "help.howto", .parent = "help", .kind = I, .startText = "&How to Use Help",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&How to Use Help"), .statusTip = QT_TRANSLATE_NOOP("MainMenu", "How to use Windows Help")},
    {.id = "help.sep1", .parent = "help", .kind = S},
    {.id = "help.guides", .parent = "help", .kind = I, .startText = "&Government Guides",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "&Government Guides"), .procedure = "GovtGuides"},
    {.id = "help.about", .parent = "help", .kind = I, .startText = "&About Vemba ...",
     .englishText = QT_TRANSLATE_NOOP("MainMenu", "About &Vemba ..."), .procedure = "About"},
};

// The distributor's About text, in every stage.
const char* kBrandedAbout = QT_TRANSLATE_NOOP("MainMenu", "About &Quor ...");

// The context must be the same "MainMenu" that the table's macros use, or no translation is found.
// Without a matching translation Qt returns the source text itself, so the French translators must
// be installed before French texts are asked for.
QString translated(const char* text) { return QCoreApplication::translate("MainMenu", text); }
}  // namespace

// The table is constant and lives as long as the program, so pointers to its entries may be kept.
const std::vector<MenuEntry>& menuTable() { return kTable; }

// Ids match exactly, case included; an unknown id gives nullptr, which the caller must check.
const MenuEntry* menuEntry(const QString& id) {
  for (const MenuEntry& e : kTable)
    if (id == QLatin1String(e.id)) return &e;
  return nullptr;
}

QHash<QString, QString> menuTexts(MenuStage stage, const QHash<QString, QString>& current,
                                  int lastYear, bool branding) {
  // Starting from a copy lets an entry that the stage has no text for carry its current one over.
  // On a first call with an empty hash, such an entry gets no key at all.
  QHash<QString, QString> texts = current;
  for (const MenuEntry& e : kTable) {
    if (e.kind == MenuKind::Separator) continue;
    // Start-up texts are shown untranslated and can differ from the English ones:
    // "browse.employees" starts as "T4E &Employees" and becomes "T4 &Employees" at the first
    // switch to English.
    const char* source = stage == MenuStage::StartUp ? e.startText : e.englishText;
    if (!source) continue;  // keeps its text
    // The source strings hold non-ASCII letters, as in "&Français", hence the UTF-8 conversion.
    texts[e.id] = stage == MenuStage::French ? translated(source) : QString::fromUtf8(source);
  }
  // The start-up texts already carry their prefix, so running the fix-ups on them would give it
  // twice.
  if (stage != MenuStage::StartUp) {
    for (const MenuEntry& e : kTable) {
      // Turns " - Ordered by Name" into "&T4E - Ordered by Name". The loop above has just reset
      // the text from its source, so the prefix doesn't pile up over several switches. That holds
      // only while each prefixed row has an englishText; a row without one would gain another
      // "&T4E" every time.
      if (e.t4ePrefix) texts[e.id] = "&T4E" + texts[e.id];
      // The copy takes the other entry's text as it is at this point in the loop, so an entry that
      // needs a fix-up of its own must stand earlier in the table than the one copying it.
      // "reports.list.name" takes its text from "reports.recon.name" this way.
      if (e.copyTextOf) texts[e.id] = texts[e.copyTextOf];
    }
  }
  // The year goes in after translation because the lookup needs the source with its "%1" intact.
  // With lastYear 2011, "&Import %1 Data" becomes "&Import 2011 Data". The next call starts again
  // from the source text, so a changed tax year shows up then.
  for (QString& t : texts)
    if (t.contains("%1")) t = t.arg(lastYear);
  // Comes last so that it overrides the table's About text in any stage, start-up included. Since
  // "help.about" has a text for each stage, a later call without branding brings the ordinary one
  // back.
  if (branding)
    texts["help.about"] = stage == MenuStage::French ? translated(kBrandedAbout) : kBrandedAbout;
  return texts;
}

// Takes no stage: the language is that of the translators installed at the time of the call. Tips
// aren't part of menuTexts(), so the caller must ask for them again after a language switch. An
// entry without a tip gives an empty string.
QString menuStatusTip(const MenuEntry& e) { return e.statusTip ? translated(e.statusTip) : QString(); }

}  // namespace t4e
