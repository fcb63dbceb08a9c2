#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuickItem>
#include <QTest>

#include <memory>

// The soft shadow and the round-corner mask draw with shaders compiled with the app. A shader missing from the
// resources leaves every card without its shadow and every centred sheet blank, and the software renderer
// that the tests use never loads it, so no other test would notice.
class TstWidgetShaders : public QObject
{
    Q_OBJECT
private slots:
    void shaderIsBundled_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("soft shadow") << QByteArray("SoftShadow { width: 40; height: 40; cornerRadius: 20 }");
        QTest::newRow("round-corner mask") << QByteArray("RoundedCornerMask { width: 40; height: 40 }");
    }
    void shaderIsBundled()
    {
        QFETCH(QByteArray, qml);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Corvella.Widgets\n" + qml, QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        QObject *effect = root->inherits("QQuickShaderEffect") ? root.get() : nullptr;
        for (QQuickItem *child : root->findChildren<QQuickItem *>()) {
            if (!effect && child->inherits("QQuickShaderEffect"))
                effect = child;
        }
        QVERIFY(effect);
        // Resolved against the file that names it, as the effect does when it loads the shader.
        const QUrl shader = qmlContext(effect)->resolvedUrl(effect->property("fragmentShader").toUrl());
        QFile file(QQmlFile::urlToLocalFileOrQrc(shader));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(shader.toString()));
        QVERIFY(file.size() > 0);
    }
};

QTEST_MAIN(TstWidgetShaders)
#include "tst_widget_shaders.moc"
