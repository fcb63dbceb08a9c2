// Stands in for the host program in a Qt Quick test: the host's ends of the process's channels, so that the
// views' own ends (the window insets') are the app's, and the host's calls reach them as in the app.
#include "fake_host_channels.h"
#include "features/mac/bridge/mac_shell_bridge.h"
#include "features/mac/qml/mac_permission_guide.h"
#include "providers/provider_scope.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QQmlEngine>
#include <QJSValue>
#include <QQuickItem>

#include <QCoroTask>

using namespace corvella;

class HostDriver : public QObject
{
    Q_OBJECT
public:
    explicit HostDriver(QQmlEngine *engine)
        : m_host(HostChannels::process())
        , m_engine(engine)
    {
    }

    // The app's end of the shell channel as the signed-in app answers it: the host's dictation reports reach
    // the views through the bridge.
    Q_INVOKABLE void runBridge()
    {
        ProviderScope *scope = m_engine ? ProviderScope::ofEngine(m_engine) : nullptr;
        if (!scope)
            qWarning("no provider scope for the bridge");
        if (!m_bridge && scope)
            m_bridge = std::make_unique<MacShellBridge>(*scope, HostChannels::process().appEnd(HostChannels::shell));
    }

    // The host's call of method on channel with one value; the answer is not waited for.
    Q_INVOKABLE void call(const QString &channel, const QString &method, const QVariant &given = QVariant())
    {
        const QVariant argument = plain(given);
        [](QPointer<HostDriver> self, HostChannel *end, QString name, QVariant value) -> QCoro::Task<void> {
            try {
                co_await end->invoke(name, value);
            } catch (const std::exception &failure) {
                qWarning("the app did not take %s: %s", qPrintable(name), failure.what());
            }
            if (self)
                ++self->m_answered;
        }(this, &m_host.hostEnd(channel), method, argument);
    }
    Q_INVOKABLE int answered() const { return m_answered; }
    Q_INVOKABLE QStringList windowQuestions() const { return m_host.methodsOn(HostChannels::window); }
    Q_INVOKABLE void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
    // What the host answers "macSettings" with, key by key; a null value leaves the key out.
    Q_INVOKABLE void setSetting(const QString &key, const QVariant &given)
    {
        const QVariant value = plain(given);
        if (value.isNull())
            m_host.settings.remove(key);
        else
            m_host.settings.insert(key, value);
    }
    // The host answers "macSettings" with nothing (null) while on.
    Q_INVOKABLE void answerSettingsWithNull(bool on)
    {
        const QString key = HostChannels::shell + QStringLiteral(" macSettings");
        if (on)
            m_host.scripted.insert(key, [](const QVariant &) { return QVariant(); });
        else
            m_host.scripted.remove(key);
    }
    // Scripted answer of a shell method (one value for every call); undefined removes it.
    Q_INVOKABLE void answerShell(const QString &method, const QVariant &given)
    {
        const QVariant answer = plain(given);
        const QString key = HostChannels::shell + QLatin1Char(' ') + method;
        if (!answer.isValid())
            m_host.scripted.remove(key);
        else
            m_host.scripted.insert(key, [answer](const QVariant &) { return answer; });
    }
    Q_INVOKABLE QStringList shellCalls() const { return m_host.methodsOn(HostChannels::shell); }
    Q_INVOKABLE int shellCount(const QString &method) const { return int(shellCalls().count(method)); }
    // The arguments of every call of method on the shell channel, oldest first.
    Q_INVOKABLE QVariantList shellArguments(const QString &method) const
    {
        QVariantList found;
        for (const test::HostCall &call : m_host.calls) {
            if (call.channel == HostChannels::shell && call.method == method)
                found << call.argument;
        }
        return found;
    }
    Q_INVOKABLE void clearCalls() { m_host.calls.clear(); }
    // The host's "dictationNeedsAccessibility", as the bridge passes it on: the guide over context.
    Q_INVOKABLE void showAccessibilityGuide(QQuickItem *context)
    {
        QCoro::connect(MacPermissionGuide::showAccessibility(context), this, [this] { ++m_guidesEnded; });
    }
    // The guides open over context (they are its children, not its visual children).
    Q_INVOKABLE QObject *guide(QObject *context) const
    {
        const QList<QObject *> shown = guides(context);
        return shown.isEmpty() ? nullptr : shown.first();
    }
    Q_INVOKABLE int guideCount(QObject *context) const { return int(guides(context).size()); }
    Q_INVOKABLE int guidesEnded() const { return m_guidesEnded; }
    Q_INVOKABLE bool guideOnScreen() const { return MacPermissionGuide::onScreen(); }

private:
    // What a script passes (its objects and lists come wrapped) as the plain maps and lists a host sends.
    static QVariant plain(const QVariant &value)
    {
        if (value.metaType() == QMetaType::fromType<QJSValue>())
            return value.value<QJSValue>().toVariant();
        return value;
    }

    static QList<QObject *> guides(QObject *context)
    {
        // One going (deleteLater) is gone for the user already.
        QList<QObject *> shown;
        if (!context)
            return shown;
        for (QObject *child : context->findChildren<QObject *>(QStringLiteral("macPermissionGuide"), Qt::FindDirectChildrenOnly)) {
            if (child->property("visible").toBool())
                shown << child;
        }
        return shown;
    }

    test::FakeHostChannels m_host;
    QPointer<QQmlEngine> m_engine;
    std::unique_ptr<MacShellBridge> m_bridge;
    int m_answered = 0;
    int m_guidesEnded = 0;
};

static void registerHostDriver()
{
    qmlRegisterSingletonType<HostDriver>("HostTest", 1, 0, "HostDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new HostDriver(engine);
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerHostDriver)

#include "host_driver.moc"
