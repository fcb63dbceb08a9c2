#include "main/scene_graph_atlas.h"

#include <QTest>

#include <optional>

using namespace corvella;

class TestSceneGraphAtlas : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qunsetenv("QSG_ATLAS_WIDTH");
        qunsetenv("QSG_ATLAS_HEIGHT");
    }

    // The app's atlas size applies where the environment gives none; a size given there stays.
    void sizesOnlyWhatTheEnvironmentLeavesUnset_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("width");
        QTest::addColumn<std::optional<QByteArray>>("height");
        QTest::addColumn<QByteArray>("expectedWidth");
        QTest::addColumn<QByteArray>("expectedHeight");
        const QByteArray side = QByteArray::number(kSceneGraphAtlasSide);
        QTest::newRow("neither set") << std::optional<QByteArray>() << std::optional<QByteArray>() << side << side;
        QTest::newRow("width set") << std::optional<QByteArray>("2048") << std::optional<QByteArray>() << QByteArray("2048")
                                   << side;
        QTest::newRow("both set") << std::optional<QByteArray>("1024") << std::optional<QByteArray>("256")
                                  << QByteArray("1024") << QByteArray("256");
    }
    void sizesOnlyWhatTheEnvironmentLeavesUnset()
    {
        QFETCH(std::optional<QByteArray>, width);
        QFETCH(std::optional<QByteArray>, height);
        QFETCH(QByteArray, expectedWidth);
        QFETCH(QByteArray, expectedHeight);
        if (width)
            qputenv("QSG_ATLAS_WIDTH", *width);
        if (height)
            qputenv("QSG_ATLAS_HEIGHT", *height);

        sizeSceneGraphAtlas();

        QCOMPARE(qgetenv("QSG_ATLAS_WIDTH"), expectedWidth);
        QCOMPARE(qgetenv("QSG_ATLAS_HEIGHT"), expectedHeight);
    }
};

QTEST_GUILESS_MAIN(TestSceneGraphAtlas)
#include "tst_scene_graph_atlas.moc"
