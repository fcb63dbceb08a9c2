#pragma once

#include <QMetaType>
#include <QString>

namespace corvella {

// One of the app's latest notes as the host lists it.
struct RecentNote
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString when MEMBER when)
public:
    QString id;
    QString title;
    QString when;

    bool operator==(const RecentNote &) const = default;
};

} // namespace corvella
