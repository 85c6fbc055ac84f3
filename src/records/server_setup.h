#pragma once
#include <QString>

#include "records/pg_location.h"

// Setting up a server location and moving an office between locations.
namespace t4e {

// Creates the office's schema, the payer and recipient tables with their keys,
// and a role holding only the rights the program uses (reading and writing rows
// of those two tables: no table is made or changed at run time). The role is
// `role`, or SCHEMA_station when empty; it cannot log in itself: it is granted
// to the stations' login roles (grantTo, comma-separated, may be empty). Runs as
// the user of the location, in one transaction. Refuses a schema that holds
// tables other than the office's. *report lists what was done.
bool setUpServerLocation(const ServerLocation& location, const QString& role, QString* report,
                         QString* problem, const QString& grantTo = {});

// True when the location's schema holds the table (the data file is present);
// read from the catalogue of what exists, whatever the rights of the role.
bool serverTableExists(const ServerLocation& location, const QString& table);

// Copies every payer and recipient from one data location (a folder or a server
// location, with or without its trailing "/") to another whose files are empty,
// keeping their numbers and counters, in one change of the target. False with a
// plain reason when the target holds records, a file cannot be opened, or a
// record cannot be stored (then nothing is stored).
struct OfficeMoveResult {
  int64_t payers = 0;
  int64_t recipients = 0;
};
bool moveOffice(const QString& from, const QString& to, OfficeMoveResult* result, QString* problem);

}  // namespace t4e
