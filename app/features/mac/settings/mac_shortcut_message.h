#pragma once

#include <QString>
#include <QVariant>

namespace corvella {

class AppLocalizations;

// The line under "Shortcut" after the host answered a recording: why a combination was refused, or nothing
// for an accepted one, an unknown refusal and a cancelled recording (no answer).
QString macShortcutMessage(const QVariant &answer, const AppLocalizations &l10n);

// The default combination as this desktop's keyboard names it.
QString macDefaultShortcutName();

} // namespace corvella
