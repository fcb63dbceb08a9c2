#include "main/next_screen_preparation.h"
#include "main/qml_import_order.h"

#include <QFile>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QUrl>

// The app library as the host program loads it: its QML modules come from the library's own resources and
// register their types themselves, with no plugin of theirs among Qt's static plugins.
class TestAppLibraryModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the app orders them (which also makes this program load the app library).
        corvella::orderQmlImportPaths(m_engine);
    }

    // Every module the app library links is found in its resources and imports.
    void moduleImports_data()
    {
        QTest::addColumn<QString>("uri");
        const QStringList uris = QStringLiteral(CORVELLA_APP_QML_MODULES).split(u',', Qt::SkipEmptyParts);
        QVERIFY(!uris.isEmpty());
        for (const QString &uri : uris)
            QTest::newRow(qPrintable(uri)) << uri;
    }
    void moduleImports()
    {
        QFETCH(QString, uri);
        const QString qmldir = QStringLiteral(":/qt/qml/%1/qmldir").arg(QString(uri).replace(u'.', u'/'));
        QVERIFY2(QFile::exists(qmldir), qPrintable(qmldir));
        QQmlComponent component(&m_engine);
        component.setData(QStringLiteral("import QtQml\nimport %1\nQtObject {}").arg(uri).toUtf8(), QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    // Each static plugin is read again at every plugin look-up of Qt's, so the app library registers none.
    void noStaticPlugins()
    {
        QStringList names;
        for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins())
            names << plugin.metaData().value(QStringLiteral("className")).toString();
        QVERIFY2(names.isEmpty(), qPrintable(names.join(u' ')));
    }

    // The screens that the splash has compiled while it stands are in the library; one that has moved would be
    // compiled in vain, and the hand-over would load it again.
    void screensAfterTheSplashAreInTheLibrary_data()
    {
        QTest::addColumn<bool>("hasSession");
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in") << true;
    }
    void screensAfterTheSplashAreInTheLibrary()
    {
        QFETCH(bool, hasSession);
        const QList<QUrl> screens = corvella::screensAfterSplash(hasSession);
        QVERIFY(!screens.isEmpty());
        for (const QUrl &url : screens) {
            QCOMPARE(url.scheme(), QStringLiteral("qrc"));
            QVERIFY2(QFile::exists(QLatin1Char(':') + url.path()), qPrintable(url.toString()));
        }
    }

private:
    QQmlEngine m_engine;
};

QTEST_MAIN(TestAppLibraryModules)
#include "tst_app_library_modules.moc"
