// Every window in both languages: its texts are whole (labels, buttons, group
// and tab titles, column headings, the title bar), a size saved in the other
// language never makes it smaller than its texts, and the tab order of every
// form follows its layout.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QDir>
#include <functional>
#include <memory>

#include "filing/ui/revcan_file_name.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/recipient_store.h"
#include "maintenance/seed_data.h"
#include "maintenance/ui/browse_lookup.h"
#include "maintenance/ui/employee_form.h"
#include "maintenance/ui/identifier_messages.h"
#include "maintenance/ui/payer_form.h"
#include "maintenance/ui/totals_view.h"
#include "maintenance/ui/update_operator.h"
#include "maintenance/ui/update_transmitter.h"
#include "maintenance/ui/preferences.h"
#include "selection/job_codes.h"
#include "selection/ui/tag_payers.h"
#include "selection/ui/tag_recipients.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "shell/ui/child_window.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box.h"
#include "shell/ui/child_commands.h"
#include "shell/ui/run_dialogs.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Gives the text as it is drawn, without mnemonic marks. "&&" is parked as \x01 first, since
// removing every '&' would also lose the literal one; it then comes back as a single '&'. So
// "&Name" gives "Name" and "Xs && 9s" gives "Xs & 9s".
QString plain(QString text) {
  text.replace("&&", "\x01");
  text.remove('&');
  text.replace("\x01", "&");
  return text;
}

// Every text of `window` that does not have the room it needs, as "kind 'text'".
QStringList cutTexts(QWidget* window) {
  QStringList cut;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Widgets on a tab page that is not current are not visible and are skipped, so a caller must
    // switch to each page and ask again. Widgets of another top-level window are left to a call of
    // their own.
    if (!w->isVisible() || w->window() != window->window()) continue;
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      // A wrapping label can break its lines, the markup of rich text would be measured as if it
      // were text, and a label with a picture shows no text.
      if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull()) continue;
      // A label treats '&' as a mnemonic mark only when it has a buddy; without one the '&' is
      // drawn and needs its room.
      const QString t = l->buddy() ? plain(l->text()) : l->text();
      int widest = 0;
      // Explicit line breaks are honoured: the longest line decides the width, not the whole text.
      for (const QString& line : t.split('\n')) widest = qMax(widest, fm.horizontalAdvance(line));
      if (l->contentsRect().width() < widest) cut << "label '" + t + "'";
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text().isEmpty()) continue;
      // A button is reported only when it is below both its size hint and its bare text plus 8
      // pixels. With a hint of 75 and a text of 40, a width of 50 passes although the style asks
      // for more, and 45 is reported.
      if (b->width() < b->sizeHint().width() && b->width() < fm.horizontalAdvance(plain(b->text())) + 8)
        cut << "button '" + plain(b->text()) + "'";
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (!g->title().isEmpty() && g->width() < fm.horizontalAdvance(plain(g->title())) + 12)
        cut << "group '" + plain(g->title()) + "'";
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
      // Each tab is measured on its own, as a bar that is wide enough in total can still hold a
      // tab narrower than its text.
      for (int i = 0; i < bar->count(); ++i)
        if (bar->tabRect(i).width() < fm.horizontalAdvance(plain(bar->tabText(i))))
          cut << "tab '" + plain(bar->tabText(i)) + "'";
    } else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->orientation() == Qt::Horizontal) {
      // The style keeps this margin on both sides of a heading, hence twice the margin in the
      // comparison below.
      const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      for (int i = 0; i < header->count(); ++i) {
        const QString t = header->model()->headerData(i, Qt::Horizontal).toString();
        // A hidden section has size 0 and would otherwise be reported as cut.
        if (!header->isSectionHidden(i) && header->sectionSize(i) < header->fontMetrics().horizontalAdvance(t) + 2 * margin)
          cut << "heading '" + t + "'";
      }
    }
  }
  return cut;
}

// The room a window manager's title bar needs for a window's title: the title in a
// bolder, larger font than the window's, beside the icon and buttons.
int titleRoom(const QWidget* w) {
  // Works on a copy, so the window's own font stays as it is. A 10 point font is measured as 12
  // point bold.
  QFont title = w->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.2);
  // Five title bar heights are allowed for the icon and buttons: with a bar of 24 pixels that is
  // 120 pixels on top of the title.
  return QFontMetrics(title).horizontalAdvance(w->windowTitle()) +
         5 * w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
}

// The title bar of a child window shows its title whole.
bool titleWhole(const QMdiSubWindow* sub) {
  // Qt draws this title bar itself through the style, so the window's own font is measured and
  // four bar heights are allowed, where titleRoom uses a larger font and five.
  const int bar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
  return sub->width() >= sub->fontMetrics().horizontalAdvance(sub->windowTitle()) + 4 * bar;
}

// What the operator reads for a control: its own text, or the label that names it.
QString nameOf(QWidget* w) {
  // The sources are tried from the surest to the weakest: own text, buddy label, label to the
  // left, object name. The tab order rows list the names that come out of this, so a change of the
  // order here changes what they must say.
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) return plain(b->text());
  if (qobject_cast<QTabBar*>(w)) return "tabs";
  // Climbs through the parents because the widget with the focus can be an inner part of a
  // composite control, while the label's buddy is the composite. The nearest ancestor with a label
  // wins, and the window itself is not tried.
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    for (QLabel* l : w->window()->findChildren<QLabel*>())
      if (l->buddy() == p) return plain(l->text());
  // Else the prompt just left of it on its row.
  QLabel* nearest = nullptr;
  // Label and control may have different parents, so both rectangles are taken in window
  // coordinates before they are compared.
  const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  int best = INT_MAX;
  for (QLabel* l : w->window()->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text().isEmpty()) continue;
    const QRect lr(l->mapTo(w->window(), QPoint(0, 0)), l->size());
    // A label counts as a prompt when its centre lies within the height of the control and it ends
    // no further right than the control's left edge.
    if (lr.center().y() < r.top() || lr.center().y() > r.bottom() || lr.right() > r.left()) continue;
    // The smallest gap wins: of two labels on the row that end 120 and 5 pixels before the
    // control, the second names it. On a tie the first one found stays.
    if (r.left() - lr.right() < best) {
      best = r.left() - lr.right();
      nearest = l;
    }
  }
  // Else the name the window gave it.
  return nearest ? plain(nearest->text()) : w->objectName();
}

// The controls met pressing Tab from the first one until the chain comes round.
QList<QWidget*> tabChain(QWidget* window, QWidget* first) {
  QList<QWidget*> met;
  // The window must already be active, or no widget gets the application's focus and the chain
  // comes back empty.
  first->setFocus(Qt::TabFocusReason);
  // The bound ends a walk that never returns to its first control, for instance when Tab keeps
  // circling among later ones.
  for (int i = 0; i < 300; ++i) {
    QWidget* now = QApplication::focusWidget();
    // On the first pass nothing has been met yet, so the test for i keeps front() from being
    // called on an empty list.
    if (!now || (i > 0 && now == met.front())) break;
    met << now;
    // A real key press goes to the focused widget, so a control that keeps Tab for itself shows up
    // here, which reading the focus chain alone would not reveal.
    QTest::keyClick(now, Qt::Key_Tab);
  }
  Q_UNUSED(window);
  return met;
}

// Finds the innermost group box around a widget, or null when there is none. The search starts at
// the parent, so a group box is not its own group.
QGroupBox* groupOf(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* g = qobject_cast<QGroupBox*>(p)) return g;
  return nullptr;
}

// Within a group the order goes top to bottom, and left to right in a row; a
// group once left is not come back to.
QString layoutOrderFault(const QList<QWidget*>& chain) {
  // Groups the chain has already moved out of. The function returns the first fault as text for
  // the failure message, and an empty string when the order holds.
  QList<QGroupBox*> left;
  for (int i = 1; i < chain.size(); ++i) {
    QWidget* a = chain[i - 1];
    QWidget* b = chain[i];
    QGroupBox* ga = groupOf(a);
    QGroupBox* gb = groupOf(b);
    // Between groups positions are not compared, only returns are caught: in the chain A, B, A the
    // first step records A as left and the second finds it there. A nested group counts as one of
    // its own, so going into it and back out to the outer group is a fault too.
    if (ga != gb) {
      if (ga) left << ga;
      if (gb && left.contains(gb)) return "back into group '" + plain(gb->title()) + "' at " + nameOf(b);
      continue;
    }
    // Two neighbours outside any group are not compared.
    if (!ga) continue;
    const QRect ra(a->mapTo(ga, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(ga, QPoint(0, 0)), b->size());
    // Controls of different heights can share a row without equal tops, so the centre decides. If
    // a spans 10 to 30, a b centred at 22 is on its row and the left edges are compared; centred
    // at 40 it is not, and the tops are compared.
    const bool sameRow = rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom();
    if (sameRow ? rb.left() < ra.left() : rb.top() < ra.top())
      return "'" + nameOf(b) + "' comes after '" + nameOf(a) + "' in group '" + plain(ga->title()) + "'";
  }
  return {};
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before every data row, so no row sees what the windows of an earlier one
  // changed.
  void init() {
    scratch_ = std::make_unique<UiScratch>();
    seedPayers(3, 2);
    QVERIFY(ensureCodeTables().ok());
    // The windows that work on the current payer and user find record 1 for both.
    globals().update([](GlobalValues& g) {
      g.currentPayer = 1;
      g.user = 1;
    });
  }
  // Runs after a failed row too. The frame goes before the scratch data its windows use, and
  // language 0, English, is put back because a French row would otherwise leave its language to
  // the next one.
  void cleanup() {
    frame_.reset();
    closeHelp();
    applyLanguage(0);
    scratch_.reset();
  }

  // Qt Test pairs the slots by name: the one ending in _data fills the table, and its partner then
  // runs once for each row.
  void everyWindowShowsItsTextsWhole_data();
  void everyWindowShowsItsTextsWhole();
  void everyFormShowsItsTextsWhole_data();
  void everyFormShowsItsTextsWhole();
  void everyRunDialogShowsItsTextsWhole_data();
  void everyRunDialogShowsItsTextsWhole();
  void aSizeSavedInEnglishDoesNotCutTheFrenchTexts();
  void statusZonesAndMessageCaptionsAreWhole();
  void tabOrderFollowsTheLayout_data();
  void tabOrderFollowsTheLayout();

 private:
  // Declared before the frame, so it is destroyed after it, also when cleanup has not run.
  std::unique_ptr<UiScratch> scratch_;
  std::unique_ptr<MainFrame> frame_;
};

// Crosses every child window command with both languages, where 0 is English and 1 French. The row
// name, such as "browse.payers fr", is what a failure shows.
void WindowLayoutTest::everyWindowShowsItsTextsWhole_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("language");
  for (int language : {0, 1})
    for (const char* id : kChildWindowCommands)
      QTest::newRow(qPrintable(QString("%1 %2").arg(id).arg(language ? "fr" : "en"))) << QString(id) << language;
}

void WindowLayoutTest::everyWindowShowsItsTextsWhole() {
  QFETCH(QString, command);
  QFETCH(int, language);
  QVERIFY(startFrame(frame_));
  // French rows switch through the frame's own action, so its texts change in a running frame
  // before the window opens.
  if (language) frame_->action("file.language")->trigger();
  // Set after the frame has started, so the window opens on payer 1 whatever the start left there.
  globals().update([](GlobalValues& g) { g.currentPayer = 1; });
  frame_->runCommand(command);
  QMdiSubWindow* sub = frame_->mdiArea()->activeSubWindow();
  QVERIFY(sub);
  // Lets pending layout and resize events run, as the widths measured below are final only after
  // them.
  QTest::qWait(20);
  // The tab pages each in turn.
  QList<QTabWidget*> tabs = sub->widget()->findChildren<QTabWidget*>();
  // A window without tabs still gets one pass. With tabs only the first tab widget is paged, and
  // each page must be current when cutTexts runs.
  const int pages = tabs.isEmpty() ? 1 : tabs.front()->count();
  for (int page = 0; page < pages; ++page) {
    if (!tabs.isEmpty()) tabs.front()->setCurrentIndex(page);
    const QStringList cut = cutTexts(sub->widget());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
  }
  QVERIFY2(titleWhole(sub), qPrintable(sub->windowTitle()));
}

// Eight forms in two languages make 16 rows. Each name must match a branch of the test exactly;
// one that matches none leaves the window null and fails there.
void WindowLayoutTest::everyFormShowsItsTextsWhole_data() {
  QTest::addColumn<QString>("form");
  QTest::addColumn<int>("language");
  for (int language : {0, 1})
    for (const char* form : {"UpdatePayer", "UpdateEmployee", "UpdateOperator", "ShowTotalsT4E", "RevCanFileName",
                             "PDL_BrowseByCode", "TagPayers", "TagRecipients"})
      QTest::newRow(qPrintable(QString("%1 %2").arg(form).arg(language ? "fr" : "en"))) << QString(form) << language;
}

void WindowLayoutTest::everyFormShowsItsTextsWhole() {
  QFETCH(QString, form);
  QFETCH(int, language);
  // Applied before the form is built, so its texts and its first layout are already in the
  // language of the row.
  applyLanguage(uint8_t(language));
  // Session and store are declared before the form, so the form is destroyed while they are still
  // alive.
  Session session;
  RecipientStore store(session);
  QVERIFY(store.open().ok());
  std::unique_ptr<QWidget> w;
  if (form == "UpdatePayer") w = std::make_unique<UpdatePayer>(session, UpdatePayer::Change, 1);
  if (form == "UpdateEmployee") w = std::make_unique<UpdateEmployee>(store, UpdateEmployee::Insert, 0, 1);
  if (form == "UpdateOperator") w = std::make_unique<UpdateOperator>(session, UpdateOperator::Change, 1);
  if (form == "ShowTotalsT4E") w = std::make_unique<ShowTotalsT4E>(session, 1);
  if (form == "RevCanFileName") w = std::make_unique<RevCanFileName>(session);
  if (form == "PDL_BrowseByCode")
    w = std::make_unique<LookupBrowse>(LookupBrowse::ByCode, session, GlobalValues::pdlProvState);
  if (form == "TagPayers") w = std::make_unique<TagPayersWindow>(job::InternetFiling, true);
  if (form == "TagRecipients") w = std::make_unique<TagRecipientsWindow>(job::Slips);
  QVERIFY(w);
  w->show();
  // A widget has its real size only once it is shown and laid out, so measuring waits for that.
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  QTest::qWait(20);
  QList<QTabWidget*> tabs = w->findChildren<QTabWidget*>();
  const int pages = tabs.isEmpty() ? 1 : tabs.front()->count();
  for (int page = 0; page < pages; ++page) {
    if (!tabs.isEmpty()) tabs.front()->setCurrentIndex(page);
    const QStringList cut = cutTexts(w.get());
    QVERIFY2(cut.isEmpty(), qPrintable(w->windowTitle() + ": " + cut.join(", ")));
  }
  // A form of its own shows its title whole ("Nom du fichier de retour pour les rapports internet").
  if (qobject_cast<QDialog*>(w.get()))
    QVERIFY2(w->width() >= titleRoom(w.get()),
             qPrintable(QString("%1: %2 < %3").arg(w->windowTitle()).arg(w->width()).arg(titleRoom(w.get()))));
  if (auto* d = qobject_cast<QDialog*>(w.get())) d->reject();
}

void WindowLayoutTest::everyRunDialogShowsItsTextsWhole_data() {
  // The rows come from a shared helper; the test fetches the columns "dialog" and "language" from
  // them.
  addRunDialogRows();
}

void WindowLayoutTest::everyRunDialogShowsItsTextsWhole() {
  QFETCH(QString, dialog);
  QFETCH(int, language);
  applyLanguage(uint8_t(language));
  // An unknown name is expected to give null, which the next check turns into a failure of this
  // row.
  std::unique_ptr<QDialog> d = makeRunDialog(dialog);
  QVERIFY(d);
  d->show();
  QVERIFY(QTest::qWaitForWindowExposed(d.get()));
  QTest::qWait(20);
  const QStringList cut = cutTexts(d.get());
  QVERIFY2(cut.isEmpty(), qPrintable(d->windowTitle() + ": " + cut.join(", ")));
  // The title bar shows the title whole.
  const int needed = titleRoom(d.get());
  QVERIFY2(d->width() >= needed, qPrintable(QString("%1: %2 < %3").arg(d->windowTitle()).arg(d->width()).arg(needed)));
  // To look at them: T4E_GRAB_DIR names a folder for a picture of each.
  if (!qEnvironmentVariableIsEmpty("T4E_GRAB_DIR"))
    d->grab().save(QDir(qEnvironmentVariable("T4E_GRAB_DIR")).filePath(QString("%1_%2.png").arg(dialog).arg(language ? "fr" : "en")));
  d->reject();
}

// The placements are written before the frame starts and the language changes before a window
// opens, so each window meets the saved size with French texts. 60 by 40 pixels is too small for
// either language. The procedure names here and the commands below belong together in the same
// order.
void WindowLayoutTest::aSizeSavedInEnglishDoesNotCutTheFrenchTexts() {
  // Sizes as small as the English texts allowed, saved while English was in force.
  for (const char* procedure : {"Preferences", "BrowsePayers", "UpdateTransmitter"})
    QVERIFY(writeWindowPlacement(procedure, {QRect(0, 0, 60, 40), false, {}}));
  QVERIFY(startFrame(frame_));
  frame_->action("file.language")->trigger();
  for (const char* id : {"file.preferences", "browse.payers", "internet.transmitter"}) {
    frame_->runCommand(id);
    QMdiSubWindow* sub = frame_->mdiArea()->activeSubWindow();
    QVERIFY(sub);
    QTest::qWait(20);
    // The size is checked against the layout's own minimum and then against the texts, since a
    // minimum that is itself too small for a text would pass the first check alone.
    QVERIFY(sub->width() >= sub->minimumSizeHint().width());
    QVERIFY(sub->height() >= sub->minimumSizeHint().height());
    const QStringList cut = cutTexts(sub->widget());
    QVERIFY2(cut.isEmpty(), qPrintable(QString(id) + ": " + cut.join(", ")));
    QVERIFY2(titleWhole(sub), qPrintable(sub->windowTitle()));
  }
}

void WindowLayoutTest::statusZonesAndMessageCaptionsAreWhole() {
  frame_ = std::make_unique<MainFrame>();
  QVERIFY(frame_->initialise());
  // A set size makes the room for the zones the same on every run.
  frame_->resize(900, 600);
  frame_->show();
  QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
  frame_->action("file.language")->trigger();
  // Thirty of the widest letters stand for a long payer name; with "Payeur = " the zone has to
  // hold 39 characters.
  frame_->setStatusText(StatusZone::Payer, QString::fromUtf8("Payeur = ") + QString(30, 'W'));
  QTest::qWait(20);
  // Takes the frame itself and not a child window, so the zones of its status bar are measured
  // along with its other visible texts.
  QStringList cut = cutTexts(frame_.get());
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
  // A message box is at least as wide as its caption written in the bolder, larger
  // font of a window manager's title bar, beside its icon and buttons.
  auto captionRoom = [](QMessageBox* box) { return titleRoom(box); };
  // The handlers fill these through references while a box is open; the comparison comes after the
  // message call has returned, when the box can no longer be asked.
  int width = 0, needed = 0;
  // Set up before the call that opens the box, because that call returns only when the box is
  // closed, which accept() in the handler does.
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    width = box->width();
    needed = captionRoom(box);
    box->accept();
  });
  FnValidSINorBN(12345, frame_.get());
  QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));
  // The captions of the walk through the windows, in both languages.
  for (const char* caption : {"SIN and GST validation", "ERROR requiring correction", "Changes will be lost!",
                              "Required Information Missing", "Alignment - Inches", "Modifications perdues!",
                              "ERREUR - Correction requise", "Nom du fichier de retour pour les rapports internet"}) {
    // Set up anew for each caption, ahead of the blocking call, as above.
    whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
      width = box->width();
      needed = captionRoom(box);
      box->accept();
    });
    // The body is only "OK.", so it cannot make the box wide: the room must come from the caption.
    showMessage(QString::fromUtf8(caption), "OK.", MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::NoButton,
                false, frame_.get());
    QVERIFY2(width >= needed, qPrintable(QString("%1: %2 < %3").arg(caption).arg(width).arg(needed)));
  }
}

// A row names controls as nameOf gives them in English and need not name all of them: others may
// come in between, but the named ones must keep this order.
void WindowLayoutTest::tabOrderFollowsTheLayout_data() {
  QTest::addColumn<QString>("form");
  QTest::addColumn<int>("page");
  // The controls named by their labels, in the order Tab must reach them.
  QTest::addColumn<QStringList>("order");
  QTest::newRow("transmitter, General") << "UpdateTransmitter" << 0
      << QStringList{"Name", "Address", "City", "Province", "Postal Code", "Language", "Fax",
                     "E-Mail", "Male", "Technical", "Accounting", "OK", "Cancel"};
  QTest::newRow("transmitter, Filing data") << "UpdateTransmitter" << 1
      << QStringList{"Number", "Data type", "Transmitter type", "OK", "Cancel"};
  QTest::newRow("payer, Name") << "UpdatePayer" << 0
      << QStringList{"Identifier", "Payer", "Address", "City", "Prov/State", "Postal Code", "Original", "OK",
                     "Cancel"};
  QTest::newRow("payer, Misc") << "UpdatePayer" << 1
      << QStringList{"Remittances", "Remittance number", "Language", "Filing method", "Summary type",
                     "Use default name?", "Name", "Print date?", "Use default title?", "Title", "Mail contact",
                     "OK", "Cancel"};
  QTest::newRow("recipient") << "UpdateEmployee" << 0
      << QStringList{"Correspondence in French?", "Internal identifier", "Social insurance number", "Given name",
                     "Initial", "Surname", "Address", "City", "Province", "Postal code", "15 Regular  other",
                     "27 Tax reversal", "OK", "Cancel"};
  QTest::newRow("operator") << "UpdateOperator" << 0
      << QStringList{"Operator", "Certification title", "Given name", "Surname", "Telephone", "OK", "Cancel"};
  QTest::newRow("preferences") << "Preferences" << 0
      << QStringList{"The default province is", "Do you want greenbar on your reports?", "Always preview forms",
                     "Always preview reports", "Close"};
  // The dialogs of the runs.
  QTest::newRow("slips' printer") << "FnSelectPrinter" << 0
      << QStringList{"Employee", "Payer", "Office", "Extra", "Select a Different One", "Continue", "Cancel"};
  QTest::newRow("labels' printer") << "FnSelectPrinterLabels" << 0
      << QStringList{"Labels", "On file", "T4E slips", "Extras", "Skip", "Select a Different One", "Continue",
                     "Cancel"};
  // The '&' in "Print Xs & 9s" is a literal one, which plain leaves from "&&".
  QTest::newRow("alignment") << "FnAlignment" << 0
      << QStringList{"xpos", "ypos", "Print Xs & 9s", "Print Data", "Cancel"};
  QTest::newRow("report columns") << "SelectReconItems" << 0
      << QStringList{"column1", "column2", "column3", "column4", "column5", "column6", "Print", "Cancel"};
  // "..." stands twice on purpose: the search goes on after the last match, so each one must be
  // met by a button of its own.
  QTest::newRow("transfer") << "GetDataTfrDirs" << 0 << QStringList{"From", "...", "To", "...", "Continue", "Cancel"};
  // The leading blanks belong to the texts; names are compared exactly.
  QTest::newRow("prior year") << "GetOldTfrDirs" << 0
      << QStringList{"  Set tax year 2011 and prior to 2012?", "  Set 2011 and prior financial data to zero?",
                     "  Delete recipients with no 2011 financial data?", "From", "...", "Continue", "Cancel"};
  QTest::newRow("preview") << "ReportPreview" << 0
      << QStringList{"Print", QString::fromUtf8("Save as PDF…"), "Zoom In", "Zoom Out", "Whole Page", "Next Page",
                     "Close"};
}

void WindowLayoutTest::tabOrderFollowsTheLayout() {
  QFETCH(QString, form);
  QFETCH(int, page);
  QFETCH(QStringList, order);
  Session session;
  RecipientStore store(session);
  QVERIFY(store.open().ok());
  std::unique_ptr<QWidget> w;
  if (form == "UpdateTransmitter") w = std::make_unique<UpdateTransmitter>();
  if (form == "UpdatePayer") w = std::make_unique<UpdatePayer>(session, UpdatePayer::Insert, 0);
  if (form == "UpdateEmployee") w = std::make_unique<UpdateEmployee>(store, UpdateEmployee::Insert, 0, 1);
  if (form == "UpdateOperator") w = std::make_unique<UpdateOperator>(session, UpdateOperator::Insert, 0);
  if (form == "Preferences") w = std::make_unique<Preferences>();
  if (!w) w = makeRunDialog(form);
  QVERIFY(w);
  w->show();
  // tabChain reads the application's focus widget, which exists only while one of its windows is
  // active.
  QApplication::setActiveWindow(w.get());
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  QList<QTabWidget*> tabs = w->findChildren<QTabWidget*>();
  // The page is changed before the first control is looked for, as controls on a hidden page take
  // no Tab.
  if (!tabs.isEmpty()) tabs.front()->setCurrentIndex(page);
  // From the first control of the window round the whole chain.
  QWidget* first = w->nextInFocusChain();
  while (first && !(first->isVisible() && first->isEnabled() && (first->focusPolicy() & Qt::TabFocus)))
    first = first->nextInFocusChain();
  QVERIFY(first);
  QList<QWidget*> chain = tabChain(w.get(), first);
  QStringList names;
  for (QWidget* c : chain) names << nameOf(c);
  // The chain is a ring: read it from the first control named.
  const int start = std::max<qsizetype>(0, names.indexOf(order.front()));
  names = names.mid(start) + names.mid(0, start);
  // Turned by the same amount, so names and widgets stay in step. It also matters for
  // layoutOrderFault: a chain that starts inside a group would come back to it at the end and look
  // like a fault.
  chain = chain.mid(start) + chain.mid(0, start);
  int at = -1;
  for (const QString& expected : order) {
    // Searching from at + 1 lets unnamed controls lie between. A name that is absent, or present
    // only earlier, gives -1, which is never greater than at.
    const int found = names.indexOf(expected, at + 1);
    QVERIFY2(found > at, qPrintable("'" + expected + "' out of order in: " + names.join(" | ")));
    at = found;
  }
  // A tab bar with a single tab is no stop: what is typed there is lost.
  for (QWidget* c : chain)
    if (auto* bar = qobject_cast<QTabBar*>(c)) QVERIFY2(bar->count() > 1, qPrintable(names.join(" | ")));
  // The geometry check also covers controls that the row does not name.
  const QString fault = layoutOrderFault(chain);
  QVERIFY2(fault.isEmpty(), qPrintable(fault + " in: " + names.join(" | ")));
  if (auto* d = qobject_cast<QDialog*>(w.get())) d->reject();
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_uitest.moc"
