// The start-up benchmark's floor: what any start that follows the app's start-up order must hold and do before
// its first frame, with none of the app's code. It reads a session through QtKeychain, opens a cache database
// in write-ahead mode and reads a row, loads Qt's network information backend and sends one request to the
// address it is given (the benchmark's refused loopback port), while its window, a Material window with an SVG
// icon, three lines of text and a button, is compiled on the engine's loader thread, as the app overlaps its
// keychain read with the root view's compilation. It prints the same line as the app's first-frame report once
// its first frame is presented, and quits.
// Usage: bench_startup_floor URL
#include "first_frame_line.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <qt6keychain/keychain.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

// The cache database opened as the app opens it, and one row looked up; false when it could not be.
bool readCacheRow(const QString &folder)
{
    sqlite3 *db = nullptr;
    const QByteArray path = (folder + QStringLiteral("/cache.db")).toUtf8();
    const int opened = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const bool read = opened == SQLITE_OK
        && sqlite3_exec(db,
                        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value TEXT);"
                        "SELECT value FROM entries WHERE key = 'config';",
                        nullptr, nullptr, nullptr)
            == SQLITE_OK;
    sqlite3_close(db);
    return read;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup_floor URL\n");
        return 2;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlEngine engine;
    QQmlComponent window(&engine);
    window.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Bench/Floor/FloorWindow.qml")),
                   QQmlComponent::Asynchronous);

    QTemporaryDir cacheFolder;
    if (!cacheFolder.isValid() || !readCacheRow(cacheFolder.path())) {
        std::fprintf(stderr, "bench_startup_floor: the cache database could not be opened\n");
        return 1;
    }
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkAccessManager network;
    QNetworkReply *probe = network.get(QNetworkRequest(QUrl(QString::fromLocal8Bit(argv[1]))));
    QObject::connect(probe, &QNetworkReply::finished, probe, &QObject::deleteLater);

    // Its answer does not matter: the benchmark's keyrings hold no such item, or cannot be reached.
    auto *session = new QKeychain::ReadPasswordJob(QStringLiteral("corvella-bench-floor"), &application);
    session->setKey(QStringLiteral("session"));
    session->setInsecureFallback(false);

    bool sessionRead = false;
    std::unique_ptr<QObject> root;
    const auto showWhenReady = [&] {
        if (root || !sessionRead || window.isLoading())
            return;
        root.reset(window.create());
        auto *quickWindow = qobject_cast<QQuickWindow *>(root.get());
        if (!quickWindow) {
            std::fprintf(stderr, "bench_startup_floor: %s\n", qPrintable(window.errorString()));
            QCoreApplication::exit(1);
            return;
        }
        corvella::bench::printFirstFrameLineAndQuit(quickWindow);
    };
    QObject::connect(session, &QKeychain::Job::finished, &application, [&] {
        sessionRead = true;
        showWhenReady();
    });
    QObject::connect(&window, &QQmlComponent::statusChanged, &application, showWhenReady);
    session->start();
    return application.exec();
}
