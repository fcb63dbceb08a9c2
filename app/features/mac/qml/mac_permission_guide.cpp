#include "features/mac/qml/mac_permission_guide.h"

#include "logging/log.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <QCoroSignal>

#include <memory>

namespace corvella {

namespace {

bool s_guideOnScreen = false;

// Tells the waiting opener that its guide has ended, closed or gone with its window.
class GuideEnd : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void ended();
};

const QString kOpenerTag = QStringLiteral("MacPermissionGuide");

// Clears the process's flag however the showing ends.
struct GuideFlag
{
    GuideFlag() { s_guideOnScreen = true; }
    ~GuideFlag() { s_guideOnScreen = false; }
    GuideFlag(const GuideFlag &) = delete;
    GuideFlag &operator=(const GuideFlag &) = delete;
};

QObject *makeGuide(QQuickItem &context, const QString &name)
{
    QQmlEngine *engine = qmlEngine(&context);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Mac/MacPermissionGuide.qml")));
    // Parented before it completes, as createObject does, so that the dialog finds the window it opens in.
    QObject *guide = component.beginCreate(qmlContext(&context));
    if (!guide) {
        logLine(kOpenerTag, component.errorString());
        return nullptr;
    }
    guide->setParent(&context);
    guide->setProperty("appName", name);
    component.completeCreate();
    QQmlEngine::setObjectOwnership(guide, QQmlEngine::CppOwnership);
    return guide;
}

} // namespace

bool MacPermissionGuide::onScreen()
{
    return s_guideOnScreen;
}

QString MacPermissionGuide::appName()
{
    const QString shown = QGuiApplication::applicationDisplayName().trimmed();
    return shown.isEmpty() ? QStringLiteral("Corvella") : shown;
}

QCoro::Task<> MacPermissionGuide::showAccessibility(QPointer<QQuickItem> context)
{
    if (s_guideOnScreen || !context)
        co_return;
    GuideFlag flag;
    const QString name = appName();
    if (!context)
        co_return;
    QPointer<QObject> guide(makeGuide(*context, name));
    if (!guide)
        co_return;
    // The guide closes itself (done, "Not now", Escape, a click outside) or goes with its window.
    GuideEnd end;
    QObject::connect(guide, SIGNAL(closed()), &end, SIGNAL(ended()));
    QObject::connect(guide, &QObject::destroyed, &end, &GuideEnd::ended);
    QMetaObject::invokeMethod(guide, "open");
    co_await qCoro(&end, &GuideEnd::ended);
    // The next request makes a fresh guide.
    if (guide)
        guide->deleteLater();
}

} // namespace corvella

#include "mac_permission_guide.moc"
