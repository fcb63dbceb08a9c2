#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

class PushPermissionController;

// The "Notifications are off" banner: shown while this desktop does not show the app's notifications; a tap
// opens the desktop's notification settings.
class PushPermissionBannerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
public:
    explicit PushPermissionBannerModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    void attachTo(PushPermissionController &permission);

    bool shown() const;
    QString title() const;
    QString subtitle() const;

    Q_INVOKABLE void enable();

signals:
    void changed();

private:
    QPointer<PushPermissionController> m_permission;
};

} // namespace corvella
