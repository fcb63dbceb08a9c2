#pragma once

#include "core/services/app_config_notifier.h"
#include "domain/settings/first_run/push_permission.h"
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {


// What the views that offer to turn notifications on read of the permission: the "Notifications are off"
// banner, the nudge sheet, the transcription hint and its sheet. Turning them on asks in place while the
// permission is undecided, otherwise it opens the desktop's notification settings.
class PushPermissionModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool canAskInPlace READ canAskInPlace NOTIFY changed)
    // The banner also shows while the permission can still be asked for in place.
    Q_PROPERTY(bool alsoWhenAskable MEMBER m_alsoWhenAskable NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The nudge sheet's button, and the hint sheet's.
    Q_PROPERTY(QString turnOnLabel READ turnOnLabel NOTIFY changed)
    Q_PROPERTY(QString hintSheetLabel READ hintSheetLabel NOTIFY changed)
    // The remote switch that lets the transcription hint show at all.
    Q_PROPERTY(bool hintAllowed READ hintAllowed NOTIFY changed)
public:
    explicit PushPermissionModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    // Tests: either may be null (an undecided permission, the hint switched off).
    void attachTo(PushPermissionController *permission, AppConfigNotifier *config);

    bool enabled() const;
    bool canAskInPlace() const;
    bool shown() const;
    QString title() const;
    QString subtitle() const;
    QString turnOnLabel() const;
    QString hintSheetLabel() const;
    bool hintAllowed() const;

    // Turns notifications on without waiting (a tap on the banner).
    Q_INVOKABLE void enable();
    // The hint sheet's button: turns them on unless they are on already.
    Q_INVOKABLE void enableUnlessOn();

signals:
    void changed();

private:
    QPointer<PushPermissionController> m_permission;
    QPointer<AppConfigNotifier> m_config;
    bool m_alsoWhenAskable = false;
};

} // namespace corvella
