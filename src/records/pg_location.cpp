/*
 * Takes server locations apart and keeps passwords out of what is shown. parseServerFile cuts a
 * physical name at its last slash, gives the left part to parseServerLocation, which yields URI
 * and schema, and the right part to serverTableName. All of it is text work: no server is
 * contacted, and nothing is kept between calls but compiled patterns.
 */
#include "records/pg_location.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace t4e {
namespace {

bool startsWithScheme(const QString& t) {
  return t.startsWith("postgresql://", Qt::CaseInsensitive) ||
         t.startsWith("postgres://", Qt::CaseInsensitive);
}

// The user-info part of the URI ("user" or "user:password") when there is one.
QString userInfo(const QString& uri) {
  // The text must have passed startsWithScheme: without "://" the search gives -1 and the part
  // would start at the wrong place.
  const int start = uri.indexOf("://") + 3;
  int end = uri.indexOf(QRegularExpression("[/?]"), start);
  if (end < 0) end = uri.size();
  const QString authority = uri.mid(start, end - start);
  // The last "@" ends the user part, so one inside it does not cut it short: "ann:p@x@host" gives
  // "ann:p@x".
  const int at = authority.lastIndexOf('@');
  return at < 0 ? QString() : authority.left(at);
}

}  // namespace

QString withoutPassword(const QString& text) {
  // Every location inside the text, up to the next blank: "scheme://user:PASSWORD@"
  // and every "password=VALUE" option of its query part.
  // A location made into a path ("postgresql:/user:PASSWORD@...", its "//" joined
  // by a path cleaning) is masked as well.
  static const QRegularExpression location("postgres(?:ql)?:/+\\S*", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression userPassword("^([^/?#@:]*:/+[^/?#@:]*:)[^/?#@]*@");
  // The value ends at "&" or "#", so what follows survives: "?password=pw&sslmode=require#t4e"
  // becomes "?password=****&sslmode=require#t4e".
  static const QRegularExpression option("([?&]password=)[^&#]*", QRegularExpression::CaseInsensitiveOption);
  if (!text.contains(":/")) return text;
  QString t = text;
  QRegularExpressionMatchIterator it = location.globalMatch(text);
  QList<QRegularExpressionMatch> found;
  while (it.hasNext()) found.prepend(it.next());  // from the end: earlier places stay put
  for (const QRegularExpressionMatch& m : found) {
    QString part = m.captured();
    part.replace(userPassword, "\\1****@");
    part.replace(option, "\\1****");
    t.replace(m.capturedStart(), m.capturedLength(), part);
  }
  return t;
}

bool isServerLocation(const QString& text) { return startsWithScheme(text.trimmed()); }

bool parseServerLocation(const QString& text, ServerLocation* out, QString* problem) {
  auto fail = [&](const QString& why) {
    if (problem) *problem = why;
    return false;
  };
  QString t = text.trimmed();
  if (!startsWithScheme(t)) return fail("a server location begins with postgresql://");
  while (t.endsWith('/')) t.chop(1);
  // The first "#" divides the text; a second one lands in the schema, where the name pattern
  // refuses it.
  const int hash = t.indexOf('#');
  if (hash < 0) return fail("the location names no schema: add #SCHEMA after the address");
  const QString uri = t.left(hash);
  const QString schema = t.mid(hash + 1).toLower();
  static const QRegularExpression name("^[a-z_][a-z0-9_]{0,62}$");
  if (!name.match(schema).hasMatch())
    return fail("the schema \"" + t.mid(hash + 1) +
                "\" is not a plain name (letters, digits and _, at most 63)");
  if (schema.startsWith("pg_") || schema == "information_schema" || schema == "public")
    return fail("the schema \"" + schema + "\" belongs to the server, not to an office");
  // A colon in the user part is enough to refuse, even with nothing after it. The colon before a
  // port comes after the "@" and does not count.
  if (userInfo(uri).contains(':') ||
      QUrlQuery(uri.section('?', 1)).hasQueryItem("password"))
    return fail("a location must not hold a password: put it in the password file "
                "(~/.pgpass), a service file or PGPASSWORD");
  if (uri.contains(QRegularExpression("[\\s\\x00-\\x1f]")))
    return fail("the address holds blanks or control characters");
  if (out) *out = {uri, schema};
  return true;
}

QString serverTableName(const QString& fileName) {
  QString stem = fileName.section('.', 0, 0).toLower();
  // Lower-casing must come first, or capitals would turn into "_". Different names can meet in one
  // table: "A-B.TPS" and "A_B.TPS" both give "a_b".
  stem.replace(QRegularExpression("[^a-z0-9_]"), "_");
  return stem;
}

bool parseServerFile(const QString& physicalName, ServerFile* out, QString* problem) {
  // Here *problem stays untouched, unlike for a malformed location: the name is simply of another
  // kind.
  if (!isServerLocation(physicalName)) return false;
  const int slash = physicalName.lastIndexOf('/');
  const int hash = physicalName.indexOf('#');
  if (hash < 0 || slash < hash) {
    if (problem) *problem = "the location names no schema: add #SCHEMA after the address";
    return false;
  }
  ServerFile f;
  if (!parseServerLocation(physicalName.left(slash), &f.location, problem)) return false;
  f.table = serverTableName(physicalName.mid(slash + 1));
  // Empty when nothing follows the slash, or when the name begins with a dot.
  if (f.table.isEmpty()) {
    if (problem) *problem = "the name holds no file";
    return false;
  }
  if (out) *out = f;
  return true;
}

}  // namespace t4e
