#pragma once

#include <QString>

namespace corvella {

class MacShell;

// A text of the call cards: the app's label for the key, else the English default, with "{app}" replaced by
// the application's name and "{seconds}" by the seconds left (never below 0).
QString meetingCardText(const MacShell &shell, const QString &key, const QString &english, const QString &app,
                        int seconds = 0);

} // namespace corvella
