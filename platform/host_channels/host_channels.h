#pragma once

#include "host_channels/host_channel.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace corvella {

// The named channels between the app and the host program of one process: for each name an end for the app
// and one for the host, joined. The app's end of a channel exists as soon as it is asked for; its calls reach
// the host only once the host has opened its end (openHostEnd), and fail as a platform error before that.
class HostChannels : public QObject
{
    Q_OBJECT
public:
    // The five channels and what each carries.
    static inline const QString shell = QStringLiteral("corvella/mac_shell");
    static inline const QString window = QStringLiteral("corvella/mac_window");
    static inline const QString edit = QStringLiteral("corvella/mac_edit");
    static inline const QString audio = QStringLiteral("corvella/mac_audio");
    static inline const QString updates = QStringLiteral("corvella/updates");
    static QStringList names() { return {shell, window, edit, audio, updates}; }

    using QObject::QObject;

    // The channels of this process, shared by the host program and the app library.
    static HostChannels &process();

    HostChannel &appEnd(const QString &name);
    // Opens the host's end of name (again, when it is open already) and joins it to the app's end.
    HostChannel &openHostEnd(const QString &name);
    bool hostEndOpen(const QString &name) const { return m_hostEnds.contains(name); }

private:
    QHash<QString, HostChannel *> m_appEnds;
    QHash<QString, HostChannel *> m_hostEnds;
};

} // namespace corvella
