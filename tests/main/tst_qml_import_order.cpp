#include "main/qml_import_order.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

class TestQmlImportOrder : public QObject
{
    Q_OBJECT

private slots:
    // The app's modules come first, a path given in the environment still comes before Qt's own modules, and
    // Qt's default places where the app keeps nothing come after them; no path is lost or doubled.
    void appModulesFirstAndEmptyDefaultsLast()
    {
        QTemporaryDir extra;
        QVERIFY(extra.isValid());
        qputenv("QML_IMPORT_PATH", extra.path().toUtf8());
        QQmlEngine engine;
        qunsetenv("QML_IMPORT_PATH");
        QStringList before = engine.importPathList();

        orderQmlImportPaths(engine);
        const QStringList after = engine.importPathList();

        QCOMPARE(after.value(0), QStringLiteral("qrc:/qt/qml"));
        const auto at = [&after](const QString &path) { return after.indexOf(path); };
        const QString qtModules = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
        QVERIFY(at(qtModules) > 0);
        QVERIFY2(at(extra.path()) > 0 && at(extra.path()) < at(qtModules), qPrintable(after.join(u' ')));
        QVERIFY2(at(QStringLiteral("qrc:/qt-project.org/imports")) > at(qtModules), qPrintable(after.join(u' ')));
        QVERIFY2(at(QCoreApplication::applicationDirPath()) > at(qtModules), qPrintable(after.join(u' ')));
        before.append(QStringLiteral("qrc:/qt/qml"));
        before.removeDuplicates();
        QStringList sortedBefore = before;
        QStringList sortedAfter = after;
        sortedBefore.sort();
        sortedAfter.sort();
        QCOMPARE(sortedAfter, sortedBefore);

        // Ordering again changes nothing.
        orderQmlImportPaths(engine);
        QCOMPARE(engine.importPathList(), after);
    }

    // Qt's own modules are still found from their folder.
    void qtModulesStillLoad()
    {
        QQmlEngine engine;
        orderQmlImportPaths(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nItem { Label { text: \"x\" } }", QUrl());
        QScopedPointer<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
    }
};

QTEST_MAIN(TestQmlImportOrder)
#include "tst_qml_import_order.moc"
