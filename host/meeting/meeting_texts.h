#pragma once

#include <QString>
#include <QVariantMap>

#include <initializer_list>

namespace corvella {

class MacShell;

// A text of the call cards: the app's label for the key, else the English default, with "{app}" replaced by
// the application's name and "{seconds}" by the seconds left (never below 0).
QString meetingCardText(const MacShell &shell, const QString &key, const QString &english, const QString &app,
                        int seconds = 0);

// One text of a card's view: the view's property, the label key and its English default.
struct MeetingCardLabel
{
    const char *property;
    const char *key;
    const char *english;
};

// The properties of a card's view: the application, the shell's scheme and the texts.
QVariantMap meetingCardView(const MacShell &shell, const QString &app, std::initializer_list<MeetingCardLabel> labels,
                            int seconds = 0);

} // namespace corvella
