#include "bar_world.h"
#include "core/motion/motion_preference.h"
#include "features/notes/player/note_player_dock_height.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace corvella;

// The bar as a page holds it: with a dock builder it puts its chip in front of the ask bar and reports the
// dock's height to the page; without one it floats its own controls. The player is the fake of the world.
class TestPlayerBarView : public QObject
{
    Q_OBJECT

private:
    // Layouts settle only in a window that polishes them.
    struct Page
    {
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QObject> root;
    };

    std::unique_ptr<Page> open(BarWorld &world, const QString &noteId, bool docked)
    {
        auto page = std::make_unique<Page>();
        page->engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        world.scope.attachTo(&page->engine);
        world.scope.read(motionPreferenceProvider).setReduced(true);
        QQmlComponent component(&page->engine);
        component.setData(R"(
            import QtQuick
            import Corvella.NotePlayerBar
            Item {
                id: page
                width: 400
                height: 700
                property var noteRow: ({})
                property bool docked: false
                VoiceMemoPlayerBar {
                    objectName: "bar"
                    width: 400
                    note: page.noteRow
                    dockBuilder: page.docked ? askBar : null
                }
                Component {
                    id: askBar
                    Item {
                        objectName: "askBar"
                        property Component leading: null
                        implicitHeight: 60
                        Loader { sourceComponent: parent.leading }
                    }
                }
            }
        )", QUrl(QStringLiteral("qrc:/tst_player_bar_view/Page.qml")));
        page->root.reset(component.createWithInitialProperties(
            {{QStringLiteral("docked"), docked},
             {QStringLiteral("noteRow"), QVariantMap{{"id", noteId}, {"user_id", "user"}, {"original_text", "Hello"},
                                                     {"created_at", "2026-01-05T10:00:00Z"},
                                                     {"updated_at", "2026-01-05T10:00:00Z"},
                                                     {"audio_duration_seconds", 30}}}}));
        if (!page->root) {
            qWarning() << component.errors();
            return page;
        }
        qobject_cast<QQuickItem *>(page->root.get())->setParentItem(page->window.contentItem());
        page->window.resize(400, 700);
        page->window.show();
        return page;
    }

    static QObject *named(QObject *root, const char *name) { return root->findChild<QObject *>(QLatin1String(name)); }

private slots:
    void theDockLeadsTheAskBarAndReportsItsHeight()
    {
        // GIVEN a transcribed note with a recording on this device, on a page with an ask bar
        BarWorld world;
        const QString noteId = PlayerFixture::newNoteId();
        world.storeRecording(noteId, 30);
        auto page = open(world, noteId, true);
        QVERIFY(page->root);
        QObject *bar = named(page->root.get(), "bar");
        QVERIFY(QTest::qWaitFor([&] { return bar->property("view").toString() == QLatin1String("dock"); }));

        // THEN the chip stands in front of the ask bar, and the page learns the dock's height
        QVERIFY(QTest::qWaitFor([&] { return named(page->root.get(), "dockPlayChip") != nullptr; }));
        NotePlayerDockHeight &dock = world.scope.read(notePlayerDockHeightProvider, noteId);
        QVERIFY(QTest::qWaitFor([&] { return dock.height().has_value(); }));
        const double folded = *dock.height();
        QVERIFY(folded >= 60);

        // WHEN the paused chip is tapped THEN playback starts with the controls folded out, and the taller
        // dock is reported
        QVERIFY(QTest::qWaitFor([&] { return world.player.player && !world.player.player->filePath.isEmpty(); }));
        QMetaObject::invokeMethod(named(page->root.get(), "dockPlayChip"), "tapped");
        QVERIFY(world.player.player->isPlaying());
        QVERIFY(bar->property("model").value<QObject *>()->property("dockExpanded").toBool());
        QVERIFY(QTest::qWaitFor([&] { return *dock.height() > folded + 40; }));
    }

    void withoutADockTheBarFloatsItsOwnControls()
    {
        BarWorld world;
        const QString noteId = PlayerFixture::newNoteId();
        world.storeRecording(noteId, 30);
        auto page = open(world, noteId, false);
        QVERIFY(page->root);
        QVERIFY(QTest::qWaitFor([&] { return named(page->root.get(), "collapsedBar") != nullptr; }));
        QObject *play = named(page->root.get(), "miniPlayButton");
        QVERIFY(play);
        QVERIFY(QTest::qWaitFor([&] { return world.player.player && !world.player.player->filePath.isEmpty(); }));
        QMetaObject::invokeMethod(play, "clicked");
        QVERIFY(world.player.player->isPlaying());
        QCOMPARE(named(page->root.get(), "miniTimes")->property("text").toString(), QStringLiteral("00:00 / 00:30"));
        QVERIFY(!world.scope.read(notePlayerDockHeightProvider, noteId).height());
    }
};

QTEST_MAIN(TestPlayerBarView)
#include "tst_player_bar_view.moc"
