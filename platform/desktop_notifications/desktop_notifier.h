#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvella {

// No notification server answers (no session bus, or nothing owns the service).
class DesktopNotificationsUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A button on a notice: the caller's id and its label.
struct DesktopNoticeAction
{
    QString id;
    QString label;
};

// What one notice shows. The body is plain text: a server that reads markup gets it escaped.
struct DesktopNotice
{
    QString title;
    QString body;
    // When given (0 to 100), shown as a progress bar.
    std::optional<int> percent;
    // Buttons, shown only by servers that offer them.
    QList<DesktopNoticeAction> actions;
    // Whether a click on the notice itself is reported (as the action id "default").
    bool clickable = false;
    // The "category" hint (empty: none).
    QString category;
};

// Told what a person did with a notice, by the caller's key.
class DesktopNoticeListener
{
public:
    virtual ~DesktopNoticeListener();
    // actionId: a button's id, or "default" for a click on the notice itself.
    virtual void noticeActionInvoked(const QString &key, const QString &actionId) = 0;
    // The notice is gone from the screen (expired, dismissed or closed).
    virtual void noticeClosed(const QString &key) = 0;
};

// Notices shown by the desktop outside the app's window. Each notice has a key of the caller's; showing a key
// again replaces that notice in place (a progress bar moving on) instead of stacking a new one.
class DesktopNotifier
{
public:
    virtual ~DesktopNotifier();

    void show(const QString &key, const QString &title, const QString &body, std::optional<int> percent = std::nullopt)
    {
        showNotice(key, DesktopNotice{title, body, percent, {}, false, {}});
    }
    virtual void showNotice(const QString &key, const DesktopNotice &notice) = 0;
    virtual void close(const QString &key) = 0;
    // What the server offers ("actions", "body-markup", ...). Throws DesktopNotificationsUnavailable when no
    // server answers; the next call asks again.
    virtual QCoro::Task<QStringList> capabilities() = 0;
    // The listener stays the caller's; none stops the reports.
    virtual void setListener(DesktopNoticeListener *listener) = 0;
};

} // namespace corvella
