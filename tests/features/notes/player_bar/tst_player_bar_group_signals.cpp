#include "bar_world.h"
#include "features/notes/player_bar/qml/player_bar_model.h"
#include "features/notes/player_bar/qml/transcribe_row_model.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

using namespace corvella;
using Ms = std::chrono::milliseconds;

namespace {

// One spy per group signal of an object, found by name, so that a row of a table can say which ones fire.
class GroupSpies
{
public:
    GroupSpies(QObject *object, const QStringList &signalNames)
    {
        const QMetaObject *meta = object->metaObject();
        for (const QString &name : signalNames) {
            const int index = meta->indexOfSignal(QMetaObject::normalizedSignature((name + QStringLiteral("()")).toLatin1()));
            Q_ASSERT(index >= 0);
            m_spies[name] = std::make_unique<QSignalSpy>(object, meta->method(index));
        }
    }

    // The signals that fired since the spies began.
    QStringList fired() const
    {
        QStringList names;
        for (const auto &[name, spy] : m_spies)
            if (!spy->isEmpty())
                names << name;
        return names;
    }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

bool firedAll(const GroupSpies &spies, const QStringList &names)
{
    const QStringList fired = spies.fired();
    return std::all_of(names.begin(), names.end(), [&](const QString &name) { return fired.contains(name); });
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

const QStringList kBarGroups{QStringLiteral("noteChanged"),      QStringLiteral("viewChanged"),
                             QStringLiteral("playbackChanged"),  QStringLiteral("positionChanged"),
                             QStringLiteral("fetchChanged"),     QStringLiteral("audioFileChanged"),
                             QStringLiteral("dockExpandedChanged")};

const QStringList kRowGroups{QStringLiteral("rowStateChanged"), QStringLiteral("modeChanged"),
                             QStringLiteral("saveStripChanged"), QStringLiteral("audioLineChanged"),
                             QStringLiteral("stepChanged"),     QStringLiteral("progressChanged"),
                             QStringLiteral("notifyHintChanged")};

QVariantMap noteRow(const QString &noteId, double seconds)
{
    return {{"id", noteId},
            {"user_id", "user"},
            {"original_text", "Hello"},
            {"created_at", "2026-01-05T10:00:00Z"},
            {"updated_at", "2026-01-05T10:00:00Z"},
            {"audio_duration_seconds", seconds}};
}

} // namespace

// The bar's models tell each group of their properties apart: a change of one group leaves the bindings of
// the others alone.
class TestPlayerBarGroupSignals : public QObject
{
    Q_OBJECT

private slots:
    void aBarChangeFiresOnlyItsGroup_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("fires");
        QTest::newRow("play") << "play" << QStringList{"playbackChanged"};
        QTest::newRow("speed") << "speed" << QStringList{"playbackChanged"};
        QTest::newRow("position") << "position" << QStringList{"positionChanged"};
        QTest::newRow("dock") << "dock" << QStringList{"dockExpandedChanged"};
        QTest::newRow("stored length") << "stored length" << QStringList{"noteChanged"};
        QTest::newRow("same row again") << "same row again" << QStringList{};
    }

    void aBarChangeFiresOnlyItsGroup()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, fires);

        // GIVEN a bar whose recording is on this device and loaded into the player
        BarWorld world;
        QQmlEngine engine;
        world.scope.attachTo(&engine);
        const QString noteId = PlayerFixture::newNoteId();
        world.storeRecording(noteId, 30);
        PlayerBarModel model;
        QQmlEngine::setContextForObject(&model, engine.rootContext());
        model.setNoteRow(noteRow(noteId, 30));
        model.componentComplete();
        QTRY_COMPARE(model.view(), QStringLiteral("collapsed"));
        QTRY_COMPARE(model.durationMs(), 30'000.0);
        QTRY_VERIFY(world.player.player && !world.player.player->filePath.isEmpty());
        QCoreApplication::processEvents();
        GroupSpies spies(&model, kBarGroups);

        // WHEN one thing of the bar changes
        if (action == QLatin1String("play"))
            model.togglePlay();
        else if (action == QLatin1String("speed"))
            model.setSpeed(1.5);
        else if (action == QLatin1String("position"))
            world.player.player->reportPosition(Ms(12'000));
        else if (action == QLatin1String("dock"))
            model.setDockExpanded(true);
        else if (action == QLatin1String("stored length"))
            model.setNoteRow(noteRow(noteId, 45));
        else
            model.setNoteRow(noteRow(noteId, 30));

        // THEN its group's signal fired, and no other one, also a moment later
        QTRY_VERIFY(firedAll(spies, fires));
        QTest::qWait(50);
        QCOMPARE(sorted(spies.fired()), sorted(fires));
    }

    void aRowChangeFiresOnlyItsGroups_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("cloudPath");
        QTest::addColumn<QStringList>("fires");
        // The mode names the button, the selector's hint, the rail's steps and the status line.
        QTest::newRow("summary mode") << "summary" << QString()
                                      << QStringList{"rowStateChanged", "modeChanged", "stepChanged", "progressChanged"};
        QTest::newRow("copy in the cloud") << QString() << "user/recording.m4a" << QStringList{"audioLineChanged"};
        QTest::newRow("nothing new") << QString() << QString() << QStringList{};
    }

    void aRowChangeFiresOnlyItsGroups()
    {
        QFETCH(QString, mode);
        QFETCH(QString, cloudPath);
        QFETCH(QStringList, fires);

        // GIVEN the row of a note kept only on this device, in the simple mode
        BarWorld world;
        const QString noteId = PlayerFixture::newNoteId();
        world.storeRecording(noteId, 30);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "text", std::nullopt));
        PlayerBarTranscription transcription(world.scope, noteId);
        QVERIFY(BarWorld::settles(session, PlayerBarView::collapsed));
        TranscribeRowModel row;
        connect(&session, &PlayerBarSession::changed, &row, &TranscribeRowModel::refresh);
        connect(&transcription, &PlayerBarTranscription::changed, &row, &TranscribeRowModel::refresh);
        row.attach(&session, &transcription);
        QCOMPARE(row.audioLine(), QStringLiteral("onlyHere"));
        GroupSpies spies(&row, kRowGroups);

        // WHEN the note is read again with a change
        NoteFields fields = BarWorld::note(noteId, "text", std::nullopt).fields();
        if (!mode.isEmpty())
            fields.transcriptionMode = mode;
        if (!cloudPath.isEmpty())
            fields.audioStoragePath = cloudPath;
        session.setNote(Note(fields));

        // THEN the groups that show it fired, and no other one, also a moment later
        QTRY_VERIFY(firedAll(spies, fires));
        QTest::qWait(50);
        QCOMPARE(sorted(spies.fired()), sorted(fires));
    }
};

QTEST_MAIN(TestPlayerBarGroupSignals)
#include "tst_player_bar_group_signals.moc"
