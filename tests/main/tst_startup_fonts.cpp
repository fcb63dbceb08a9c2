#include "main/startup_fonts.h"

#include <QFile>
#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

QFont pixelFont(const QString &family, int pixelSize, int weight, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    return font;
}

} // namespace

class TestStartupFonts : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // What a screen's text is laid out with is found once per font, in the order met; an item that lays out no
    // text of its own (a control, whose text items carry its font) adds nothing.
    void collectsEachTextFontOnce()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            Item {
                Text { text: "a"; font.family: "Sans"; font.pixelSize: 13 }
                Column {
                    Text { text: "b"; font.family: "Sans"; font.pixelSize: 13 }
                    TextInput { text: "c"; font.family: "Sans"; font.pixelSize: 15; font.weight: 700 }
                    TextEdit { font.family: "Sans"; font.pixelSize: 15; font.italic: true }
                }
                Item { property font font: Qt.font({family: "Sans", pixelSize: 30}) }
            })", QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        const QStringList fonts = StartupFonts::fontsUnder(qobject_cast<QQuickItem *>(root.get()));

        QCOMPARE(fonts.size(), 3);
        QFont first, second, third;
        QVERIFY(first.fromString(fonts.at(0)) && second.fromString(fonts.at(1)) && third.fromString(fonts.at(2)));
        QCOMPARE(first.pixelSize(), 13);
        QCOMPARE(second.pixelSize(), 15);
        QCOMPARE(second.weight(), QFont::Bold);
        QVERIFY(!second.italic());
        QVERIFY(third.italic());
    }

    // Each case keeps its own list from one start to the next.
    void keepsAListPerCase()
    {
        const StartupFonts fonts(m_dir.filePath(QStringLiteral("fonts.json")));
        const QStringList signedOut{pixelFont(QStringLiteral("Sans"), 13, 400).toString()};
        const QStringList signedIn{pixelFont(QStringLiteral("Sans"), 15, 600).toString(),
                                   pixelFont(QStringLiteral("Sans"), 12, 400, true).toString()};

        QVERIFY(fonts.load(QStringLiteral("signed-out")).isEmpty());
        QVERIFY(fonts.save(QStringLiteral("signed-out"), signedOut));
        QVERIFY(fonts.save(QStringLiteral("signed-in"), signedIn));

        const StartupFonts again(m_dir.filePath(QStringLiteral("fonts.json")));
        QCOMPARE(again.load(QStringLiteral("signed-out")), signedOut);
        QCOMPARE(again.load(QStringLiteral("signed-in")), signedIn);
    }

    // A damaged or foreign file gives no fonts, and the next list replaces it; a list never grows past the cap.
    void aBadFileOrALongListIsKeptWithinBounds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("\x00\xff{[", 4);
        QTest::newRow("an array") << QByteArray(R"(["Sans,-1,13"])");
        QTest::newRow("not strings") << QByteArray(R"({"signed-out": [1, {"a": 2}, null]})");
    }
    void aBadFileOrALongListIsKeptWithinBounds()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const StartupFonts fonts(path);

        QVERIFY(fonts.load(QStringLiteral("signed-out")).isEmpty());

        QStringList many;
        for (int size = 1; size <= StartupFonts::kMaxFonts + 10; ++size)
            many << pixelFont(QStringLiteral("Sans"), size, 400).toString();
        QVERIFY(fonts.save(QStringLiteral("signed-out"), many));
        QCOMPARE(fonts.load(QStringLiteral("signed-out")), many.mid(0, StartupFonts::kMaxFonts));
    }

    // A file that cannot be written is reported, not thrown.
    void aFolderThatCannotBeWrittenFailsToSave()
    {
        const StartupFonts fonts(m_dir.filePath(QStringLiteral("missing/fonts.json")));
        QVERIFY(!fonts.save(QStringLiteral("signed-out"), {pixelFont(QStringLiteral("Sans"), 13, 400).toString()}));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestStartupFonts)
#include "tst_startup_fonts.moc"
