#include "main/app_entry.h"

#include "core/config/env.h"
#include "core/l10n/qml/bundled_fonts.h"
#include "core/network_images/network_image_cache.h"
#include "app_folders/app_folders.h"
#include "main/app_startup_hooks.h"
#include "main/first_frame_report.h"
#include "main/hand_over_inbox.h"
#include "main/loaded_documents_recorder.h"
#include "main/qml_import_order.h"
#include "main/scene_graph_atlas.h"
#include "main/startup.h"
#include "main/startup_record.h"

#include <QImageReader>
#include <QPromise>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlFileSelector>
#include <QQuickStyle>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace corvella {

namespace {

// Loads the bundled fonts on a worker thread into `promise`.
void loadBundledFontsAside(std::shared_ptr<QPromise<BundledFonts>> promise)
{
    QThreadPool::globalInstance()->start([promise] {
        promise->addResult(loadBundledFonts());
        promise->finish();
    });
}

// The first image the engine decodes (the splash's logo) would load the image format plugins, and for SVG
// its library, on the GUI thread; decoding the logo once on a worker thread loads them beside the start-up
// steps instead. The engine's image loading also lists the supported formats, which loads every format
// plugin, not only the one a file needs; listing them here first does that aside too.
void loadImageFormatsAside()
{
    QThreadPool::globalInstance()->start([] {
        QImageReader::supportedImageFormats();
        QImageReader logo(QStringLiteral(":/qt/qml/Corvella/Splash/images/logo.svg"));
        logo.setScaledSize(QSize(16, 16));
        logo.read();
    });
}

} // namespace

void appMain(QQmlApplicationEngine &engine)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    sizeSceneGraphAtlas();
    // The application engine's file selector looks for "+selector" variants of every URL the engine resolves
    // (each image, each component, each relative URL), and every look searches all of the app's resource
    // trees: more time than anything else before the first frame. The app keeps no variants. The engine makes
    // its selector on its first load, unless asked for it before; asking here lets it be removed for good.
    QQmlFileSelector::get(&engine);
    // Pictures and clips from the network go through one size-capped disk cache in the app's cache folder.
    // The factory outlives the engine, which does not own it.
    static NetworkImageCacheFactory imageCache(networkImageCacheFolder(AppFolders::standard().cacheFolder()));
    engine.setNetworkAccessManagerFactory(&imageCache);
    for (QQmlAbstractUrlInterceptor *interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    // Notes, while start-up asks it to, which documents the GUI thread has to load itself (for the next start to
    // compile them beforehand). On the list before the first load, since the list may not change after it.
    auto *documentsRecorder = new LoadedDocumentsRecorder(QThread::currentThread(), StartupRecord::kMaxEntries);
    engine.addUrlInterceptor(documentsRecorder);
    // Reading the bundled fonts, and the system's font configuration with them, takes about as long as the
    // steps before the root view; they run side by side, and the root view sets the fallbacks before it loads
    // (so that Burmese text is shaped with the bundled font from the first frame). The fonts and the image
    // formats are loaded aside once the start-up's platform set-up has put its values in the environment,
    // which fontconfig and the image libraries read with getenv: glibc's setenv may move the environment
    // while another thread reads it. (Qt's own threads, the engine's loader among them, read it through Qt,
    // in step with qputenv.)
    auto fontsPromise = std::make_shared<QPromise<BundledFonts>>();
    QFuture<BundledFonts> bundledFonts = fontsPromise->future();
    fontsPromise->start();
    auto startLoadingAside = [fontsPromise] {
        loadBundledFontsAside(fontsPromise);
        loadImageFormatsAside();
    };
    orderQmlImportPaths(engine);
    // The window's document is compiled on the engine's loader thread beside the start-up steps, and its
    // pages' document right behind it (the hooks start that one); the window opens once its own is ready. The
    // component keeps the types cached until then.
    auto *rootViewCompile =
        new QQmlComponent(&engine, QUrl(QString::fromLatin1(kRootViewUrl)), QQmlComponent::Asynchronous, &engine);

    // Start-up lives as long as the engine: its first-frame callback runs after this returns.
    auto *hooks = new AppStartupHooks(engine, firstFrameReportRequested(), std::move(bundledFonts),
                                      std::move(startLoadingAside), documentsRecorder, rootViewCompile);
    auto *startup = new Startup(*hooks);
    // By then the engine has gone past the point where it asks its interceptors.
    QObject::connect(&engine, &QObject::destroyed, [hooks, startup, documentsRecorder] {
        delete startup;
        delete hooks;
        delete documentsRecorder;
    });
    QCoro::connect(startup->main([] { Env::load(); }), &engine, [] {});
}

void receiveHandOver(QQmlApplicationEngine &engine, const QString &message)
{
    HandOverInbox::of(engine).deliver(message);
}

} // namespace corvella
