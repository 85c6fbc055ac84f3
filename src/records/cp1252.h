#pragma once
#include <QByteArray>
#include <QString>

// The Windows-1252 repertoire: every text field and every work and XML file of the
// program holds only characters of this code page.
namespace t4e::cp1252 {

// True when the character has a Windows-1252 code (tab, line feed and carriage
// return are the only control characters accepted).
bool contains(QChar c);

// The first character of the text outside the repertoire, or a null QChar.
QChar firstOutside(const QString& text);

// Converts to Windows-1252 bytes; characters outside the repertoire become '?'.
// Callers check with firstOutside() first where a silent change would matter.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Case folding used by case-insensitive keys: folds ASCII and accented letters
// alike, so "É" sorts with "é".
QChar fold(QChar c);

}  // namespace t4e::cp1252
