#pragma once
// The build's string table: a text resource ":/strings.txt" compiled into the program, one
// "id<TAB>text" line per string. Texts are kept exactly, trailing blanks and backslashes included;
// only the two characters "\n" stand for a line break, for the texts of two lines.
#include <QString>

QString LoadStr(int id);
// Replaces the first %d of the string with the number, as the caption formats are filled.
QString FormatStr(int id, int number);
// Replaces the first two %d of the string with the numbers, in order ("Reading Data : %d of %d").
QString FormatStr(int id, int first, int second);
// For tests: read the table from another resource or file path.
void LoadStringTableFrom(const QString& path);
