#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariantList>

#include <memory>
#include <optional>

namespace corvella {

class CurrentUserNotifier;
class NotificationPrefsStore;
class PushPermissionController;

// The notification preferences page: the user's row read once per visit (a missing row or value shows on),
// and each switch written at once. A column has one write at a time; a change made meanwhile is written after
// it with the latest value, and a failed write puts back the value the server last accepted only when no
// newer change of that column waits, so the switch and the row never disagree.
class NotificationPrefsState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadChanged)
    // One map per kind, in order: column, title, subtitle, icon, on, push, blocked.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool pushBlocked READ pushBlocked NOTIFY rowsChanged)
    Q_PROPERTY(QUrl permissionBanner READ permissionBanner NOTIFY blocksChanged)
    Q_PROPERTY(QUrl recordingReminders READ recordingReminders NOTIFY blocksChanged)

public:
    static const QStringList &columns();

    explicit NotificationPrefsState(QObject *parent = nullptr);
    ~NotificationPrefsState() override;

    // Tests: the page over these instead of the app's; permission may be null (undecided). Starts the load.
    void attach(std::shared_ptr<NotificationPrefsStore> store, CurrentUserNotifier *user,
                PushPermissionController *permission);
    void classBegin() override {}
    void componentComplete() override;

    bool loading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    QVariantList rows() const;
    bool pushBlocked() const;
    QUrl permissionBanner() const { return m_banner; }
    QUrl recordingReminders() const { return m_reminders; }
    // What the switch of a column shows.
    bool value(const QString &column) const;

    Q_INVOKABLE void retry();
    // A switch moved. Ignored without a user, or for a push kind while notifications are off.
    Q_INVOKABLE void setValue(const QString &column, bool on);
    // A tap on a push row while notifications are off: asks for the permission or opens the settings.
    Q_INVOKABLE void askPermission();

signals:
    void loadChanged();
    void rowsChanged();
    void blocksChanged();
    void saved(const QString &message);
    void saveFailed(const QString &message);

private:
    struct Column
    {
        bool shown = true;
        bool accepted = true;
        bool writing = false;
        std::optional<bool> waiting;
    };

    friend QCoro::Task<> loadNotificationPrefs(QPointer<NotificationPrefsState> page);
    friend QCoro::Task<> writeNotificationPref(QPointer<NotificationPrefsState> page, QString column, bool value);
    void load();
    void startWrite(const QString &column, bool value);
    void finishWrite(const QString &column, bool value, bool ok);
    QString userId() const;

    std::shared_ptr<NotificationPrefsStore> m_store;
    QPointer<CurrentUserNotifier> m_user;
    QPointer<PushPermissionController> m_permission;
    QHash<QString, Column> m_columns;
    bool m_loading = true;
    bool m_loadFailed = false;
    QUrl m_banner;
    QUrl m_reminders;
};

} // namespace corvella
