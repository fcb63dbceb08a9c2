// The anchor of the start-up benchmark: an empty Qt Quick window with the Material style, started the way the
// app's host starts. It prints the same line as the app's first-frame report once its first frame is
// presented (with the most memory held up to then), and quits.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Bench/EmptyWindow/EmptyWindow.qml")));
    const auto roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    if (!window)
        return 1;
    // Direct, as the app's report: the line goes out from the thread that presented the frame.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
#ifdef __APPLE__
            const long long peakKiB = usage.ru_maxrss / 1024; // bytes there
#else
            const long long peakKiB = usage.ru_maxrss;
#endif
            std::printf("corvella-first-frame splash_wait_ms=0 peak_rss_kib=%lld\n", peakKiB);
            std::fflush(stdout);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                      Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return application.exec();
}
