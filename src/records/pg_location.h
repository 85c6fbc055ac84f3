#pragma once
#include <QString>

// A data location on a PostgreSQL server, written as a connection URI followed by
// "#" and the office's schema:
//
//   postgresql://[user@]host[:port]/database[?options]#schema
//
// The URI is handed to the client library as it is (host, port, database, user,
// TLS options such as sslmode); the schema holds the payer and recipient tables.
// A location never carries a password: it is stored in the shared settings file,
// so the password comes from the client library's own sources (password file,
// service file, PGPASSWORD). The data directory text of such a location is the
// location followed by "/", so that the file names of the data model can follow it
// as they follow a folder.
namespace t4e {

struct ServerLocation {
  QString uri;     // without the "#schema" part
  QString schema;  // lower case
  QString text() const { return uri + '#' + schema; }
};

// True when the text is written as a server location (it may still be malformed).
bool isServerLocation(const QString& text);

// Reads a location (with or without the trailing "/" of a data directory). False
// with a plain reason in *problem when it is malformed or carries a password.
bool parseServerLocation(const QString& text, ServerLocation* out, QString* problem = nullptr);

// The text as it may be shown: every password written by hand into a location
// inside it (which parseServerLocation refuses) is replaced by "****". The one
// masking of the program: the batch commands' output, the message boxes and the
// file layer's messages all pass through it.
QString withoutPassword(const QString& text);

// A physical file name inside a server location, "LOCATION/T4EP120.TPS": the
// location and the table that holds the file ("t4ep120"). False when the name is
// not of a server location.
struct ServerFile {
  ServerLocation location;
  QString table;
};
bool parseServerFile(const QString& physicalName, ServerFile* out, QString* problem = nullptr);

// The table that holds a file of the data model: its name without extension, in
// lower case, letters, digits and "_" only.
QString serverTableName(const QString& fileName);

}  // namespace t4e
