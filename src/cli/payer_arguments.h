#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// What the commands that work on chosen payers share: their options, and the
// payers named by identifier.
namespace t4e::cli {

// Options of the form --name VALUE; the flags given in `flags` take no value;
// --payer takes every value up to the next option.
struct Arguments {
  QHash<QString, QStringList> values;
  QStringList positional;
};
bool parse(const QString& command, const QStringList& args, const QStringList& valued, const QStringList& flags,
           Arguments* out);

// The payers of a payer file, in payer-name order: all, or those with the given
// identifiers (each must name exactly one payer). False after telling why.
bool choosePayers(const QString& command, const QString& payerFile, const QStringList& ids, bool all,
                  std::vector<int32_t>* numbers);

}  // namespace t4e::cli
