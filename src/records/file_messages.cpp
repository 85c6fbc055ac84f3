/*
 * Builds the English or French text for a numbered file error. A Status brings the number and the
 * values: fileMessageTemplate() picks the table entry, fill() puts the values in place of its
 * %-marks, and fileMessage() then removes passwords and adds the suffix of fatal messages. Line
 * breaks are still "|" at that point; messageLines() turns them into "\n", while
 * plainMessageText() and batchText() flatten the text to one line. The table is fixed at compile
 * time, so the only outside state is the current language, read from recordsContext() when the
 * language passed is negative.
 */
#include "records/file_messages.h"

#include <array>

#include "records/pg_location.h"
#include "records/records_context.h"

namespace t4e {
namespace {

// One message in both languages. fileMessageTemplate() picks index 0 or 1 in both pairs, so
// English must stay first in each. The members are plain pointers to literals, which lets the
// whole table be constexpr; the QStrings are made at lookup.
struct Entry {
  // Equals the position in the table plus one. The lookup goes by position; this copy exists for
  // the compile-time check and for the message returned.
  int number;
  Severity severity;
  const char* caption[2];  // English, French
  // May hold %-marks and "|" line breaks. The two languages need not use the same marks: the
  // French text of message 4 has no %File, so that value is shown in English only.
  const char* text[2];
};

constexpr Severity N = Severity::Notify;
constexpr Severity Q = Severity::Question;
// More than a label: fileMessage() adds kFatalSuffix to messages of this severity, and oneLine()
// takes it off again.
constexpr Severity F = Severity::Fatal;
// In the table only message 42 has it; fileMessageTemplate() also gives it to a number that has no
// entry.
constexpr Severity P = Severity::ProgramError;

// Shared texts of messages that differ only by number.
constexpr const char* kInvalidRequest[2] = {
    "This form cannot be used for the requested action.",
    "Ce formulaire ne peut servir à l'action demandée."};
// Text of messages 22 and 48 to 51, so a change here changes five messages.
constexpr const char* kPictureError[2] = {
    "Error: (%ErrorText) reading the picture %File.",
    "Erreur: (%ErrorText) en lisant l'image %File."};
// Text of messages 52 and 53.
constexpr const char* kReportError[2] = {
    "An error (%ErrorText) was experienced when printing the report.",
    "Une erreur (%ErrorText) est survenue en imprimant le rapport."};
// Caption of messages 18, 19 and 20, whose texts differ.
constexpr const char* kRangeError[2] = {"Range Error", "Erreur de plage"};
// Caption of messages 6 and 26. They share it although 6 is a notice and 26 is fatal.
constexpr const char* kAccessError[2] = {"File Access Error", "Erreur d'accès de fichier"};
// Caption of messages 1 and 9.
constexpr const char* kRetrievalError[2] = {"Record Retrieval Error",
                                            "Erreur d'extraction d'enregistrement"};
// Goes with kInvalidRequest in messages 14, 23 and 41.
constexpr const char* kRequestCaption[2] = {"Invalid Request", "Requête invalide"};
constexpr const char* kPictureCaption[2] = {"WMF Parser Error", "Erreur d'analyse WMF"};
constexpr const char* kReportCaption[2] = {"Report Writer Error",
                                           "Erreur du générateur de rapports"};

// An array cannot be initialized from another array, so the macro writes out the two elements as a
// braced pair. It is undefined again right after the table.
#define BOTH(a) {a[0], a[1]}

// A new message goes at the end, with kFileMessageCount raised to match. Too many rows do not
// compile; too few leave entries whose number is 0, which the static_assert below catches. A mark
// in a text must be one that fill() knows, or it is shown as written.
constexpr std::array<Entry, kFileMessageCount> kTable = {{
    {1, N, BOTH(kRetrievalError),
     {"An error (%ErrorText) was experienced when reading a record from the %File file.",
      "Une erreur (%ErrorText) est survenue en lisant un enregistrement du fichier %File."}},
    {2, N, {"Access Denied", "Accès refusé"},
     {"Access to the %File file was denied.  Error: %ErrorText.",
      "L'accès au fichier %File a été refusé.  Erreur: %ErrorText."}},
    {3, Q, {"Record Added", "Ajout d'enregistrement"},
     {"This record has been added to the file. Do you want to add another record?",
      "Cet enregistrement a été ajouté au fichier. Voulez-vous ajouter un autre "
      "enregistrement?"}},
    {4, N, {"Record Insert Error", "Erreur d'insertion d'enregistrement"},
     {"An error was experienced during the creation of a record.|File: %File|Error: "
      "%ErrorText.",
      "Une erreur est survenue pendant la création d'un enregistrement. Erreur: %ErrorText."}},
    {5, N, {"Add New Record?", "Ajouter un enregistrement?"},
     {"There are no records in the %File file. Use Insert to add a new record.",
      "Il n'y a aucun enregistrement dans le fichier %File. Utilisez Insérer pour ajouter un "
      "nouvel enregistrement."}},
    {6, N, BOTH(kAccessError),
     {"File %File could not be closed.  Error: %ErrorText.",
      "Le fichier %File n'a pu être fermé.  Erreur: %ErrorText."}},
    {7, N, {"Record Was Not Updated", "Enregistrement non actualisé"},
     {"This record was changed by another station.",
      "Cet enregistrement a été modifié par un autre poste."}},
    {8, N, {"Record Was Not Updated", "Enregistrement non actualisé"},
     {"This record was changed by another station. Those changes will now be displayed. Use "
      "the Ditto Button or Ctrl+H to recall your changes.",
      "Cet enregistrement a été modifié par un autre poste. Ces modifications-là seront "
      "maintenant affichées. Utilisez la touche Idem ou Ctrl+' pour rappeler vos "
      "modifications."}},
    {9, N, BOTH(kRetrievalError),
     {"This record was changed or deleted by another station.",
      "Cet enregistrement a été modifié ou supprimé par un autre poste."}},
    {10, Q, {"Changes will be lost!", "Modifications seront perdues!"},
     {"Are you sure you want to cancel?", "Etes-vous sûr de vouloir annuler?"}},
    {11, Q, {"Confirm Delete", "Confirmer suppression"},
     {"Are you sure you want to delete the highlighted record?",
      "Etes-vous sûr de vouloir supprimer l'enregistrement mis en évidence?"}},
    {12, F, {"File Creation Error", "Erreur de création de fichier"},
     {"Error: (%ErrorText) creating %File.", "Erreur: (%ErrorText) créant %File."}},
    {13, N, {"Record was not deleted", "Enregistrement non supprimé"},
     {"An error (%ErrorText) was experienced when deleting a record from the %File file.",
      "Une erreur (%ErrorText) est survenue en supprimant un enregistrement du fichier "
      "%File."}},
    {14, N, BOTH(kRequestCaption), BOTH(kInvalidRequest)},
    {15, N, {"Duplicate Key Error", "Erreur clé en double"},
     {"Adding this record creates a duplicate entry for the key: %Message",
      "L'ajout de cet enregistrement crée une entrée en double pour la clé: %Message"}},
    {16, N, {"Field contents error", "Erreur de contenu de champ"},
     {"The value of %Field must be found in the %Message file.",
      "La valeur de %Field doit se trouver dans le fichier %Message."}},
    {17, N, {"Value Error", "Valeur erronée"},
     {"The value of %Field must be in the list : %Message.",
      "La valeur de %Field doit être dans la liste : %Message."}},
    {18, N, BOTH(kRangeError),
     {"The value of %Field must be in range %Message.",
      "La valeur de %Field doit se situer entre %Message."}},
    {19, N, BOTH(kRangeError),
     {"The value of %Field must be lower than %Message.",
      "La valeur de %Field doit être inférieur à %Message."}},
    {20, N, BOTH(kRangeError),
     {"The value of %Field must be higher than %Message.",
      "La valeur de %Field doit être supérieur à %Message."}},
    {21, N, {"File Load Error", "Erreur de chargement de fichier"},
     {"The file %File could not be loaded.  Error: %ErrorText.",
      "Le fichier %File n'a pu être chargé.  Erreur: %ErrorText."}},
    {22, F, BOTH(kPictureCaption), BOTH(kPictureError)},
    {23, N, BOTH(kRequestCaption), BOTH(kInvalidRequest)},
    {24, N, {"Transaction cancelled", "Transaction annulée"},
     {"The changes were cancelled and nothing was stored.  Error: %ErrorText.",
      "Les modifications ont été annulées et rien n'a été enregistré.  Erreur: %ErrorText."}},
    {25, N, {"No Records", "Aucun enregistrement"},
     {"There are no records available to process.", "Il n'y a aucun enregistrement à traiter."}},
    {26, F, BOTH(kAccessError),
     {"File %File could not be opened.  Error: %ErrorText.",
      "Le fichier (%File) n'a pu être ouvert.  Erreur: %ErrorText."}},
    {27, N, {"Procedure not defined", "Procédure non définie"},
     {"The procedure %Message is not defined.", "La procédure %Message n'est pas définie."}},
    {28, N, {"Record was not updated", "Enregistrement non actualisé"},
     {"An error (%ErrorText) was experienced when making changes to the %File file.",
      "Une erreur (%ErrorText) est survenue en apportant des modifications au fichier %File."}},
    {29, F, {"Key was not built", "La clé n'a pas été créée"},
     {"Error: (%ErrorText) repairing key for %File.",
      "Erreur: (%ErrorText) refaisant la clé pour %File."}},
    {30, N, {"Invalid Key", "Clé invalide"},
     {"%File key file is invalid. Key must be rebuilt.",
      "%File clé de fichier invalide. La clé doit être recréée."}},
    {31, N, {"Record not read", "Enregistrement non lu"},
     {"The requested record was not found in the %File file.",
      "L'enregistrement demandé n'a pas été trouvé dans le fichier %File."}},
    // Belongs to the window layer alone; this system never raises it.
    {32, N, {"Message", "Message"}, {"%Message", "%Message"}},
    {33, N, {"Referential Integrity Delete Error",
             "Erreur de suppression d'intégrité référentielle"},
     {"This record is referenced from the file %File. This record cannot be deleted while "
      "these references exist.",
      "Cet enregistrement est invoqué du fichier %File. Cet enregistrement ne peut être "
      "supprimé tant que ces références existent."}},
    {34, N, {"Referential Integrity Update Error",
             "Erreur d'actualisation d'intégrité référentielle"},
     {"This record is referenced from the file %File. Its key cannot be changed while these "
      "references exist.",
      "Cet enregistrement est invoqué du fichier %File. Sa clé ne peut être modifiée tant "
      "que ces références existent."}},
    {35, Q, {"Auto Increment Error", "Erreur d'auto-incrémentation"},
     {"Attempts to automatically number this record have failed.|File: %File|Key: %Key|"
      "Error: %ErrorText.|Try Again?",
      "Les essais de numérotage automatique ont échoué pour cet enregistrement.  Erreur: "
      "%ErrorText. Essayer de nouveau?"}},
    {36, Q, {"Record Delete Error", "Erreur de suppression d'enregistrement"},
     {"An error was experienced deleting this record. Do you want to try to delete it again?",
      "Une erreur est survenue en supprimant cet enregistrement. Voulez-vous essayer de le "
      "supprimer de nouveau?"}},
    {37, Q, {"Record Update Error", "Erreur d'actualisation d'enregistrement"},
     {"An error was experienced changing this record. Do you want to try to save again?",
      "Une erreur est survenue en modifiant cet enregistrement. Voulez-vous essayer de "
      "sauvegarder de nouveau?"}},
    {38, Q, {"Save Record", "Sauvegarder l'enregistrement"},
     {"Do you want to save the changes to this record?",
      "Voulez-vous sauvegarder les modifications apportées à cet enregistrement?"}},
    {39, Q, {"Beginning of File Error", "Erreur de début de fichier"},
     {"There are no records before this one in the %File file. Do you want to go to the last "
      "record?",
      "Il n'y a aucun enregistrement avant celui-ci dans le fichier %File. Voulez-vous aller "
      "au dernier enregistrement?"}},
    {40, Q, {"End of File Error", "Erreur de fin de fichier"},
     {"There are no records after this one in the %File file. Do you want to go to the first "
      "record?",
      "Il n'y a aucun enregistrement après celui-ci dans le fichier %File. Voulez-vous aller "
      "au premier enregistrement?"}},
    {41, N, BOTH(kRequestCaption), BOTH(kInvalidRequest)},
    {42, P, {"File Usage Error", "Erreur d'utilisation de fichier"},
     {"The program used the %File file while it was not open.",
      "Le logiciel a utilisé le fichier %File alors qu'il n'était pas ouvert."}},
    {43, N, {"View Open Error", "Erreur d'ouverture de vue"},
     {"A view of the %File file could not be opened.  Error: %ErrorText.",
      "Une vue du fichier %File n'a pu être ouverte.  Erreur: %ErrorText."}},
    {44, N, {"Unsupported QBE Column", "Colonne de requête non supportée"},
     {"The column %Field cannot be used in a query.",
      "La colonne %Field ne peut servir dans une requête."}},
    {45, N, {"SMTP Error", "Erreur SMTP"},
     {"An error (%ErrorText) was experienced when sending mail.",
      "Une erreur (%ErrorText) est survenue en envoyant le courrier."}},
    {46, N, {"NNTP Error", "Erreur NNTP"},
     {"An error (%ErrorText) was experienced with the news server.",
      "Une erreur (%ErrorText) est survenue avec le serveur de nouvelles."}},
    {47, N, {"Winsock Error", "Erreur Winsock"},
     {"A network error (%ErrorText) was experienced.",
      "Une erreur de réseau (%ErrorText) est survenue."}},
    {48, F, BOTH(kPictureCaption), BOTH(kPictureError)},
    {49, F, BOTH(kPictureCaption), BOTH(kPictureError)},
    {50, F, BOTH(kPictureCaption), BOTH(kPictureError)},
    {51, F, BOTH(kPictureCaption), BOTH(kPictureError)},
    {52, N, BOTH(kReportCaption), BOTH(kReportError)},
    {53, N, BOTH(kReportCaption), BOTH(kReportError)},
}};

#undef BOTH

// Needed because the lookup is kTable[number - 1]: a row swapped, left out or entered twice would
// give another message's text without any error. Entry 0 must carry 1, entry 1 must carry 2, and
// so on.
constexpr bool numberedInOrder() {
  for (int i = 0; i < kFileMessageCount; ++i)
    if (kTable[size_t(i)].number != i + 1) return false;
  return true;
}
static_assert(numberedInOrder(), "message n must be entry n of the table");

// Fills the %-marks in one pass, so a value that itself holds "%File" stays as given.
QString fill(const QString& text, const Status& s) {
  // The first mark that matches wins. None of these is the beginning of another, so their order is
  // free now, but a mark such as "%FileName" would have to stand before "%File". "%Message" takes
  // the status's value, not its message number. The pointers refer to strings inside s and are
  // used only during this call.
  const std::pair<QLatin1StringView, const QString*> marks[] = {
      {QLatin1StringView("%ErrorText"), &s.errorText}, {QLatin1StringView("%Message"), &s.value},
      {QLatin1StringView("%Field"), &s.field},         {QLatin1StringView("%File"), &s.file},
      {QLatin1StringView("%Key"), &s.key},
  };
  QString out;
  // The 64 is spare room for the inserted values, not a limit; the string grows when they are
  // longer.
  out.reserve(text.size() + 64);
  qsizetype i = 0;
  while (i < text.size()) {
    bool replaced = false;
    if (text[i] == '%') {
      for (const auto& [mark, value] : marks) {
        // Compares through a view, so the rest of the text is not copied for each mark. The match
        // is case-sensitive.
        if (QStringView(text).mid(i).startsWith(mark)) {
          out += *value;
          // Moves past the mark in the template. In "File %File." the mark starts at 5 and is 5
          // long, so copying goes on at 10 with the final period.
          i += mark.size();
          replaced = true;
          break;
        }
      }
    }
    // Also takes a "%" that begins no known mark, so "100%" comes out unchanged. i moves on here
    // or past a mark in every round, which is what ends the loop.
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace

// A negative language stands for the one set in the context, which is not consulted otherwise.
// Only 1 means French; 0 and other values give English.
bool isFrench(int language) { return (language < 0 ? recordsContext().language() : language) == 1; }

// Gives the message with its %-marks still in the text and without the fatal suffix; fileMessage()
// adds both steps.
FileMessage fileMessageTemplate(int number, int language) {
  const int l = isFrench(language) ? 1 : 0;
  // A number without an entry gets a message of its own instead of a read outside the table: with
  // entries 1 to 53, both 0 and 54 end here. The number asked for is kept in the result and named
  // in the text.
  if (number < 1 || number > kFileMessageCount)
    return {number, Severity::ProgramError, l ? "Erreur du logiciel" : "Program Error",
            QString(l ? "Le message numéro %1 n'existe pas." : "There is no message number %1.")
                .arg(number)};
  // The test above leaves 1 to 53, so the index is 0 to 52.
  const Entry& e = kTable[number - 1];
  return {e.number, e.severity, QString::fromUtf8(e.caption[l]), QString::fromUtf8(e.text[l])};
}

FileMessage fileMessage(const Status& status, int language) {
  FileMessage m = fileMessageTemplate(status.message, language);
  // Passwords are removed after the filling, because it is the inserted values, not the fixed
  // texts, that can bring one in.
  m.text = withoutPassword(fill(m.text, status));
  // Added last, so that it stands at the very end of the text, where oneLine() looks for it.
  if (m.severity == Severity::Fatal) m.text += kFatalSuffix;
  return m;
}

// Works on a copy, as replace() changes the string it is called on. Every "|" becomes a line
// break, including one that came in with a filled value.
QString messageLines(const QString& text) {
  QString t = text;
  return t.replace('|', '\n');
}

namespace {
QString oneLine(const FileMessage& m) {
  QString text = m.text;
  // The suffix has to go before the line is flattened: the blanks and line breaks are changed
  // below, and the comparison needs the text exactly as fileMessage() built it.
  if (m.severity == Severity::Fatal && text.endsWith(QLatin1String(kFatalSuffix))) text.chop(int(qstrlen(kFatalSuffix)));
  // Line breaks become blanks, then simplified() trims the ends and joins runs of blanks. "a
  // record.|File: A|Error: E." turns into "a record. File: A Error: E.", and the two blanks before
  // "Error:" in message 2 become one.
  return messageLines(text).replace('\n', ' ').simplified();
}
}  // namespace

// Gives the text alone; caption and severity are not passed on.
QString plainMessageText(const Status& status, int language) { return oneLine(fileMessage(status, language)); }

QString batchText(const Status& status, int language) {
  // Kept as a whole message because oneLine() needs the severity as well as the text, and the
  // caption is used below.
  const FileMessage m = fileMessage(status, language);
  // Message 2 with file "A" and error "E" reads "Access Denied: Access to the A file was denied.
  // Error: E." Only the text is flattened; the caption goes in as the table has it.
  return m.caption + ": " + oneLine(m);
}

}  // namespace t4e
