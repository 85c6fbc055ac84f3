/*
 * Runs the main window from construction to closing. The constructor builds the window area,
 * status zones and menus; initialise() must then succeed before showWithSplash(), since it opens
 * the users file and sets the globals that the title and menu texts read. A menu action passes its
 * id to runCommand(), which either runs a built-in or has the command registry create a procedure
 * window that open() places in the area. A language switch remakes the menu texts and status
 * zones. closeEvent() deals with waiting forms first, then the child windows, and last the file
 * and its session.
 */
#include "shell/ui/main_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include "records/data_directory.h"
#include "shell/current_printer.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/startup.h"
#include "shell/ui/child_window.h"
#include "shell/ui/commands.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/focus_style.h"
#include "shell/ui/help_window.h"
#include "shell/ui/message_box.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/status_report.h"
#include "shell/ui/window_keys.h"
#include "shell/ui/window_placement.h"
#include "shell/shared_files.h"

namespace t4e::ui {

namespace {
// The pointer behind instance(), set by the constructor and cleared by the destructor.
MainFrame*& theFrame() {
  static MainFrame* frame = nullptr;
  return frame;
}

// Also the key under which the frame's placement is saved and restored, so both calls must use the
// same name.
constexpr const char* kProcedure = "Main";

// The window area, with the program's mark faintly in its middle.
class FrameArea : public QMdiArea {
 public:
  using QMdiArea::QMdiArea;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The base class paints the background first; painted after the mark, it would cover it.
    QMdiArea::paintEvent(event);
    QPainter p(viewport());
    p.setOpacity(0.25);
    // The mark takes a third of the height up to 160 pixels: a viewport 300 high gives 100, one
    // 600 high gives 160 instead of 200. Its lower edge lies at mid-height, which leaves the lower
    // half for the title.
    const int side = qMin(160, viewport()->height() / 3);
    const QRect mark(viewport()->width() / 2 - side / 2, viewport()->height() / 2 - side, side, side);
    QIcon(sharedFile("icons/t4e.svg")).paint(&p, mark);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, mark.bottom() + 12, viewport()->width(), 3 * QFontMetrics(f).height()),
               Qt::AlignHCenter | Qt::AlignTop, window()->windowTitle());
  }
};

QLabel* statusZone(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setContentsMargins(4, 0, 4, 0);
  return l;
}
}  // namespace

MainFrame::MainFrame() {
  theFrame() = this;
  useFocusStyle();
  setObjectName(kProcedure);
  setWindowIcon(QIcon(sharedFile("icons/t4e.svg")));
  setWindowTitle("T4E - 20xx");
  setProperty("t4eHelpTopic", "Overview.htm");

  mdi_ = new FrameArea(this);
  mdi_->setBackground(QColor(0x80, 0x8c, 0x9c));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  new WindowKeys(mdi_);

  zone2_ = statusZone(this);
  // 85 dialog units, wider when its text needs it ("Payeur = " and a long name).
  zone2_->setMinimumWidth(dialogUnits(this, 85, 0).width());
  zone3_ = statusZone(this);
  zone3_->setMinimumWidth(dialogUnits(this, 120, 0).width());
  statusBar()->addPermanentWidget(zone2_);
  statusBar()->addPermanentWidget(zone3_);

  buildMenus();
  // buildMenus() creates the actions with empty texts and this call fills them in, so it has to
  // come second.
  applyMenuTexts(MenuStage::StartUp);
  refreshCommands();
  connect(&commands(), &CommandRegistry::changed, this, &MainFrame::refreshCommands);

  // F1: the topic of the window that holds the focus, else the overview.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [this] {
    QWidget* focus = QApplication::focusWidget();
    // With no focused widget, the active child window still decides the topic; the frame is the
    // last resort.
    if (!focus && mdi_->activeSubWindow()) focus = mdi_->activeSubWindow()->widget();
    openHelp(helpTopicOf(focus ? focus : this));
  });

  resize(dialogUnits(this, 550, 400));
}

MainFrame::~MainFrame() {
  // Clears the pointer only while it is this frame's, so a frame constructed later keeps its
  // place.
  if (theFrame() == this) theFrame() = nullptr;
}

MainFrame* MainFrame::instance() { return theFrame(); }

bool MainFrame::initialise() {
  session_ = std::make_unique<Session>();
  // The file is built on the session, so the session is made first here and released last in
  // closeEvent().
  users_ = std::make_unique<File<User>>(*session_, kUsersFile);
  const Status opened = users_->open();
  if (!opened.ok()) {
    reportStatus(opened, this);
    return false;
  }
  // The start-up work the program's set-up handed in (the code tables).
  const Status started = runStartupSteps();
  if (!started.ok()) {
    reportStatus(started, this);
    return false;
  }
  // The title and the menu texts below read the globals, so this has to come before them.
  startGlobals();
  setStatusText(StatusZone::Place, [] { return dataDirectoryStatusText(); });
  setWindowTitle("T4E - " + G().currentTaxYear);
  applyMenuTexts(MenuStage::StartUp);
  chooseSoleOperator(*users_);
  restorePlacement(this, kProcedure);
  return true;
}

void MainFrame::showWithSplash() {
  show();
  splash_ = new SplashWindow(this);
  connect(splash_, &SplashWindow::closed, this, &MainFrame::splashClosed);
  splash_->showOver(this);
}

void MainFrame::splashClosed() {
  // closeEvent() closes the splash too, and closing_ keeps that from opening the operators list on
  // the way out. Otherwise the list opens only when the users file is open and holds no record.
  if (closing_ || !users_ || users_->count() != 0) return;
  emit noOperatorOnFile();
  if (commands().has("BrowseOperators"))
    if (ProcedureWindow* w = commands().create("BrowseOperators")) open(w);
}

// ---------------------------------------------------------------- menus

void MainFrame::buildMenus() {
  // Parents are looked up among the menus made so far, so a menu must stand before its entries in
  // the table. A menu without a parent goes on the menu bar; separators and items need one.
  for (const MenuEntry& e : menuTable()) {
    QMenu* parent = e.parent ? menus_.value(e.parent) : nullptr;
    switch (e.kind) {
      case MenuKind::Menu: {
        QMenu* m = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(e.id);
        menus_.insert(e.id, m);
        actions_.insert(e.id, m->menuAction());
        break;
      }
      case MenuKind::Separator:
        parent->addSeparator();
        break;
      case MenuKind::Item: {
        QAction* a = parent->addAction(QString());
        a->setObjectName(e.id);
        const QString id = e.id;
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
        actions_.insert(e.id, a);
        break;
      }
    }
  }
  // The list of open windows is rebuilt each time the menu is about to show, so windows need not
  // report being opened, closed or renamed.
  connect(menus_.value("window"), &QMenu::aboutToShow, this, &MainFrame::fillWindowMenu);
}

void MainFrame::applyMenuTexts(MenuStage stage) {
  QHash<QString, QString> current;
  // The texts now showing are handed to menuTexts() together with the stage, and its result is
  // written back to the same actions.
  for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) current.insert(it.key(), it.value()->text());
  const GlobalValues g = G();
  const QHash<QString, QString> texts = menuTexts(stage, current, g.lastYear(), g.quorBranding == 1);
  for (const MenuEntry& e : menuTable()) {
    QAction* a = actions_.value(e.id);
    // Separators have no action under their id and are passed over.
    if (!a) continue;
    a->setText(texts.value(e.id));
    a->setStatusTip(menuStatusTip(e));
  }
}

void MainFrame::refreshCommands() {
  // Runs again whenever the registry changes, so an item is enabled once its procedure is
  // registered. Entries without a procedure are left as they are.
  for (const MenuEntry& e : menuTable())
    if (e.procedure && actions_.contains(e.id)) actions_[e.id]->setEnabled(commands().has(e.procedure));
}

QAction* MainFrame::action(const QString& id) const { return actions_.value(id); }
QMenu* MainFrame::menu(const QString& id) const { return menus_.value(id); }

// ---------------------------------------------------------------- commands

void MainFrame::runCommand(const QString& entryId) {
  // splash_ is a QPointer and turns null when the splash window is deleted, so the test holds at
  // any later time.
  if (splash_) splash_->close();
  const MenuEntry* e = menuEntry(entryId);
  if (!e) return;
  if (!e->procedure) {
    runBuiltIn(entryId);
    return;
  }
  // Checked before the select mode is stored, so a refused command leaves the globals unchanged.
  if (e->needsPayer && G().currentPayer == 0) {
    showMessage(tr("Payer Required"),
                tr("Before you can proceed,|you must select a payer.|See the menu item  Browse -- Payer."),
                MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, false, this);
    return;
  }
  // Stored before create(), so the new window can already read the mode while it is being
  // constructed. An entry with no select mode keeps the previous one.
  if (e->selectMode) globals().update([&](GlobalValues& g) { g.selectMode = e->selectMode; });
  if (ProcedureWindow* w = commands().create(e->procedure)) open(w);
}

void MainFrame::runBuiltIn(const QString& id) {
  if (id == "file.language") switchLanguage();
  else if (id == "file.printSetup") printSetup();
  else if (id == "file.exit") close();
  else if (id == "edit.cut") editCommand("cut");
  else if (id == "edit.copy") editCommand("copy");
  else if (id == "edit.paste") editCommand("paste");
  else if (id == "window.tile") mdi_->tileSubWindows();
  else if (id == "window.cascade") mdi_->cascadeSubWindows();
  else if (id == "window.arrange") arrangeIcons();
  else if (id == "help.contents") openHelpTab(HelpTab::Index);
  else if (id == "help.search") openHelpTab(HelpTab::Search);
  else if (id == "help.howto") {
    openHelp("HowToUseHelp.htm");
    openHelpTab(HelpTab::Contents);
  }
}

QMdiSubWindow* MainFrame::open(ProcedureWindow* window) {
  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  // Closing a child deletes it along with the procedure window inside it, so a pointer kept for
  // later must be guarded, as fillWindowMenu() does.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  if (window->windowIcon().isNull()) sub->setWindowIcon(windowIcon());
  // If no placement was restored, the window takes the size its contents suggest.
  if (!restorePlacement(sub, window->procedure())) sub->adjustSize();
  sub->show();
  // Never smaller than its texts need in this language, its title included
  // (beside the icon and the three buttons of the title bar).
  const int titleBar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
  QSize need = sub->minimumSizeHint();
  // The icon and buttons are allowed five title bar heights. A title 200 pixels wide with a bar 24
  // high needs 200 + 120 = 320, which wins over a size hint of 280.
  need.setWidth(qMax(need.width(), sub->fontMetrics().horizontalAdvance(sub->windowTitle()) + 5 * titleBar));
  sub->setMinimumSize(need);
  if (sub->width() < need.width() || sub->height() < need.height()) sub->resize(sub->size().expandedTo(need));
  mdi_->setActiveSubWindow(sub);
  giveFirstFocus(window);
  return sub;
}

void MainFrame::switchLanguage() {
  // The qualifier selects the free function; the bare name would call this method again without
  // end.
  const uint8_t language = t4e::switchLanguage();
  applyMenuTexts(language == 1 ? MenuStage::French : MenuStage::English);
  // Each zone is made again in the new language, from what it shows.
  if (zoneText2_) zone2_->setText(zoneText2_());
  // A zone set with a fixed text has no function to call. The payer zone then keeps its text,
  // while the place zone goes back to the data directory.
  if (zoneText3_) zone3_->setText(zoneText3_());
  else setStatusText(StatusZone::Place, [] { return dataDirectoryStatusText(); });
  // A run's outcome is held only as finished text and cannot be remade in the new language, so it
  // is removed.
  statusBar()->clearMessage();
}

void MainFrame::printSetup() {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    showMessage(tr("Print Setup"),
                tr("No printer is installed on this computer.|Reports and slips are saved as PDF files "
                   "until a printer is added."),
                MessageIcon::Information, QMessageBox::Ok, QMessageBox::Ok, false, this);
    return;
  }
  QPrinter printer;
  // PDF output is kept as a special printer name, recognised here and stored again below when the
  // dialog ends in PDF format.
  const bool toPdf = currentPrinterName() == QLatin1String(kPdfFilePrinter);
  if (toPdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::current().filePath("report.pdf"));
  } else if (!currentPrinterName().isEmpty()) {
    printer.setPrinterName(currentPrinterName());
  }
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(tr("Print Setup"));
  // Beside the printers, a PDF file: each output then asks where to save it.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile);
  // A set-up, not a print: the dialog's button says OK.
  if (auto* box = dialog.findChild<QDialogButtonBox*>())
    if (QAbstractButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(tr("OK"));
  // The toolkit fills its list as the dialog shows; then the file entry is named
  // as ours, and the file's name is not asked here but at each output.
  QTimer::singleShot(0, &dialog, [&dialog, toPdf] {
    // An entry whose name matches no installed printer is taken for the file entry. The widgets
    // are looked up by object name, and one that is not found is simply skipped.
    if (auto* printers = dialog.findChild<QComboBox*>("printers"))
      for (int i = 0; i < printers->count(); ++i)
        if (!printers->itemText(i).isEmpty() && QPrinterInfo::printerInfo(printers->itemText(i)).isNull()) {
          printers->setItemText(i, tr("PDF file"));
          if (toPdf) printers->setCurrentIndex(i);
        }
    for (const char* name : {"lOutput", "filename", "fileBrowser"})
      if (auto* w = dialog.findChild<QWidget*>(name)) w->hide();
  });
  // Cancelling leaves the current printer as it was.
  if (dialog.exec() != QDialog::Accepted) return;
  setCurrentPrinterName(printer.outputFormat() == QPrinter::PdfFormat ? QString(kPdfFilePrinter)
                                                                      : printer.printerName());
}

void MainFrame::editCommand(const char* slot) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  // indexOfSlot() needs the full signature, "cut()", whereas invokeMethod() below takes the bare
  // name, "cut".
  const QByteArray signature = QByteArray(slot) + "()";
  QObject* target = focus;
  // A focused widget without the slot may hold a line edit that has it; if there is none, the
  // command does nothing.
  if (focus->metaObject()->indexOfSlot(signature) < 0) target = focus->findChild<QLineEdit*>();
  if (target) QMetaObject::invokeMethod(target, slot);
}

void MainFrame::arrangeIcons() {
  // Minimised windows in a row along the bottom of the window area, left to right.
  int x = 0;
  int y = mdi_->viewport()->height();
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized() || sub->isHidden()) continue;
    const QSize size = sub->size();
    // Starts a new row above when the next window would not fit. In an area 500 wide, windows 200
    // wide land at 0 and 200, and the third, which would end at 600, goes to 0 one row up. The
    // test on x keeps a window wider than the area from leaving an empty row.
    if (x > 0 && x + size.width() > mdi_->viewport()->width()) {
      x = 0;
      y -= size.height();
    }
    sub->move(x, y - size.height());
    x += size.width();
  }
}

void MainFrame::fillWindowMenu() {
  QMenu* m = menus_.value("window");
  // Removes just the entries added last time; the fixed items from the menu table stay.
  for (QAction* a : windowListActions_) {
    m->removeAction(a);
    a->deleteLater();
  }
  windowListActions_.clear();
  const auto subs = mdi_->subWindowList(QMdiArea::CreationOrder);
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    if (sub->isHidden()) continue;
    // The separator appears only when at least one window is listed, and joins the list so that it
    // is removed with the rest.
    if (n == 0) windowListActions_ << m->addSeparator();
    ++n;
    QAction* a = m->addAction(QString("&%1 %2").arg(n).arg(sub->windowTitle()));
    a->setCheckable(true);
    a->setChecked(sub == mdi_->activeSubWindow());
    // The window may be deleted while its entry still exists; the QPointer is then null and the
    // action does nothing.
    QPointer<QMdiSubWindow> target = sub;
    connect(a, &QAction::triggered, this, [this, target] {
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      mdi_->setActiveSubWindow(target);
    });
    windowListActions_ << a;
  }
}

// ---------------------------------------------------------------- status bar

void MainFrame::setStatusText(StatusZone zone, const QString& text) {
  (zone == StatusZone::Payer ? zoneText2_ : zoneText3_) = nullptr;
  (zone == StatusZone::Payer ? zone2_ : zone3_)->setText(text);
}

// Shows the text at once and keeps the function for switchLanguage(). It is called before the
// move, which leaves the parameter unusable. An empty function clears the zone.
void MainFrame::setStatusText(StatusZone zone, std::function<QString()> text) {
  (zone == StatusZone::Payer ? zone2_ : zone3_)->setText(text ? text() : QString());
  (zone == StatusZone::Payer ? zoneText2_ : zoneText3_) = std::move(text);
}

void MainFrame::showRunOutcome(const QString& text) { statusBar()->showMessage(text); }

QString MainFrame::runOutcome() const { return statusBar()->currentMessage(); }

QString MainFrame::statusText(StatusZone zone) const {
  return (zone == StatusZone::Payer ? zone2_ : zone3_)->text();
}

// ---------------------------------------------------------------- closing

void MainFrame::endProgram() {
  // A dialog still open inside a window ends first, so that no window is
  // closed while it waits in that dialog.
  QWidget* waiting = ProcedureDialog::waiting().isEmpty() ? nullptr : ProcedureDialog::waiting().back();
  // Closes one dialog per turn of the event loop and comes back until none is left, taking the
  // active modal widget before the last waiting form.
  if (QWidget* modal = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : waiting) {
    modal->close();
    QTimer::singleShot(0, this, &MainFrame::endProgram);
    return;
  }
  QTimer::singleShot(0, this, &QWidget::close);
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // A form still waited for in a window is answered first (save or cancel); the
  // frame then tries again once that form's window is free.
  if (!ProcedureDialog::waiting().isEmpty()) {
    ProcedureDialog* form = ProcedureDialog::waiting().back();
    form->close();
    event->ignore();
    // A form still visible has declined to close, so the attempt ends there. With two forms
    // waiting, the retry returns here for the second.
    if (!form->isVisible()) QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // Set before the splash closes, because splashClosed() tests it.
  closing_ = true;
  if (splash_) splash_->close();
  mdi_->closeAllSubWindows();
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    // A closed child may still be in the list until its deferred deletion, but it is hidden; a
    // visible one has refused.
    if (!sub->isHidden()) {  // a window chose to stay open
      closing_ = false;
      event->ignore();
      return;
    }
  }
  // Reached only when no child window objects, so a refused close leaves the file and session open
  // for the windows that remain.
  savePlacement(this, kProcedure);
  closeHelp();
  users_.reset();
  session_.reset();
  event->accept();
}

}  // namespace t4e::ui
