/*
 * Checks that a Status from a file operation turns into the right message: number, severity,
 * caption and a text whose marks are filled from the status fields. The language is either passed
 * in, 0 for English and 1 for French, or taken from the globals.
 */
#include <gtest/gtest.h>

#include <set>

#include "records/file_messages.h"
#include "shell/globals.h"
#include "test_support.h"

using namespace t4e;

TEST(FileMessages, DuplicateKeyInFrenchFillsTheKeyValue) {
  Status s;
  s.message = msg::DuplicateKey;
  s.value = "PYR:KeySumName";
  const FileMessage m = fileMessage(s, 1);
  EXPECT_EQ(m.number, 15);
  EXPECT_EQ(m.severity, Severity::Notify);
  EXPECT_EQ(m.caption, QString::fromUtf8("Erreur clé en double"));
  EXPECT_EQ(m.text, QString::fromUtf8(
                        "L'ajout de cet enregistrement crée une entrée en double pour la clé: "
                        "PYR:KeySumName"));
}

// The closing sentence is added by severity and is not translated, so the French text ends in
// English too.
TEST(FileMessages, FatalTextsEndWithTheEnglishSuffixInBothLanguages) {
  Status s;
  s.message = msg::AccessError;
  s.file = "/data/T4EP120.TPS";
  s.errorText = "disk I/O error";
  EXPECT_EQ(fileMessage(s, 0).text,
            "File /data/T4EP120.TPS could not be opened.  Error: disk I/O error."
            "  Press OK to end this application");
  const FileMessage fr = fileMessage(s, 1);
  EXPECT_EQ(fr.severity, Severity::Fatal);
  EXPECT_EQ(fr.caption, QString::fromUtf8("Erreur d'accès de fichier"));
  EXPECT_EQ(fr.text, QString::fromUtf8("Le fichier (/data/T4EP120.TPS) n'a pu être ouvert.  "
                                       "Erreur: disk I/O error.  Press OK to end this application"));
  // Only the message number changes here; file and error text stay set, so the missing suffix must
  // come from the severity.
  s.message = msg::InvalidKey;  // a notify never gets it
  EXPECT_FALSE(fileMessage(s, 0).text.contains("Press OK"));
}

TEST(FileMessages, RangeErrorNamesTheField) {
  Status s;
  s.message = msg::ValueRange;
  s.field = "EMP:PROVINCE_OF_EMPLOYMENT";
  // The range arrives as one ready-made text and is inserted whole, not as two limits.
  s.value = "0 .. 100";
  EXPECT_EQ(fileMessage(s, 0).text, "The value of EMP:PROVINCE_OF_EMPLOYMENT must be in range 0 .. 100.");
  EXPECT_EQ(fileMessage(s, 1).text,
            QString::fromUtf8("La valeur de EMP:PROVINCE_OF_EMPLOYMENT doit se situer entre 0 .. 100."));
}

// Values are put in as given: a value that holds a mark is not filled again.
TEST(FileMessages, MarksAreFilledInOnePass) {
  Status s;
  s.message = msg::AutoIncrementError;
  // The file name deliberately contains "%Key". A second pass over the text would turn it into
  // "USERS USR:KeyAutoInc".
  s.file = "USERS %Key";
  s.key = "USR:KeyAutoInc";
  s.errorText = "locked";
  const FileMessage m = fileMessage(s, 0);
  EXPECT_EQ(m.severity, Severity::Question);
  EXPECT_EQ(m.text, "Attempts to automatically number this record have failed.|File: USERS %Key|"
                    "Key: USR:KeyAutoInc|Error: locked.|Try Again?");
  // The message text itself keeps "|" as its line mark; messageLines() turns the marks into line
  // breaks for display.
  EXPECT_EQ(messageLines(m.text), "Attempts to automatically number this record have failed.\n"
                                  "File: USERS %Key\nKey: USR:KeyAutoInc\nError: locked.\nTry Again?");
}

TEST(FileMessages, LanguageFollowsTheInterfaceUnlessGiven) {
  ScratchDir dir;
  Status s;
  s.message = msg::CreationError;
  EXPECT_EQ(fileMessage(s).caption, "File Creation Error");
  // The same status is asked for again after the switch, so the language is looked up at the time
  // of the call. An explicit 0 still wins over the global 1.
  globals().update([](GlobalValues& g) { g.language = 1; });
  EXPECT_EQ(fileMessage(s).caption, QString::fromUtf8("Erreur de création de fichier"));
  EXPECT_EQ(fileMessage(s, 0).caption, "File Creation Error");
}

TEST(FileMessages, EveryNumberHasItsSeverityAndBothLanguages) {
  // These sets restate the severities apart from the message table. A new message that is not a
  // plain notice must be entered here as well, because a number found in neither set, other than
  // 42, is expected to be Notify.
  const std::set<int> fatal = {12, 22, 26, 29, 48, 49, 50, 51};
  const std::set<int> question = {3, 10, 11, 35, 36, 37, 38, 39, 40};
  for (int n = 1; n <= kFileMessageCount; ++n) {
    const Severity expected = fatal.count(n)    ? Severity::Fatal
                              : question.count(n) ? Severity::Question
                              : n == 42           ? Severity::ProgramError
                                                  : Severity::Notify;
    for (int language : {0, 1}) {
      const FileMessage m = fileMessageTemplate(n, language);
      EXPECT_EQ(m.number, n);
      EXPECT_EQ(m.severity, expected) << n;
      EXPECT_FALSE(m.caption.isEmpty()) << n;
      EXPECT_FALSE(m.text.isEmpty()) << n;
    }
  }
  // A number with no message of its own still gives a usable result, with the number in the text
  // so that it can be traced.
  const FileMessage unknown = fileMessageTemplate(54, 0);
  EXPECT_EQ(unknown.severity, Severity::ProgramError);
  EXPECT_TRUE(unknown.text.contains("54"));
}
