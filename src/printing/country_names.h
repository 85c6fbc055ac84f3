#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

#include "maintenance/code_table.h"
#include "records/storage.h"

// The code table's country names of a report run, each read once (most addresses
// share a handful of countries).
namespace t4e::report {

class CountryNames {
 public:
  // Reads through `codes`, which the caller has opened.
  explicit CountryNames(CodeTable& codes) : codes_(&codes), tried_(true), usable_(true) {}
  // Opens a code table of its own on the first look-up; every name is blank when
  // it cannot be opened.
  explicit CountryNames(Session& session) : own_(std::in_place, session), codes_(&*own_) {}
  ~CountryNames();
  CountryNames(const CountryNames&) = delete;
  CountryNames& operator=(const CountryNames&) = delete;

  // The entry's description as stored; blank for 0 or a number the table lacks.
  const QString& operator()(int32_t number);

 private:
  std::optional<CodeTable> own_;
  CodeTable* codes_;
  bool tried_ = false;
  bool usable_ = false;
  QHash<int32_t, QString> names_;
};

}  // namespace t4e::report
