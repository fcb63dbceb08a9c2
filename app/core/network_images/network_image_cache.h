#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace corvella {

// The network access of the views' images and clips: every manager the engine makes (one per loader thread)
// keeps what it fetched in one size-capped disk cache folder, so that a banner or a result image shows again
// without the network and is not fetched twice.
class NetworkImageCacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 defaultMaximumBytes = 100LL * 1024 * 1024;

    explicit NetworkImageCacheFactory(QString folder, qint64 maximumBytes = defaultMaximumBytes);

    QNetworkAccessManager *create(QObject *parent) override;

    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
    qint64 m_maximumBytes;
};

// The folder of the images' cache below the app's cache folder.
QString networkImageCacheFolder(const QString &appCacheFolder);

} // namespace corvella
