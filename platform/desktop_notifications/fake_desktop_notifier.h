#pragma once

#include "desktop_notifications/desktop_notifier.h"

#include <QList>
#include <QMap>

namespace corvella {

// Keeps what would have been shown, for tests.
class FakeDesktopNotifier : public DesktopNotifier
{
public:
    struct Notice
    {
        QString key;
        QString title;
        QString body;
        std::optional<int> percent;
    };

    void show(const QString &key, const QString &title, const QString &body, std::optional<int> percent) override
    {
        const Notice notice{key, title, body, percent};
        shown.append(notice);
        open.insert(key, notice);
    }
    void close(const QString &key) override { open.remove(key); }

    // Every notice in the order shown, replacements included.
    QList<Notice> shown;
    // The notice on screen per key.
    QMap<QString, Notice> open;
};

} // namespace corvella
