/*
 * Edits the shared preferences in place: the check boxes and the province entry write each change
 * into the globals at once, so there is nothing to take back. The constructor fills the boxes,
 * connects them, then opens the code table and shows the default province. The Close button runs
 * closeAndSave(), which accepts a typed province, has closePreferences() check and write the
 * settings, and closes the window only when they were saved.
 */
#include "maintenance/ui/preferences.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "maintenance/preferences_rules.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/ui/message_box.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {

Preferences::Preferences(QWidget* parent) : ProcedureWindow("Preferences", "Preferences.htm", parent), table_(session()) {
  setWindowTitle(tr("Preferences"));
  // A copy for filling the controls only. The handlers below go through globals() instead, since
  // this copy is out of date after the first change.
  const GlobalValues g = G();

  auto* provinceRow = new QHBoxLayout;
  province_ = new CodedEntry(CodedEntry::Province, table_, this);
  auto* prompt = new QLabel(tr("The default province is"), this);
  prompt->setBuddy(province_);
  provinceRow->addWidget(prompt);
  provinceRow->addWidget(province_);
  provinceRow->addStretch();

  auto* bar = new QGroupBox(this);
  auto* barLayout = new QVBoxLayout(bar);
  barLayout->addWidget(new QLabel(tr("Greenbar is the stripe which appears on"), bar));
  barLayout->addWidget(new QLabel(tr("reports to make them easier to read"), bar));
  greenBar_ = new QCheckBox(tr("Do you want greenbar on your reports?"), bar);
  barLayout->addWidget(greenBar_);

  auto* preview = new QGroupBox(this);
  auto* previewLayout = new QVBoxLayout(preview);
  previewLayout->addWidget(new QLabel(tr("Reports and laser forms may be viewed"), preview));
  previewLayout->addWidget(new QLabel(tr("on your monitor before printing."), preview));
  previewLayout->addWidget(new QLabel(tr("You can turn the preview off."), preview));
  previewForms_ = new QCheckBox(tr("Always preview forms"), preview);
  previewReports_ = new QCheckBox(tr("Always preview reports"), preview);
  previewLayout->addWidget(previewForms_);
  previewLayout->addWidget(previewReports_);

  close_ = new QPushButton(tr("Close"), this);
  close_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(provinceRow);
  layout->addWidget(bar);
  layout->addWidget(preview);
  layout->addLayout(buttons);

  // The boxes are set before toggled is connected; the other way round, filling them would already
  // write to the globals.
  greenBar_->setChecked(g.greenBarOnRpt != 0);
  previewForms_->setChecked(g.previewForms != 0);
  previewReports_->setChecked(g.previewReports != 0);
  // The dialog keeps no copy: every change is in the globals at once.
  connect(greenBar_, &QCheckBox::toggled, this,
          [](bool on) { globals().update([on](GlobalValues& v) { v.greenBarOnRpt = on ? 1 : 0; }); });
  connect(previewForms_, &QCheckBox::toggled, this,
          [](bool on) { globals().update([on](GlobalValues& v) { v.previewForms = on ? 1 : 0; }); });
  connect(previewReports_, &QCheckBox::toggled, this,
          [](bool on) { globals().update([on](GlobalValues& v) { v.previewReports = on ? 1 : 0; }); });
  connect(province_, &CodedEntry::chosen, this, [this](const Lookup& e) {
    // An abbreviation longer than two characters is cut to its first two.
    const QString code = e.ABBREVIATION.str().left(2);
    globals().update([code](GlobalValues& v) { v.defaultProv = code; });
    // A newly chosen province lifts the mark that refuseProvince() set on the one before.
    province_->setMarked(false);
  });
  connect(close_, &QPushButton::clicked, this, &Preferences::closeAndSave);

  // Disabling the window disables its children too, so after a failed open the Close button cannot
  // start a save.
  if (const Status s = table_.open(); !s.ok()) {
    setEnabled(false);
    reportStatus(s, this);
    return;
  }
  // The entry shows the default province's code as the globals hold it.
  province_->showEntry(table_.byCode(GlobalValues::pdlProvState, g.defaultProv));
  // A code that the table does not know is still shown, as plain text. setText() clears the line
  // edit's modified flag, so closeAndSave() does not run accept() on it and leaves the judgement
  // to closePreferences().
  if (!province_->entry()) province_->edit()->setText(g.defaultProv);
  province_->setFocus();
}

void Preferences::refuseProvince() {
  province_->setMarked(true);
  province_->setFocus(Qt::OtherFocusReason);
  // With the text selected, the next key typed replaces the refused province.
  province_->edit()->selectAll();
}

void Preferences::closeAndSave() {
  // What the operator typed counts before the check.
  if (province_->edit()->isModified() && !province_->accept()) return;
  // Only Saved closes the window. After the other two results the globals still hold the
  // operator's changes, and Close can be pressed again.
  switch (closePreferences(table_)) {
    case PreferencesClose::Saved:
      closeWindow();
      return;
    case PreferencesClose::ProvinceRefused:
      refuseProvince();
      return;
    case PreferencesClose::WriteFailed:
      showMessage(tr("Preferences"),
                  tr("The preferences could not be saved in the settings file|%1.").arg(sharedSettingsPath()),
                  MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, true, this);
      return;
  }
}

}  // namespace t4e::ui
