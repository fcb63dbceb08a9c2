#include "core/network_images/network_image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

namespace corvella {

NetworkImageCacheFactory::NetworkImageCacheFactory(QString folder, qint64 maximumBytes)
    : m_folder(std::move(folder))
    , m_maximumBytes(maximumBytes)
{
}

QNetworkAccessManager *NetworkImageCacheFactory::create(QObject *parent)
{
    // Called on the engine's loader threads: each manager gets a cache object of its own, which Qt does not
    // share between threads, over the one folder.
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_folder);
    cache->setMaximumCacheSize(m_maximumBytes);
    manager->setCache(cache);
    return manager;
}

QString networkImageCacheFolder(const QString &appCacheFolder)
{
    return appCacheFolder + QStringLiteral("/images");
}

} // namespace corvella
