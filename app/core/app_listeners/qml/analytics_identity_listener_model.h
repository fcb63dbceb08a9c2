#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

class AnalyticsIdentity;
class AnalyticsProfileSource;
class ProviderScope;

// Mounts AnalyticsIdentity over the app's providers for as long as the root view lives.
class AnalyticsIdentityListenerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    explicit AnalyticsIdentityListenerModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

private:
    void followProfileSource(AnalyticsProfileSource *profile);

    QPointer<ProviderScope> m_scope;
    QPointer<AnalyticsIdentity> m_identity;
};

} // namespace corvella
