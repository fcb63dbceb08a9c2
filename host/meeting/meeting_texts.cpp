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

} // namespace corvella
