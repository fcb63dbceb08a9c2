#pragma once

#include "desktop_notifications/desktop_notifier.h"

#include <QCoroTimer>
#include <QList>
#include <QMap>

#include <chrono>

namespace corvella {

// Keeps what would have been shown, for tests. Its server offers buttons unless told otherwise.
class FakeDesktopNotifier : public DesktopNotifier
{
public:
    struct Notice
    {
        QString key;
        QString title;
        QString body;
        std::optional<int> percent;
        QList<DesktopNoticeAction> actions = {};
        QString category = {};
    };

    void showNotice(const QString &key, const DesktopNotice &notice) override
    {
        const Notice shownNotice{key, notice.title, notice.body, notice.percent, notice.actions, notice.category};
        shown.append(shownNotice);
        open.insert(key, shownNotice);
    }
    void close(const QString &key) override { open.remove(key); }
    QCoro::Task<QStringList> capabilities() override
    {
        ++capabilityCalls;
        // A server answers later, never within the call.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!available)
            throw DesktopNotificationsUnavailable("no notification server");
        co_return serverCapabilities;
    }
    void setListener(DesktopNoticeListener *newListener) override { listener = newListener; }

    // A person clicks a button (or "default", the notice itself).
    void invoke(const QString &key, const QString &actionId)
    {
        if (listener)
            listener->noticeActionInvoked(key, actionId);
    }

    // Every notice in the order shown, replacements included.
    QList<Notice> shown;
    // The notice on screen per key.
    QMap<QString, Notice> open;
    bool available = true;
    QStringList serverCapabilities = {QStringLiteral("actions"), QStringLiteral("body")};
    int capabilityCalls = 0;
    DesktopNoticeListener *listener = nullptr;
};

} // namespace corvella
