#pragma once
#include <QString>
#include <vector>

#include "shell/ui/child_window.h"
#include "transfer/csv_reader.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// File > Import CSV Data: the file, the payer, the encoding and separator (found
// from the file, changeable), whether the first line names the columns, the table
// that pairs each column with a recipient field (guessed from the names, saved and
// chosen again by name), the first 20 rows as they would be stored with each value
// that would be refused marked, and the import itself (a run with its progress
// window and summary).
namespace t4e::ui {

class CsvImportWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit CsvImportWindow(QWidget* parent = nullptr);

  // Reads the file named, finds its encoding and separator, guesses the mapping.
  void setFile(const QString& path);
  // The field chosen for a column (its index in csvFields(), -1: not imported).
  int fieldOf(int column) const;
  void setFieldOf(int column, int field);
  std::vector<int> mapping() const;

  QLineEdit* fileEntry() const { return file_; }
  QComboBox* payerList() const { return payer_; }
  QComboBox* encodingList() const { return encoding_; }
  QComboBox* separatorList() const { return separator_; }
  QCheckBox* headerBox() const { return header_; }
  QCheckBox* updateBox() const { return update_; }
  QTableWidget* mappingTable() const { return mappingTable_; }
  QTableWidget* previewTable() const { return preview_; }
  QComboBox* savedMappings() const { return saved_; }
  QLineEdit* mappingName() const { return mappingName_; }
  QPushButton* saveMappingButton() const { return saveMapping_; }
  QPushButton* importButton() const { return import_; }
  QLabel* statusLine() const { return status_; }

 private:
  void browse();
  void fillPayers();
  void readColumns();   // the mapping table from the file
  void refreshPreview();
  void chooseSaved();
  void saveMapping();
  void startImport();
  char separator() const;
  CsvEncoding encoding() const;

  QLineEdit* file_;
  QComboBox* payer_;
  QComboBox* encoding_;
  QComboBox* separator_;
  QCheckBox* header_;
  QCheckBox* update_;
  QComboBox* saved_;
  QLineEdit* mappingName_;
  QPushButton* saveMapping_;
  QTableWidget* mappingTable_;
  QTableWidget* preview_;
  QPushButton* import_;
  QLabel* status_;
  bool encodingChosen_ = false;  // changed by the operator: the run uses it as it is
  bool filling_ = false;
};

}  // namespace t4e::ui
