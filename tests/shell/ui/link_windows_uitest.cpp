/*
 * Clicks the links of the guide and gateway windows and checks which address would reach the
 * browser. A handler object registered with QDesktopServices for the whole run records the
 * addresses instead of a browser opening them. The tests compare that record with the addresses
 * set at build time, and the windows' texts and colours with fixed values. After each test the
 * language goes back to English and the record is emptied, so a test can count from zero. The last
 * test takes the handler away for a while to see what the user is shown when no browser can be
 * started.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "build_settings.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/ui/about_window.h"
#include "shell/ui/govt_guides.h"
#include "shell/ui/internet_gateways.h"
#include "shell/ui/link_text.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

// Receives the addresses the link windows hand to the system's browser.
class BrowserStandIn : public QObject {
  Q_OBJECT
 public:
  // In the order of the clicks; comparing the whole list also catches a link that opens twice.
  QList<QUrl> opened;
 public slots:
  // QDesktopServices calls this by its name, "open", through the meta-object system. It has to
  // stay a slot with a single QUrl argument, and a new name must be repeated in each setUrlHandler
  // call.
  void open(const QUrl& url) { opened << url; }
};

class LinkWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // Handlers belong to the process, not to a window, so one registration serves the tests that
    // follow.
    QDesktopServices::setUrlHandler("https", &browser_, "open");
    QDesktopServices::setUrlHandler("http", &browser_, "open");
  }
  void cleanup() {
    // Runs after a failed test too, so a French row that stops early does not leave its language
    // to the next test.
    applyLanguage(0);
    browser_.opened.clear();
  }

  void linksOpenThePageOfTheLanguage_data();
  void linksOpenThePageOfTheLanguage();
  void linkTextLooksAndBehavesAsALink();
  void gatewayTextsInFrenchGuidesStayEnglish();
  void aboutTellsProductYearAndVersion();
  void withoutABrowserTheAddressIsShownToCopy_data();
  void withoutABrowserTheAddressIsShownToCopy();

 private:
  BrowserStandIn browser_;
};

void LinkWindowsTest::linksOpenThePageOfTheLanguage_data() {
  QTest::addColumn<bool>("gateway");
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("address");
  QTest::newRow("guides, English") << false << 0 << QString(T4E_GUIDES_URL_EN);
  QTest::newRow("guides, French") << false << 1 << QString(T4E_GUIDES_URL_FR);
  QTest::newRow("gateway, English") << true << 0 << QString(T4E_GATEWAY_URL_EN);
  QTest::newRow("gateway, French") << true << 1 << QString(T4E_GATEWAY_URL_FR);
}

void LinkWindowsTest::linksOpenThePageOfTheLanguage() {
  QFETCH(bool, gateway);
  QFETCH(int, language);
  QFETCH(QString, address);
  UiScratch scratch;
  // Declared after scratch, so the window is destroyed first, while the scratch data still exists.
  std::unique_ptr<ProcedureWindow> w;
  LinkText* link;
  if (gateway) {
    auto* g = new InternetGateways;
    link = g->link();
    w.reset(g);
  } else {
    auto* g = new GovtGuides;
    link = g->link();
    w.reset(g);
  }
  w->show();
  // The window is built and shown before the switch: the French rows pass only if the address is
  // looked up at the click, not stored when the window was made.
  applyLanguage(uint8_t(language));  // the address follows the language at the click
  QTest::mouseClick(link, Qt::LeftButton);
  QCOMPARE(browser_.opened, QList<QUrl>{QUrl(address)});
}

void LinkWindowsTest::linkTextLooksAndBehavesAsALink() {
  UiScratch scratch;
  GovtGuides w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  LinkText* link = w.link();
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
  QVERIFY(link->font().underline());
  QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // The enter and leave events are sent by hand, so the colour checks do not depend on where the
  // real pointer happens to be.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(link, &enter);
  QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::black));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // Pressed: black until it is let go.
  QTest::mousePress(link, Qt::LeftButton);
  QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::black));
  QTest::mouseRelease(link, Qt::LeftButton);
  // Press and release make one click; the hover events before it opened nothing.
  QCOMPARE(browser_.opened.size(), 1);
}

void LinkWindowsTest::gatewayTextsInFrenchGuidesStayEnglish() {
  UiScratch scratch;
  // Set before the windows are built, because their texts are checked without a later language
  // switch.
  applyLanguage(1);
  InternetGateways gateway;
  QCOMPARE(gateway.windowTitle(), QString("Passerelle Internet"));
  QCOMPARE(gateway.link()->text(), QString("Fédéral"));
  QStringList texts;
  for (QLabel* l : gateway.findChildren<QLabel*>()) texts << l->text();
  QVERIFY(texts.contains("Pour déposer via l'internet, allez ici"));
  QCOMPARE(gateway.findChild<QPushButton*>()->text(), QString("&Fermer"));
  QCOMPARE(gateway.helpTopic(), QString("InternetGateways.htm"));

  GovtGuides guides;
  QCOMPARE(guides.windowTitle(), QString("Internet Guides"));
  QCOMPARE(guides.link()->text(), QString("T4E Internet Filing"));
  QCOMPARE(guides.findChild<QPushButton*>()->text(), QString("Close"));
}

void LinkWindowsTest::aboutTellsProductYearAndVersion() {
  UiScratch scratch;
  AboutWindow about;
  QStringList texts;
  for (QLabel* l : about.findChildren<QLabel*>()) texts << l->text();
  QVERIFY(texts.contains("T4E - 2012"));
  QVERIFY(texts.contains("Tax year 2012"));
  QVERIFY(texts.contains(QString("Version ") + T4E_VERSION));
  QVERIFY(texts.contains("Published by Vemba"));
}

void LinkWindowsTest::withoutABrowserTheAddressIsShownToCopy_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("caption");
  // QTest turns a plain string literal into a QString here, which is why it fits the QString
  // column.
  QTest::newRow("English") << 0 << "No Web Browser";
  QTest::newRow("French") << 1 << "Aucun navigateur Web";
}

void LinkWindowsTest::withoutABrowserTheAddressIsShownToCopy() {
  QFETCH(int, language);
  QFETCH(QString, caption);
  UiScratch scratch;
  // No handler and no program to start a browser with.
  QDesktopServices::unsetUrlHandler("https");
  const QByteArray path = qgetenv("PATH");
  // The search path now leads to the scratch directory alone, so a browser or opener program is
  // not found by name.
  qputenv("PATH", scratch.path().toUtf8());
  applyLanguage(uint8_t(language));
  InternetGateways w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QString seenCaption, address;
  Qt::TextInteractionFlags flags;
  // Set up before the click, because the box is answered while the click is still being handled;
  // the values it stores are read straight afterwards.
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    seenCaption = box->windowTitle();
    address = box->informativeText();
    flags = box->textInteractionFlags();
    box->accept();
  });
  QTest::mouseClick(w.link(), Qt::LeftButton);
  // Path and handler are put back ahead of the comparisons, since a failing QCOMPARE returns from
  // the function at once.
  qputenv("PATH", path);
  QDesktopServices::setUrlHandler("https", &browser_, "open");
  QCOMPARE(seenCaption, caption);
  QCOMPARE(address, QString(language ? T4E_GATEWAY_URL_FR : T4E_GATEWAY_URL_EN));
  QVERIFY(flags & Qt::TextSelectableByMouse);
}

QTEST_MAIN(LinkWindowsTest)
#include "link_windows_uitest.moc"
