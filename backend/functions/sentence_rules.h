#pragma once

#include <QString>
#include <QStringList>

namespace corvella::backend {

// The stand-in's reading of a note's text, shared by the overview, the assistant and the practice sets: sentences end at ".",
// "!", "?" or the Burmese full stop followed by white space.
QStringList sentencesOf(const QString &text);

// A sentence that opens with one of a fixed list of imperative verbs (or with "please") reads as something to do.
bool isImperative(const QString &sentence);

// The sentence without its closing "." or "!" marks.
QString withoutEndMark(const QString &sentence);

} // namespace corvella::backend
