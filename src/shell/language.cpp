/*
 * Switches the whole program between English and French. The globals change first, then Qt's
 * default locale, then the translators, which are kept in one static list shared by installing and
 * removing. A switch by the user goes through the same steps and is then saved as a setting.
 */
#include "shell/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

#include "records/records.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shared_files.h"

namespace t4e {

namespace {
std::vector<std::unique_ptr<QTranslator>>& installed() {
  static std::vector<std::unique_ptr<QTranslator>> list;
  return list;
}

void installFrench() {
  // A filled list means French is already in force, so applying it twice doesn't install the
  // translators twice.
  if (!installed().empty()) return;
  QStringList files;
  const QString dir = sharedFile("translations");
  for (const QString& name : QDir(dir).entryList({"*.qm"}, QDir::Files, QDir::Name))
    files << dir + '/' + name;
  // Qt's own texts: standard buttons, the directory picker, the printer dialog.
  files << QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm";
  for (const QString& file : files) {
    auto t = std::make_unique<QTranslator>();
    // Qt doesn't own an installed translator; the list keeps it alive. A file that fails to load
    // is skipped.
    if (t->load(file) && QCoreApplication::installTranslator(t.get())) installed().push_back(std::move(t));
  }
}

void removeFrench() {
  for (auto& t : installed()) QCoreApplication::removeTranslator(t.get());
  installed().clear();
}
}  // namespace

void applyLanguage(uint8_t language) {
  const bool toFrench = language == 1;
  // The change runs under the globals' non-recursive lock, so it must not call G() or french().
  globals().update([&](GlobalValues& g) {
    g.language = toFrench ? 1 : 0;
    g.lookupName = toFrench ? kFrenchLookup : kEnglishLookup;
  });
  QLocale::setDefault(toFrench ? QLocale(QLocale::French, QLocale::Canada)
                               : QLocale(QLocale::English, QLocale::Canada));
  if (toFrench) installFrench();
  else removeFrench();
}

uint8_t switchLanguage() {
  const uint8_t next = G().language == 1 ? 0 : 1;
  applyLanguage(next);
  writeSetting(Setting::Language, int(next));
  return next;
}

}  // namespace t4e
