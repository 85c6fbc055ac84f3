#pragma once
#include <QString>

#include "records/status.h"

// The numbered message table of the file and window layers, in English and French.
// Texts keep "|" as their line-break mark; messageLines() turns it into "\n".
namespace t4e {

enum class Severity {
  Notify,        // an OK button
  Question,      // Yes and No; the caller acts on the answer
  Fatal,         // the text ends with kFatalSuffix; the program ends after OK
  ProgramError,  // a fault of the program itself (message 42)
};

struct FileMessage {
  int number = 0;
  Severity severity = Severity::Notify;
  QString caption;
  QString text;
};

inline constexpr int kFileMessageCount = 53;
// Follows the text of every fatal message, in English in both languages.
inline constexpr const char* kFatalSuffix = "  Press OK to end this application";

// True for French: language 1, or G:Language when language is -1.
bool isFrench(int language);

// Message `status.message` with %File, %Key, %Field, %Message and %ErrorText filled
// from the status, and the fatal suffix added. Language: 0 English, 1 French,
// -1 G:Language. A number outside the table gives a program error naming it.
FileMessage fileMessage(const Status& status, int language = -1);

// The table's entry as stored, with its %-marks still in place.
FileMessage fileMessageTemplate(int number, int language = -1);

// "|" to a line break.
QString messageLines(const QString& text);

// The message's text as one line of plain words (the file and the reason): the bars
// as blanks and without the fatal suffix, for a summary or a batch run that goes on
// or ends on its own.
QString plainMessageText(const Status& status, int language = 0);

// The message as one line of text for a batch run or a log: "Caption: text" with the
// text as plainMessageText gives it.
QString batchText(const Status& status, int language = 0);

}  // namespace t4e
