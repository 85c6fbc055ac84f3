/*
 * Exercises the recipient tagging window from the entry checks to the handed-back count, using its
 * buttons, table cells and context menu. Each test builds its own scratch files, selects an
 * operator and payer, and then either constructs the window directly or goes through the blocking
 * or callback entry point. Opening a window clears the tags of that operator and job, so tags have
 * to be set after it opens. Most steps compare the displayed tags with the stored count, because a
 * command has to change both. Where the entry point blocks, the user's clicks are queued on a zero
 * timer beforehand.
 */
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "selection/ui/selection_steps.h"
#include "selection/ui/tag_recipients.h"
#include "selection_ui_support.h"
#include "shell/language.h"

using namespace t4e;
using namespace t4e::ui;
using namespace t4e::testing;

namespace {

// Searches the top-level widgets for a visible window of this type. Testing visibility matters
// because a closed window can still exist as an object, and the tests use a null result as proof
// that it closed.
TagRecipientsWindow* openWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TagRecipientsWindow*>(w); t && t->isVisible()) return t;
  return nullptr;
}

// One payer: Adams, Brown and Clark get a slip, Dunn does not; another payer's Evans.
struct Payroll {
  // Members are initialised in the order they are declared: the files must come first, then the
  // payers, whose numbers the recipients need.
  Files f;
  int32_t payer = f.payer("Payroll");
  int32_t other = f.payer("Other");
  // The last argument is the identifier. Its order (Brown 1, Clark 2, Adams 3) differs from the
  // name order, so the two tabs can be told apart.
  int32_t adams = f.recipient(payer, "Adams", true, "3");
  int32_t brown = f.recipient(payer, "Brown", true, "1");
  int32_t clark = f.recipient(payer, "Clark", true, "2");
  int32_t dunn = f.recipient(payer, "Dunn", false, "4");
  // Belongs to the other payer and so must not turn up in any list of the first one.
  int32_t evans = f.recipient(other, "Evans");
};

}  // namespace

class TagRecipientsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void refusesWithoutOperatorOrPayer() {
    UiScratch dir;
    {
      MessageBoxAnswers answers({QMessageBox::Ok});
      // Neither an operator nor a payer is selected here, yet only one message appears: the
      // operator is checked first.
      QCOMPARE(TagRecipients(job::Slips), 0);
      QCOMPARE(answers.count(), 1);
      QCOMPARE(answers.last().caption, QString("Operator Required"));
      QCOMPARE(answers.last().text,
               QString("Before you can proceed, you\nmust select an operator name.\nSee menu item  Browse -- Operators."));
    }
    // Selects the operator but leaves the payer at 0, which gets past the first check and reaches
    // the second.
    selectOperatorAndPayer(0);
    MessageBoxAnswers answers({QMessageBox::Ok});
    QCOMPARE(TagRecipients(job::Slips), 0);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last().caption, QString("Payer Required"));
    QCOMPARE(answers.last().text,
             QString("Before you can proceed,\nyou must select the payer.\nSee menu item  Browse -- Payers."));
    QVERIFY(!openWindow());
  }

  void opensEmptyForTheJobAndTagsRowByRow() {
    UiScratch dir;
    // Declared after the scratch directory, so the files are destroyed before it.
    Payroll data;
    selectOperatorAndPayer(data.payer);
    data.f.tag(kOperator, job::Slips, data.adams);        // an earlier selection of the job
    data.f.tag(kOperator, job::RecipientLabels, data.adams);
    // The three tags differ in job or operator. Only the one matching both may be cleared on
    // opening, so a clearing that ignores either part fails the counts below.
    data.f.tag(kOperator + 1, job::Slips, data.adams);

    TagRecipientsWindow w(job::Slips);
    showAndWait(w);
    QCOMPARE(w.windowTitle(), QString("Select for T4E Slips - All Employees"));
    QCOMPARE(data.f.tagCount(kOperator, job::Slips), 0);
    QCOMPARE(data.f.tagCount(kOperator, job::RecipientLabels), 1);
    QCOMPARE(data.f.tagCount(kOperator + 1, job::Slips), 1);
    QCOMPARE(shownTexts(w), QStringList({"Adams", "Brown", "Clark"}));  // Dunn gets no slip
    QVERIFY(taggedTexts(w).isEmpty());

    w.list()->setCurrentIndex(1);
    click(w.tagButton());
    click(w.tagButton());  // tagging twice keeps one tag
    clickCell(w, 2, 0);    // the tag column flips
    QCOMPARE(taggedTexts(w), QStringList({"Brown", "Clark"}));
    clickCell(w, 2, 1);    // another column only highlights
    QCOMPARE(taggedTexts(w), QStringList({"Brown", "Clark"}));
    // Flip acts on the highlighted row. The click before it highlighted Clark without changing his
    // tag, so Clark loses it and Brown remains.
    click(w.flipButton());
    QCOMPARE(taggedTexts(w), QStringList({"Brown"}));
    w.list()->setCurrentIndex(1);
    click(w.untagButton());
    QVERIFY(taggedTexts(w).isEmpty());
    // The stored count is already 0 while the window is open: commands write through at once and
    // do not wait for Continue.
    QCOMPARE(data.f.tagCount(kOperator, job::Slips), 0);

    // By identifier.
    w.tabs()->setCurrentIndex(1);
    QCOMPARE(shownTexts(w), QStringList({"Brown", "Clark", "Adams"}));
  }

  void aPayerWithoutSlipsListsNothingAndConfirmingAsks() {
    UiScratch dir;
    Files f;
    const int32_t p = f.payer("No slips", 0);
    f.recipient(p, "Nils", false);
    selectOperatorAndPayer(p);
    TagRecipientsWindow w(job::Slips);
    showAndWait(w);
    QVERIFY(w.list()->isEmpty());
    // With no row to act on, these commands must store nothing. The answers object is created only
    // afterwards, as no message is expected here.
    for (QPushButton* b : {w.tagButton(), w.flipButton(), w.tagAllButton(), w.flipAllButton()}) click(b);
    QCOMPARE(f.tagCount(kOperator, job::Slips), 0);
    // Yes agrees to cancel the operation, so the window closes with 0 as its result.
    MessageBoxAnswers answers({QMessageBox::Yes});
    click(w.continueButton());
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last().caption, QString("No Records Selected"));
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), 0);
  }

  void showTaggedTogglesTheViewAndTheTitle() {
    UiScratch dir;
    Payroll data;
    selectOperatorAndPayer(data.payer);
    TagRecipientsWindow w(job::RecipientLabels);
    showAndWait(w);
    // The labels job lists Dunn as well, since it does not depend on a slip being printed.
    QCOMPARE(shownTexts(w), QStringList({"Adams", "Brown", "Clark", "Dunn"}));
    w.list()->setCurrentIndex(3);
    click(w.tagButton());
    QCOMPARE(w.showButton()->text(), QString("Sho&w Tagged"));
    click(w.showButton());
    QCOMPARE(w.windowTitle(), QString("Select for Mailing Labels Tagged Employees Only"));
    QCOMPARE(w.showButton()->text(), QString("Sho&w All"));
    // Menu actions are numbered without the separators: Tag is 0, Tag All 4, Next Tag 7 and this
    // toggle 8. Its text has to change together with the button's.
    QCOMPARE(w.contextAction(8)->text(), QString("Sho&w All"));
    QCOMPARE(shownTexts(w), QStringList({"Dunn"}));
    click(w.showButton());
    // The dash in the opening title is gone after toggling, even when all rows are shown again.
    QCOMPARE(w.windowTitle(), QString("Select for Mailing Labels All Employees"));
    QCOMPARE(shownTexts(w).size(), 4);
  }

  void allCommandsFromTheButtonsAndTheContextMenu() {
    UiScratch dir;
    Payroll data;
    selectOperatorAndPayer(data.payer);
    TagRecipientsWindow w(job::Slips);
    showAndWait(w);

    // The ten menu entries in order, separators after Flip and Flip All.
    QStringList entries;
    // Separators are recorded as "-", so their positions are compared along with the texts.
    for (QAction* a : w.contextMenu()->actions()) entries << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(entries, QStringList({"&Tag", "&Untag", "&Flip", "-", "&Prev Tag", "Tag &All", "Unta&g All",
                                   "F&lip All", "-", "&Next Tag", "Sho&w Tagged"}));

    w.list()->setCurrentIndex(1);
    w.contextAction(4)->trigger();  // Tag All
    QCOMPARE(taggedTexts(w), QStringList({"Adams", "Brown", "Clark"}));
    QCOMPARE(w.highlightedNumber(), data.brown);  // the highlight stays
    QCOMPARE(data.f.tagCount(kOperator, job::Slips), 3);  // Dunn is not listed for slips
    w.list()->setCurrentIndex(0);
    click(w.untagButton());
    // Brown and Clark are still tagged after Adams was untagged, so reversing every row leaves
    // just Adams.
    click(w.flipAllButton());
    QCOMPARE(taggedTexts(w), QStringList({"Adams"}));
    // Adams is highlighted and tagged already. Tag must leave him so, where Flip would remove the
    // tag.
    w.contextAction(0)->trigger();  // Tag: already tagged
    w.list()->setCurrentIndex(2);
    w.contextAction(2)->trigger();  // Flip
    QCOMPARE(taggedTexts(w), QStringList({"Adams", "Clark"}));
    click(w.untagAllButton());
    QVERIFY(taggedTexts(w).isEmpty());
    QCOMPARE(data.f.tagCount(kOperator, job::Slips), 0);
  }

  // The recipient file damaged under the open window: each "all" command says so
  // through the file layer's message, in the interface language, and leaves the
  // tags as they were.
  void allCommandsOnADamagedFileSayWhyAndChangeNothing() {
    const struct {
      const char* command;
      // Pointer to the accessor of the button under test, so one loop body can serve all four
      // commands.
      QPushButton* (SelectionWindow::*button)() const;
      int language;
      const char *caption, *text;
    } cases[] = {
        {"Tag All", &SelectionWindow::tagAllButton, 0, "Record Retrieval Error",
         "An error (database disk image is malformed) was experienced when reading a record from the %1 file."},
        {"Untag All", &SelectionWindow::untagAllButton, 0, "Record Retrieval Error",
         "An error (database disk image is malformed) was experienced when reading a record from the %1 file."},
        {"Flip All", &SelectionWindow::flipAllButton, 1, "Erreur d'extraction d'enregistrement", nullptr},
        // Next Tag tells a row that cannot be read, never "There are no more tagged records!".
        {"Next Tag", &SelectionWindow::nextButton, 0, "Record Retrieval Error",
         "An error (database disk image is malformed) was experienced when reading a record from the %1 file."},
    };
    for (const auto& c : cases) {
      // Each case needs fresh files, because the damage done below is permanent.
      UiScratch dir;
      Payroll data;
      selectOperatorAndPayer(data.payer);
      applyLanguage(c.language);
      TagRecipientsWindow w(job::Slips);
      showAndWait(w);
      w.list()->setCurrentIndex(1);
      // Tagged before the damage, so there is a known state to preserve: a completed Tag All would
      // leave 3 tags, Untag All 0 and Flip All 2.
      click(w.tagButton());  // Brown
      const QString path = data.f.recipients.name();
      // This test's own handle is closed before the file is altered from outside; the window stays
      // open on it.
      data.f.recipients.close();
      QVERIFY2(damagePage(path, "Employee") && countAChange(path), c.command);

      MessageBoxAnswers answers({QMessageBox::Ok});
      click((w.*c.button)());
      // Set back straight after the click, because any check below can end the test early and
      // would otherwise leave the next one in French.
      applyLanguage(0);
      // One message for the whole command, not one for each row that cannot be read.
      QVERIFY2(answers.count() == 1, c.command);
      QCOMPARE(answers.last().caption, QString::fromUtf8(c.caption));
      if (c.text) QCOMPARE(answers.last().text, QString(c.text).arg(path));
      else QVERIFY2(answers.last().text.contains(path), qPrintable(answers.last().text));
      QCOMPARE(data.f.tagCount(kOperator, job::Slips), 1);
      QVERIFY2(w.isTagged(data.brown) && !w.isTagged(data.adams) && !w.isTagged(data.clark), c.command);
      QVERIFY(w.isVisible());
    }
  }

  void previousAndNextTagged() {
    UiScratch dir;
    Payroll data;
    selectOperatorAndPayer(data.payer);
    TagRecipientsWindow w(job::Slips);
    showAndWait(w);
    w.list()->setCurrentIndex(0);
    click(w.tagButton());
    w.list()->setCurrentIndex(2);
    click(w.tagButton());
    w.list()->setCurrentIndex(0);
    // The search starts after the highlighted row: from Adams it passes the untagged Brown and
    // stops at Clark. Adams being tagged himself does not hold it back.
    click(w.nextButton());
    QCOMPARE(w.highlightedNumber(), data.clark);
    {
      MessageBoxAnswers answers({QMessageBox::Ok});
      click(w.nextButton());
      QCOMPARE(answers.count(), 1);
      QCOMPARE(answers.last().text, QString("There are no more tagged records!"));
      QCOMPARE(answers.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(w.highlightedNumber(), data.clark);  // the highlight stays
    // After the message the keyboard focus is back in the list, so the user can carry on from the
    // same row.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.list()->view()));
    w.contextAction(3)->trigger();  // Prev Tag
    QCOMPARE(w.highlightedNumber(), data.adams);
  }

  void continueHandsBackTheQueuedCountOrAsks() {
    UiScratch dir;
    Payroll data;
    selectOperatorAndPayer(data.payer);
    int32_t count = -1;
    openTagRecipients(job::Slips, [&](int32_t n) { count = n; });
    TagRecipientsWindow* w = openWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    {
      // Answering No must leave the window open and the callback uncalled, hence the -1 below.
      MessageBoxAnswers answers({QMessageBox::No});
      click(w->continueButton());
      QCOMPARE(answers.count(), 1);
      QCOMPARE(answers.last().caption, QString("No Records Selected"));
      QCOMPARE(answers.last().text, QString("There are no records selected.\nDo you want to cancel this operation?"));
      QCOMPARE(answers.last().defaultButton, QMessageBox::No);
    }
    QVERIFY(w->isVisible());
    QCOMPARE(count, -1);
    w->list()->setCurrentIndex(1);
    click(w->tagButton());
    w->list()->setCurrentIndex(2);
    click(w->tagButton());
    click(w->continueButton());
    // Retries while events are processed, since the callback need not have run by the time the
    // click returns.
    QTRY_COMPARE(count, 2);
    QVERIFY(!openWindow());
    // Reads the tags the way a print run does, which shows that the count of 2 stands for Brown
    // and Clark.
    PrintQueue queue(data.f.session, kOperator, job::Slips);
    QVERIFY(queue.open().ok());
    QStringList names;
    while (queue.next()) names << queue.row().NAME.str();
    QCOMPARE(names, QStringList({"Brown", "Clark"}));

    // Cancel hands back 0; the tags stay until the next opening.
    QTimer::singleShot(0, [] {
      TagRecipientsWindow* again = openWindow();
      again->list()->setCurrentIndex(0);
      click(again->tagButton());
      click(again->cancelButton());
    });
    QCOMPARE(TagRecipients(job::Slips), 0);
    // The one tag is Adams, set just now. Those of Brown and Clark went when the window opened
    // again.
    QCOMPARE(data.f.tagCount(kOperator, job::Slips), 1);

    // Nothing selected, and Yes: the window closes with 0.
    MessageBoxAnswers answers({QMessageBox::Yes});
    // This opening clears the tag of Adams, so Continue finds nothing selected. The answer has to
    // be prepared beforehand because the question appears inside the call.
    QTimer::singleShot(0, [] { click(openWindow()->continueButton()); });
    QCOMPARE(TagRecipients(job::Slips), 0);
    QCOMPARE(answers.count(), 1);
  }

  void longWalksShowTheBusyCursorAndKeepTheWindowAlive() {
    UiScratch dir;
    Files f;
    const int32_t p = f.payer("Big");
    // One transaction around the 400 inserts avoids a separate commit for each.
    QVERIFY(f.session.begin().ok());
    for (int i = 0; i < 400; ++i) f.recipient(p, QString("Name %1").arg(i, 3, 10, QChar('0')));
    QVERIFY(f.session.commit().ok());
    selectOperatorAndPayer(p);
    int32_t count = -1;
    openTagRecipients(job::Slips, [&](int32_t n) { count = n; });
    TagRecipientsWindow* w = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // A timer keeps firing during the walk; it asks the window to close, which
    // happens once the walk is over.
    int ticks = 0;
    bool busyCursor = false;
    QTimer tick;
    // Runs during the walk only if the walk lets events through. The cursor is remembered once
    // seen, as it is gone afterwards, and the comparison with 3 makes the close request happen a
    // single time.
    QObject::connect(&tick, &QTimer::timeout, [&] {
      ++ticks;
      busyCursor = busyCursor || (QApplication::overrideCursor() &&
                                  QApplication::overrideCursor()->shape() == Qt::WaitCursor);
      if (ticks == 3) w->closeWindow();
    });
    // A zero interval fires whenever events are processed, so the ticks count how often the walk
    // gives way.
    tick.start(0);
    click(w->tagAllButton());
    tick.stop();
    QVERIFY(ticks >= 3);
    QVERIFY(busyCursor);
    QVERIFY(!QApplication::overrideCursor());
    QTRY_COMPARE(count, 0);  // closed without confirming
    // The close was requested at the third tick, yet all 400 are tagged: the walk runs to its end
    // first. Closing this way reports 0 but leaves the tags stored.
    QCOMPARE(f.tagCount(kOperator, job::Slips), 400);
  }

  void theFactsOfTheHighlightedRecipient() {
    UiScratch dir;
    Files f;
    const int32_t p = f.payer("Payroll");
    f.recipients.prime();
    f.recipients->PAYERAUTOINC = p;
    f.recipients->NAME_01 = "Jean Tremblay";
    f.recipients->ADDR_01 = "12 rue Principale";
    f.recipients->CITY = "Gatineau";
    f.recipients->PROV = "QC";
    f.recipients->PCODE = "J8X 1A1";
    f.recipients->PRINT_T4E = 1;
    f.recipients->T4E_07_REPAYMENTRATE = 30;
    // Amounts are set in hundredths: 123456789 is shown as 1,234,567.89 and 5000 as 50.00. The
    // rate in box 07 is a plain whole number.
    f.recipients->T4E_14_TOTALBENEFITSPAID.set(123456789);
    f.recipients->T4E_21_TUITIONNONTAXABLE.set(5000);
    f.recipients->T4E_36_QUEPARENTAL.set(100);
    QVERIFY(f.recipients.insert().ok());
    selectOperatorAndPayer(p);
    TagRecipientsWindow w(job::Slips);
    showAndWait(w);
    QStringList lines;
    for (QLabel* l : w.factLines()) lines << l->text();
    // City, province and postal code share one line, separated by two spaces; unused lines stay
    // empty.
    QCOMPARE(lines, QStringList({"Jean Tremblay", "12 rue Principale", "Gatineau  QC  J8X 1A1", "", ""}));
    QCOMPARE(w.boxValue("07")->text(), QString("30"));
    // Compared untrimmed, so the leading space is part of the expected text.
    QCOMPARE(w.boxValue("14")->text(), QString(" 1,234,567.89"));
    QCOMPARE(w.boxValue("21")->text().trimmed(), QString("50.00"));
    QCOMPARE(w.boxValue("36")->text().trimmed(), QString("1.00"));
    QCOMPARE(w.boxCaption("21")->text(), QString("21    \"  non-taxable"));
    QCOMPARE(w.boxCaption("36")->text(), QString("36 Quebec"));
  }

  void frenchTexts() {
    UiScratch dir;
    Payroll data;
    selectOperatorAndPayer(data.payer);
    // Applied before the window is built, so the texts it sets up at construction are French from
    // the start.
    applyLanguage(1);
    {
      TagRecipientsWindow w(job::Slips);
      showAndWait(w);
      QCOMPARE(w.windowTitle(), QString("Sélectionner pour Feuillets T4E - Tous Employés"));
      QCOMPARE(w.tabs()->tabText(0), QString("&Nom"));
      QCOMPARE(w.tabs()->tabText(1), QString("Code de t&ri"));
      QStringList texts;
      for (QPushButton* b : {w.tagButton(), w.untagButton(), w.flipButton(), w.previousButton(),
                             w.tagAllButton(), w.untagAllButton(), w.flipAllButton(), w.nextButton(),
                             w.showButton(), w.continueButton(), w.cancelButton()})
        texts << b->text();
      QCOMPARE(texts, QStringList({"Choisi&r", "&Enlever", "&Basculer", "Choix &Préc", "Tout C&hoisir",
                                   "Tout E&nlever", "Tout Basc&uler", "Choix &Suiv", "&Montrer Choix",
                                   "&Continuer", "&Annuler"}));
      QCOMPARE(w.list()->view()->model()->headerData(1, Qt::Horizontal).toString(), QString("Nom"));
      QCOMPARE(w.list()->view()->model()->headerData(2, Qt::Horizontal).toString(), QString("Code de Tri"));
      QCOMPARE(w.factsGroup()->title(), QString("Les données"));
      click(w.showButton());
      QCOMPARE(w.windowTitle(), QString("Sélectionner pour Feuillets T4E Employés Choisis"));
      QCOMPARE(w.showButton()->text(), QString("&Montrer Tout"));
      click(w.showButton());
      QCOMPARE(w.windowTitle(), QString("Sélectionner pour Feuillets T4E Tous Employés"));
      MessageBoxAnswers answers({QMessageBox::Ok});
      // Nothing is tagged in this window, so the first search already ends in the message.
      click(w.nextButton());
      QCOMPARE(answers.last().text, QString("Plus d'enregistrements choisis"));
    }
    // With the window destroyed and the payer cleared, the entry check is tested in French as
    // well; the language is therefore reset only after it.
    selectOperatorAndPayer(0);
    MessageBoxAnswers answers({QMessageBox::Ok});
    QCOMPARE(TagRecipients(job::RecipientLabels), 0);
    QCOMPARE(answers.last().caption, QString("Payeur requis"));
    QCOMPARE(answers.last().text,
             QString("Avant de continuer,\nvous devez choisir un payeur.\nVoir le point du menu Parcourir -- Payeurs."));
    applyLanguage(0);
  }
};

// Generates main() with a QApplication; the .moc include supplies the meta-object code for the
// class defined above.
QTEST_MAIN(TagRecipientsTest)
#include "tag_recipients_uitest.moc"
