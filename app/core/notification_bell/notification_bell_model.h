#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

class ProviderScope;
class UnreadCount;

// The bell with the unread badge on the home header, the sidebar's account row and the settings list: the
// unread count, its badge and spoken label, and the tap that opens the notifications page.
class NotificationBellModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Empty when nothing is unread; "99+" from 100.
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY countChanged)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY countChanged)
public:
    explicit NotificationBellModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    void attachTo(ProviderScope &scope);

    int count() const;
    QString badgeText() const { return badgeTextFor(count()); }
    QString accessibleLabel() const { return accessibleLabelFor(count()); }

    Q_INVOKABLE void open();

    static QString badgeTextFor(int count);
    // The exact count, also past 99.
    static QString accessibleLabelFor(int count);

signals:
    void countChanged();

private:
    QPointer<ProviderScope> m_scope;
    QPointer<UnreadCount> m_unread;
};

} // namespace corvella
