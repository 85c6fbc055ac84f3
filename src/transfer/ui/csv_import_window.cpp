/*
 * Lets the operator pair the columns of a CSV file with recipient fields, see the effect on the
 * first rows and start the import. Naming a file detects its shape, then readColumns() rebuilds
 * the mapping table and refreshPreview() shows the rows under that mapping; a change of encoding,
 * separator or header goes through the same two steps, a change of one field through the second
 * alone. The boxes themselves hold the choices, and the preview and the import request are both
 * filled from them. Nothing is stored by the preview; the import is a separate run.
 */
#include "transfer/ui/csv_import_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "maintenance/code_table.h"
#include "maintenance/recipient_rules.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "shell/ui/main_frame.h"
#include "maintenance/csv_export.h"
#include "maintenance/csv_fields.h"
#include "transfer/csv_import.h"
#include "transfer/csv_mappings.h"
#include "transfer/ui/transfer_runs.h"

namespace t4e::ui {

namespace {
constexpr int kPreviewRows = 20;
const QColor kRefusedColour(255, 200, 200);

// A negative field is the "not imported" choice; any other value must be a valid index into
// csvFields(), as it is used without a check.
QString fieldName(int field) {
  if (field < 0) return CsvImportWindow::tr("(not imported)");
  const CsvFieldDesc& d = csvFields()[size_t(field)];
  return QString::fromUtf8(french() ? d.french : d.header);
}
}  // namespace

CsvImportWindow::CsvImportWindow(QWidget* parent)
    : ProcedureWindow(QStringLiteral("ImportCsvData"), QStringLiteral("ImportCsvData.htm"), parent) {
  setWindowTitle(tr("Import CSV Data"));
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  top->addLayout(form);

  file_ = new QLineEdit;
  file_->setObjectName("file");
  auto* browseButton = new QPushButton(tr("&Browse..."));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(browseButton);
  form->addRow(tr("&File:"), fileRow);

  payer_ = new QComboBox;
  payer_->setObjectName("payer");
  payer_->setEditable(true);  // typing part of a name finds the payer
  payer_->setInsertPolicy(QComboBox::NoInsert);
  form->addRow(tr("&Payer:"), payer_);

  encoding_ = new QComboBox;
  // The item data, not the caption, carries the value: setFile() finds an entry by it and
  // encoding() casts it back. The separator list below works the same way, with the character as
  // an int.
  encoding_->addItem(tr("UTF-8"), int(CsvEncoding::Utf8));
  encoding_->addItem(tr("Windows-1252"), int(CsvEncoding::Cp1252));
  form->addRow(tr("&Encoding:"), encoding_);

  separator_ = new QComboBox;
  separator_->addItem(tr("Comma"), int(','));
  separator_->addItem(tr("Semicolon"), int(';'));
  separator_->addItem(tr("Tab"), int('\t'));
  form->addRow(tr("&Separator:"), separator_);

  header_ = new QCheckBox(tr("First line holds the column names"));
  header_->setChecked(true);
  form->addRow(QString(), header_);
  update_ = new QCheckBox(tr("Update recipients that already exist"));
  form->addRow(QString(), update_);

  auto* mappingBox = new QGroupBox(tr("Columns"));
  auto* mappingLayout = new QVBoxLayout(mappingBox);
  auto* savedRow = new QHBoxLayout;
  saved_ = new QComboBox;
  saved_->setObjectName("savedMappings");
  mappingName_ = new QLineEdit;
  mappingName_->setPlaceholderText(tr("Name of the mapping"));
  saveMapping_ = new QPushButton(tr("Sa&ve Mapping"));
  savedRow->addWidget(new QLabel(tr("Saved mappings:")));
  savedRow->addWidget(saved_, 1);
  savedRow->addWidget(mappingName_, 1);
  savedRow->addWidget(saveMapping_);
  mappingLayout->addLayout(savedRow);
  mappingTable_ = new QTableWidget(0, 3);
  mappingTable_->setHorizontalHeaderLabels({tr("Column"), tr("First values"), tr("Recipient field")});
  mappingTable_->horizontalHeader()->setStretchLastSection(true);
  mappingTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mappingLayout->addWidget(mappingTable_);
  top->addWidget(mappingBox, 1);

  auto* previewBox = new QGroupBox(tr("Preview of the first %1 rows").arg(kPreviewRows));
  auto* previewLayout = new QVBoxLayout(previewBox);
  preview_ = new QTableWidget(0, 0);
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  previewLayout->addWidget(preview_);
  top->addWidget(previewBox, 2);

  status_ = new QLabel;
  status_->setWordWrap(true);
  top->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  import_ = new QPushButton(tr("&Import"));
  auto* close = new QPushButton(tr("&Close"));
  buttons->addWidget(import_);
  buttons->addWidget(close);
  top->addLayout(buttons);

  connect(browseButton, &QPushButton::clicked, this, &CsvImportWindow::browse);
  // editingFinished also comes when the entry merely loses the focus. Only text the operator has
  // edited is read again; otherwise passing through the entry would replace the mapping by a new
  // guess.
  connect(file_, &QLineEdit::editingFinished, this, [this] {
    if (file_->isModified()) setFile(file_->text());
    file_->setModified(false);
  });
  // activated comes from a choice by the operator and not from setCurrentIndex(), so the encoding
  // that setFile() puts in the list does not count as chosen.
  connect(encoding_, &QComboBox::activated, this, [this] {
    encodingChosen_ = true;
    readColumns();
  });
  connect(separator_, &QComboBox::activated, this, &CsvImportWindow::readColumns);
  connect(header_, &QCheckBox::toggled, this, &CsvImportWindow::readColumns);
  connect(saved_, &QComboBox::activated, this, &CsvImportWindow::chooseSaved);
  connect(saveMapping_, &QPushButton::clicked, this, &CsvImportWindow::saveMapping);
  connect(import_, &QPushButton::clicked, this, &CsvImportWindow::startImport);
  connect(close, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);

  // Comes after the widgets are built, because a read failure in it writes to status_.
  fillPayers();
  // The blank first entry stands for no saved mapping; chooseSaved() does nothing on it.
  saved_->addItem(QString());
  saved_->addItems(csvMappingNames());
  // Stays off until refreshPreview() finds a column paired with a field and a payer in the list.
  import_->setEnabled(false);
  resize(860, 640);
}

void CsvImportWindow::browse() {
  auto* dialog = new QFileDialog(this, tr("Import CSV Data"), QFileInfo(file_->text()).absolutePath(),
                                 tr("CSV files (*.csv *.txt);;All files (*)"));
  // open() returns at once, so the dialog has to delete itself when it closes; the picked file
  // arrives through fileSelected.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  connect(dialog, &QFileDialog::fileSelected, this, &CsvImportWindow::setFile);
  dialog->open();
}

// Lists the payers in the order of the name key, each with its AUTOINC as item data, which is the
// value the preview and the import request use. If the file cannot be opened the list stays empty,
// and that keeps Import off.
void CsvImportWindow::fillPayers() {
  File<Payer> payers(session(), G().fileParent);
  payers.setReadOnly(true);
  if (!payers.open().ok()) return;
  payers.setOrder(payers.layout().keyIndex("PYR:KeySumName"));
  payers.seekFirst();
  const int32_t current = G().currentPayer;
  while (true) {
    const Status s = payers.next();
    if (!s.ok()) {
      // The end of the file is the normal way out. After another failure the payers read so far
      // stay in the list and the status line tells the reason.
      if (!s.endOfFile()) status_->setText(plainMessageText(s));
      break;
    }
    const QString id = payers->USER_ID.str();
    // The USER_ID is added to the name when there is one: "ACME LTD" with USER_ID 12 is listed as
    // "ACME LTD (12)", without one as "ACME LTD".
    payer_->addItem(id.isEmpty() ? payers->SLIPNAME_01.str() : payers->SLIPNAME_01.str() + " (" + id + ")", payers->AUTOINC);
    if (payers->AUTOINC == current) payer_->setCurrentIndex(payer_->count() - 1);
  }
}

void CsvImportWindow::setFile(const QString& path) {
  file_->setText(path);
  const CsvShape shape = detectCsvShape(path);
  // The detected shape must be in the two lists before readColumns() is called, since that reads
  // the file with whatever the lists hold.
  encoding_->setCurrentIndex(encoding_->findData(int(shape.encoding)));
  separator_->setCurrentIndex(separator_->findData(int(shape.separator)));
  // A choice made for an earlier file does not carry over to this one.
  encodingChosen_ = false;
  readColumns();
}

char CsvImportWindow::separator() const { return char(separator_->currentData().toInt()); }
CsvEncoding CsvImportWindow::encoding() const { return CsvEncoding(encoding_->currentData().toInt()); }

// Rebuilds the mapping table with one row per column of the file. Fields chosen before are dropped
// and guessed anew, because another separator, encoding or header setting can give other columns.
void CsvImportWindow::readColumns() {
  filling_ = true;
  mappingTable_->setRowCount(0);
  Session& s = session();
  CodeTable table(s);
  table.open();
  CodeLookups codes(table);
  // The empty mapping asks for no fields yet: only the names, samples and guesses are used here,
  // so one row is enough. The rows to show come from refreshPreview().
  const CsvPreview p = previewCsv(file_->text(), separator(), encoding(), header_->isChecked(), {},
                                  newRecipient(payer_->currentData().toInt(), G()), codes, G().language, 1);
  if (!p.problem.isEmpty()) {
    status_->setText(tr("The file %1 cannot be read: %2.").arg(file_->text(), p.problem));
    // The mapping table was emptied above; with the preview emptied too, nothing of an earlier
    // file stays on show beside the message.
    import_->setEnabled(false);
    preview_->setRowCount(0);
    filling_ = false;
    return;
  }
  mappingTable_->setRowCount(int(p.names.size()));
  for (int i = 0; i < p.names.size(); ++i) {
    mappingTable_->setItem(i, 0, new QTableWidgetItem(p.names[i]));
    mappingTable_->setItem(i, 1, new QTableWidgetItem(i < int(p.samples.size()) ? p.samples[size_t(i)].join(QStringLiteral(" | ")) : QString()));
    auto* fields = new QComboBox;
    fields->addItem(fieldName(-1), -1);
    for (int f = 0; f < int(csvFields().size()); ++f) fields->addItem(fieldName(f), f);
    // A column beyond the end of the guesses gets -1, which selects the "(not imported)" entry.
    fields->setCurrentIndex(fields->findData(i < int(p.guessed.size()) ? p.guessed[size_t(i)] : -1));
    // Connected after the guess is set, so filling the table does not start a preview for each
    // row. Later changes refresh it at once, except while chooseSaved() sets many boxes.
    connect(fields, &QComboBox::currentIndexChanged, this, [this] {
      if (!filling_) refreshPreview();
    });
    mappingTable_->setCellWidget(i, 2, fields);
  }
  filling_ = false;
  refreshPreview();
}

int CsvImportWindow::fieldOf(int column) const {
  auto* box = qobject_cast<QComboBox*>(mappingTable_->cellWidget(column, 2));
  // A row without a combo box counts as not imported.
  return box ? box->currentData().toInt() : -1;
}

void CsvImportWindow::setFieldOf(int column, int field) {
  if (auto* box = qobject_cast<QComboBox*>(mappingTable_->cellWidget(column, 2))) box->setCurrentIndex(box->findData(field));
}

std::vector<int> CsvImportWindow::mapping() const {
  std::vector<int> m;
  for (int i = 0; i < mappingTable_->rowCount(); ++i) m.push_back(fieldOf(i));
  return m;
}

// Shows the first rows of the file under the current mapping: the line number, one column for each
// file column that goes to a field, and the reason for a refusal. It reads the file again on each
// call, so that the rows follow the options and mapping chosen.
void CsvImportWindow::refreshPreview() {
  const std::vector<int> m = mapping();
  // Keeps file columns, not fields. A mapping of {3, -1, 7} gives {0, 2}: the table then has four
  // columns, with file column 0 (field 3) at 1, file column 2 (field 7) at 2 and the reason at 3.
  std::vector<int> shown;  // the columns of the file that go to a field
  for (size_t i = 0; i < m.size(); ++i)
    if (m[i] >= 0) shown.push_back(int(i));
  Session& s = session();
  CodeTable table(s);
  table.open();
  CodeLookups codes(table);
  const CsvPreview p = previewCsv(file_->text(), separator(), encoding(), header_->isChecked(), m,
                                  newRecipient(payer_->currentData().toInt(), G()), codes, G().language, kPreviewRows);
  // Removes the headings along with the cells, so the headings are set again below.
  preview_->clear();
  preview_->setColumnCount(int(shown.size()) + 2);
  QStringList heads{tr("Line")};
  for (int c : shown) heads << fieldName(m[size_t(c)]);
  heads << tr("Refused because");
  preview_->setHorizontalHeaderLabels(heads);
  preview_->setRowCount(int(p.rows.size()));
  int refused = 0;
  for (int r = 0; r < int(p.rows.size()); ++r) {
    const CsvPreviewRow& row = p.rows[size_t(r)];
    preview_->setItem(r, 0, new QTableWidgetItem(QString::number(row.line)));
    const QStringList stored = recipientCsvValues(row.row.recipient);
    for (int k = 0; k < int(shown.size()); ++k) {
      const int column = shown[size_t(k)];
      // A refused row shows the file's own text, looked up by file column. Any other row shows the
      // value as the recipient would hold it, looked up by field, so recipientCsvValues() must
      // keep the order of csvFields(). With the mapping {3, -1, 7}, file column 2 reads values[2]
      // when refused and stored[7] when not.
      const QString value = row.row.refused ? row.values.value(column) : stored.value(m[size_t(column)]);
      auto* item = new QTableWidgetItem(value);
      // Cells are marked for every problem of the row, whether or not the row is refused. If a
      // cell has several, the tooltip keeps the last reason.
      for (const CsvCellProblem& problem : row.row.problems) {
        if (problem.column != column) continue;
        item->setBackground(kRefusedColour);
        item->setToolTip(problem.reason);
      }
      preview_->setItem(r, k + 1, item);
    }
    auto* why = new QTableWidgetItem(row.row.reason);
    if (row.row.refused) {
      why->setBackground(kRefusedColour);
      ++refused;
    }
    preview_->setItem(r, int(shown.size()) + 1, why);
  }
  preview_->resizeColumnsToContents();
  const bool anyField = !shown.empty();
  import_->setEnabled(anyField && payer_->count() > 0);
  // The counts cover only the rows previewed: a file of 8 rows with 2 refused reads "2 of the
  // first 8 rows", and later rows of a longer file are not judged here.
  status_->setText(!anyField ? tr("Choose the recipient field of at least one column.")
                             : tr("%1 of the first %2 rows would be refused.").arg(refused).arg(p.rows.size()));
}

// Puts a saved mapping into the table by column position; names are not compared. The blank entry
// or a mapping that cannot be loaded leaves the table as it is.
void CsvImportWindow::chooseSaved() {
  std::vector<int> m;
  if (saved_->currentText().isEmpty() || !loadCsvMapping(saved_->currentText(), &m)) return;
  // Holds back the refresh each changed box would start; a single one follows when all are set.
  filling_ = true;
  // The file may have another number of columns than the mapping: {4, 2} on three columns gives 4,
  // 2 and not imported, and on one column only the 4 is used.
  for (int i = 0; i < mappingTable_->rowCount(); ++i) setFieldOf(i, i < int(m.size()) ? m[size_t(i)] : -1);
  filling_ = false;
  mappingName_->setText(saved_->currentText());
  refreshPreview();
}

void CsvImportWindow::saveMapping() {
  const QString name = mappingName_->text().trimmed();
  // Checked after trimming, so blanks around the name neither count nor get saved.
  if (!csvMappingNameAccepted(name)) {
    status_->setText(tr("A mapping name holds letters, digits, blanks and - _ . ( ), at most 40 characters."));
    return;
  }
  if (!saveCsvMapping(name, mapping())) {
    status_->setText(tr("The mapping could not be saved in the settings file."));
    return;
  }
  // Saving under a name already listed adds no second entry. Selecting the entry here does not
  // reach chooseSaved(), which answers only to the operator's own choice.
  if (saved_->findText(name) < 0) saved_->addItem(name);
  saved_->setCurrentIndex(saved_->findText(name));
  status_->setText(tr("The mapping is saved as \"%1\".").arg(name));
}

// Copies every choice into the request, so the run no longer depends on this window's widgets.
void CsvImportWindow::startImport() {
  const GlobalValues g = G();
  CsvImportRequest r;
  r.file = file_->text();
  r.payer = payer_->currentData().toInt();
  r.payerFile = g.fileParent;
  r.recipientFile = g.fileChild;
  r.separator = separator();
  // A detected encoding is not passed on as a choice: the request then keeps its default. Only the
  // operator's own pick since the file was set goes in.
  if (encodingChosen_) r.encoding = encoding();
  r.header = header_->isChecked();
  r.mapping = mapping();
  r.update = update_->isChecked();
  r.language = g.language;
  // Without a main frame the run gets this window's top-level window instead.
  CsvImportRun::start(r, MainFrame::instance() ? static_cast<QWidget*>(MainFrame::instance()) : window());
}

}  // namespace t4e::ui
