// The anchor of the start-up benchmark: an empty Qt Quick window with the Material style, started the way the
// app's host starts. It prints the same line as the app's first-frame report once its first frame is
// presented (with the most memory held up to then), and quits.
#include "first_frame_line.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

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
    corvella::bench::printFirstFrameLineAndQuit(window);
    return application.exec();
}
