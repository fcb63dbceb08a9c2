#pragma once

#include "core/connectivity_banner/connectivity_banner_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

// The banner's state for its view. The view binds `status` to the network status ("online", "offline" or
// "blocked"); the value present when the view is built starts nothing.
class ConnectivityBannerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(corvella::ConnectivityBannerController *banner READ banner NOTIFY bannerChanged)

public:
    explicit ConnectivityBannerModel(QObject *parent = nullptr);

    QString status() const { return m_status; }
    void setStatus(const QString &status);
    ConnectivityBannerController *banner() const { return m_banner; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void statusChanged();
    void bannerChanged();

private:
    QString m_status = QStringLiteral("online");
    ConnectivityBannerController *m_banner = nullptr;
};

} // namespace corvella
