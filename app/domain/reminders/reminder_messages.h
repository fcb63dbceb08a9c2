#pragma once

#include <QList>
#include <QString>

namespace corvella {

class AppLocalizations;

// One reminder notification's text.
struct ReminderMessage
{
    QString title;
    QString body;

    friend bool operator==(const ReminderMessage &, const ReminderMessage &) = default;
};

// The 30 reminder texts in the catalogue's language: Burmese for Burmese, English for any other.
QList<ReminderMessage> reminderMessagesFor(const AppLocalizations &l10n);

} // namespace corvella
