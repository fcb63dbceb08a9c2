#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace corvella {

// The badge kinds of the update views, each with the icon and colour every update view draws it in.
namespace UpdateBadge {
Q_NAMESPACE
QML_ELEMENT

enum Kind {
    Up, // an update is offered or downloading
    Check, // up to date, or an update is ready to install
    Refresh, // an update is asked for or required
};
Q_ENUM_NS(Kind)

QColor badgeColour(Kind kind);
QUrl badgeIcon(Kind kind);

} // namespace UpdateBadge

} // namespace corvella
