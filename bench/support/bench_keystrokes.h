#pragma once

// What the search benchmarks type and how they read their times: the same queries, a character at a time, so
// that the device search at 10,000 notes and the library at 100,000 measure the same keystrokes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvella::bench {

// Every prefix of every typed query: what the search sees after each keystroke.
QStringList searchKeystrokes();
// Whether every term of the text has three or more characters, which the trigram index can answer.
bool allTermsLong(const QString &text);
// The FTS5 MATCH expression of the text's terms: the index keeps no positions, so a term is asked for as all
// of its trigrams.
QByteArray trigramMatch(const QString &text);
double percentile95(std::vector<double> values);

} // namespace corvella::bench
