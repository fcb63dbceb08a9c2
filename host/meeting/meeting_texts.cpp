/*
 * Builds the texts of a call card from the shell's labels and gathers them, with the application's
 * name and the dark flag, into one property map. meetingCardView() runs each label through
 * meetingCardText().
 */
#include "host/meeting/meeting_texts.h"

#include "host/shell/mac_shell.h"

#include <algorithm>

namespace corvella {

QString meetingCardText(const MacShell &shell, const QString &key, const QString &english, const QString &app,
                        int seconds)
{
    QString text = shell.text(key, english);
    text.replace(QStringLiteral("{app}"), app);
    text.replace(QStringLiteral("{seconds}"), QString::number(std::max(0, seconds)));
    return text;
}

QVariantMap meetingCardView(const MacShell &shell, const QString &app, std::initializer_list<MeetingCardLabel> labels,
                            int seconds)
{
    QVariantMap view{{QStringLiteral("app"), app}, {QStringLiteral("dark"), shell.dark()}};
    // The English default is read as UTF-8, the property and key as Latin-1. A property named
    // "app" or "dark" would replace the entry set above.
    for (const MeetingCardLabel &label : labels)
        view.insert(QString::fromLatin1(label.property),
                    meetingCardText(shell, QString::fromLatin1(label.key), QString::fromUtf8(label.english), app, seconds));
    return view;
}

} // namespace corvella
