#include "main/next_screen_preparation.h"

#include "router/router.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

RouterConfig splashThenLogin()
{
    const PageBuilder page = [](const RouteState &state, const PageContext &) {
        RoutePage built;
        built.name = state.fullPattern;
        return built;
    };
    RouterConfig config;
    config.initialLocation = QStringLiteral("/splash");
    config.routes.push_back(RouteNode::route(QStringLiteral("/splash"), page));
    config.routes.push_back(RouteNode::route(QStringLiteral("/auth/login"), page));
    return config;
}

} // namespace

class TestNextScreenPreparation : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_engine = std::make_unique<QQmlEngine>();
        m_router = std::make_unique<Router>(splashThenLogin());
        m_router->start();
    }
    void cleanup()
    {
        m_router.reset();
        m_engine.reset();
    }

    // The compiled screens are held while the splash stands and let go once the router has left it, so that the
    // screens' types stay cached only as long as the screens themselves need them.
    void holdsTheScreensUntilTheSplashIsLeft()
    {
        // GIVEN two screens being prepared while the router shows the splash
        NextScreenPreparation preparation(*m_engine,
                                          {screen("Screen.qml", "import QtQml\nQtObject {}\n"),
                                           screen("Sidebar.qml", "import QtQml\nQtObject {}\n")},
                                          *m_router);
        QSignalSpy compiled(&preparation, &NextScreenPreparation::allCompiled);
        const QList<QQmlComponent *> made = preparation.components();
        QCOMPARE(made.size(), 2);
        QList<QPointer<QQmlComponent>> components(made.begin(), made.end());
        for (const QPointer<QQmlComponent> &component : components)
            QTRY_COMPARE_WITH_TIMEOUT(component->status(), QQmlComponent::Ready, 30000);

        // WHEN the router stays on the splash, THEN the compiled screens are kept, and announced once
        QCoreApplication::processEvents();
        QCOMPARE(preparation.components(), made);
        QTRY_COMPARE(compiled.count(), 1);
        QVERIFY(preparation.compiled());

        // WHEN the router moves on
        m_router->go(QStringLiteral("/auth/login"));

        // THEN the components are released, and deleted once the turn that made the screen is over
        QVERIFY(preparation.components().isEmpty());
        for (const QPointer<QQmlComponent> &component : components)
            QVERIFY(component);
        for (const QPointer<QQmlComponent> &component : components)
            QTRY_VERIFY(!component);
    }

    // A screen that does not compile is not waited for (the router reports it when it loads the screen); the
    // others stay prepared.
    void releasesOnlyAScreenThatFailsToCompile()
    {
        const QUrl broken = screen("Broken.qml", "import QtQml\nQtObject {\n");
        const QUrl fine = screen("Fine.qml", "import QtQml\nQtObject {}\n");
        NextScreenPreparation preparation(*m_engine, {broken, fine}, *m_router);
        QSignalSpy compiled(&preparation, &NextScreenPreparation::allCompiled);
        // The compile runs on the engine's loader thread, which a busy machine can hold up for seconds.
        QTRY_COMPARE_WITH_TIMEOUT(preparation.components().size(), 1, 30000);
        QCOMPARE(preparation.components().first()->url(), fine);
        QTRY_COMPARE_WITH_TIMEOUT(compiled.count(), 1, 30000);
        QCOMPARE(preparation.components().first()->status(), QQmlComponent::Ready);
    }

    // Once the splash is left, its next screen is being built anyway: that the compile ended is not announced.
    void announcesNothingOnceTheSplashIsLeft()
    {
        NextScreenPreparation preparation(*m_engine, {screen("Late.qml", "import QtQml\nQtObject {}\n")}, *m_router);
        QSignalSpy compiled(&preparation, &NextScreenPreparation::allCompiled);
        m_router->go(QStringLiteral("/auth/login"));
        QTest::qWait(200);
        QCOMPARE(compiled.count(), 0);
    }

private:
    QUrl screen(const char *name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        return QUrl::fromLocalFile(file.fileName());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<Router> m_router;
};

QTEST_MAIN(TestNextScreenPreparation)
#include "tst_next_screen_preparation.moc"
