#pragma once

#include <QString>

// The vocabulary screen's messages in the app's language; <text> is always the trimmed term.
namespace corvella::vocabulary_texts {

QString full();
QString alreadySaved(const QString &text);
QString couldNotSave(const QString &text);
QString added(const QString &text);
QString removed(const QString &term);
QString removedSubtitle();
QString undo();
QString couldNotRestore(const QString &term);
QString noMatch(const QString &query);

} // namespace corvella::vocabulary_texts
