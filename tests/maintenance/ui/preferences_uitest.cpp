/*
 * Checks when the preferences dialog takes effect and when it writes. Flags change the globals as
 * soon as they are clicked, while the shared settings file is written only by the Close button and
 * only if the province is accepted. The tests therefore look at the globals and at the file
 * separately, and take a missing file as proof that nothing was saved.
 */
#include <QFile>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "maintenance/ui/preferences.h"
#include "shell/globals.h"
#include "shell/ini_file.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Does not leave the entry afterwards, so the click on Close has to deal with a code that was just
// typed.
void typeProvince(Preferences& w, const QString& code) { typeOver(w.province()->edit(), code); }

}  // namespace

class PreferencesTest : public QObject {
  Q_OBJECT

 private slots:
  void closeSavesProvinceCountryAndFlags_data() {
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("countryPdl");
    QTest::newRow("ON") << "ON" << "CAN" << int(kLookupCanada);
    // The country is not typed anywhere: it has to follow from the province, NY giving USA.
    QTest::newRow("NY") << "NY" << "USA" << int(kLookupUsa);
  }

  void closeSavesProvinceCountryAndFlags() {
    QFETCH(QString, province);
    QFETCH(QString, country);
    QFETCH(int, countryPdl);
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    Preferences w;
    showActive(w);
    QCOMPARE(w.province()->edit()->text(), QString("BC"));
    // Typed in small letters and expected in capitals, both in the file and in the globals.
    typeProvince(w, province.toLower());
    w.previewForms()->click();  // in force at once, before Close
    QCOMPARE(G().previewForms, uint8_t(0));
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    const IniFile ini = sharedSettings();
    QCOMPARE(ini.text("Global", "DefaultProv"), province);
    // The province's lookup number depends on the code table, so the test asks just for a valid,
    // positive one.
    QVERIFY(ini.number("Global", "DefaultProvPDL") > 0);
    QCOMPARE(ini.text("Global", "DefaultCountry"), country);
    QCOMPARE(ini.number("Global", "DefaultCountryPDL"), countryPdl);
    QCOMPARE(ini.number("Global", "PreviewFormsT4E"), 0);
    // This flag was not touched; Close writes it too, with the value in force.
    QCOMPARE(ini.number("Global", "GreenBar"), 1);
    QCOMPARE(G().defaultProv, province);
  }

  void outsideOrBlankProvinceKeepsTheDialogOpen() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    Preferences w;
    showActive(w);
    typeProvince(w, "ZZ");
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(w.isVisible());
    QVERIFY(w.province()->isMarked());
    QVERIFY(!QFile::exists(dir.sharedSettingsFile()));

    // Blanks the default in the globals and not in the entry; Close has to refuse this as well.
    globals().update([](GlobalValues& g) { g.defaultProv = ""; });
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(w.isVisible());
    QVERIFY(!QFile::exists(dir.sharedSettingsFile()));

    typeProvince(w, "AB");
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(sharedSettings().text("Global", "DefaultProv"), QString("AB"));
  }

  void closeBoxSavesNothing() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    Preferences w;
    showActive(w);
    w.greenBar()->click();
    // Closes the window as its close box does, without the Close button that saves.
    w.close();
    QCOMPARE(G().greenBarOnRpt, uint8_t(0));  // the global keeps the change
    QVERIFY(!QFile::exists(dir.sharedSettingsFile()));
  }

  void frenchTexts() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    applyLanguage(1);
    Preferences w;
    QCOMPARE(w.windowTitle(), QString("Préférences"));
    QCOMPARE(w.previewForms()->text(), QString("Toujours prévisualiser les formulaires?"));
    QCOMPARE(w.closeButton()->text(), QString("&Fermer"));
    QCOMPARE(w.province()->button()->toolTip(), QString("Bouton de recherche (souris)"));
    applyLanguage(0);
  }
};

QTEST_MAIN(PreferencesTest)
#include "preferences_uitest.moc"
