// The trim sheet as the note page opens it, on 65 s of speech kept in a local store of the test's own: the
// handles save a trimmed copy, a re-trim whose cut fails keeps the earlier copy and range, and Restore
// original clears them at once.
#include "../../../domain/audio/test_speech.h"
#include "audio_fixtures.h"
#include "await_task.h"
#include "core/motion/motion_preference.h"
#include "core/state/request_counter.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/store/standalone_audio_surroundings.h"
#include "domain/audio/trim/audio_trim_service.h"
#include "features/audio/trim_sheet/audio_trim_sheet_state.h"
#include "features/audio/trim_sheet/qml/audio_trim_sheet_launcher.h"
#include "domain/audio/waveform/waveform_providers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace corvella;

class TestAudioTrimSheetE2e : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_media;
    QByteArray m_recording;
    FfmpegRunner m_runner;
    // An FFmpeg that fails every run.
    FfmpegRunner m_failingRunner{FfmpegRunner::Programs{QStringLiteral("false"), QStringLiteral("false")}};

    struct World
    {
        QTemporaryDir documents;
        std::unique_ptr<ProviderScope> scope = std::make_unique<ProviderScope>();
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QQuickItem> page;
        LocalAudioStore *store = nullptr;

        ~World()
        {
            page.reset();
            scope.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

    std::unique_ptr<World> makeWorld()
    {
        auto world = std::make_unique<World>();
        World *w = world.get();
        const QString documents = w->documents.path();
        QDir(documents).mkpath(QStringLiteral("tmp"));
        w->scope->overrideWith(localAudioStoreProvider, [documents](ProviderScope &) {
            return std::make_unique<LocalAudioStore>(documents, std::make_unique<StandaloneAudioSurroundings>());
        });
        w->scope->overrideWith(waveformCacheProvider, [this, documents](ProviderScope &) {
            return std::make_unique<WaveformCache>(
                m_runner, [documents] { return documents; }, [documents] { return documents + QStringLiteral("/tmp"); });
        });
        useTrimmer(*w, m_runner);
        w->store = &w->scope->read(localAudioStoreProvider);
        w->engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        w->scope->attachTo(&w->engine);
        w->scope->read(motionPreferenceProvider).setReduced(true);
        QQmlComponent component(&w->engine);
        component.setData("import QtQuick\nItem { width: 420; height: 900 }", QUrl(QStringLiteral("qrc:/e2e/Page.qml")));
        w->page.reset(qobject_cast<QQuickItem *>(component.create()));
        w->page->setParentItem(w->window.contentItem());
        w->window.resize(420, 900);
        w->window.show();
        return world;
    }

    static void useTrimmer(World &world, const FfmpegRunner &runner)
    {
        world.scope->overrideWith(audioTrimServiceProvider,
                                  [&runner](ProviderScope &) { return std::make_unique<AudioTrimService>(runner); });
    }

    // Opens the sheet as the page's action does; the task completes when it closes.
    static QCoro::Task<> open(World &world, const QString &noteId)
    {
        return showAudioTrimSheetForNote(*world.scope, world.page.get(), noteId, false);
    }

    static QObject *named(World &world, const char *name)
    {
        return world.page->findChild<QObject *>(QLatin1String(name));
    }

    static AudioTrimSheetState *sheetOf(World &world)
    {
        // The open sheet's model holds it.
        for (QObject *object : world.page->findChildren<QObject *>()) {
            if (object->inherits("corvella::AudioTrimSheetModel"))
                return qobject_cast<AudioTrimSheetState *>(object->property("sheet").value<QObject *>());
        }
        return nullptr;
    }

    // Runs the task to its end while the event loop turns.
    template<class Check>
    static bool waitFor(Check check)
    {
        return QTest::qWaitFor(check, 60'000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = test::missingSpeechTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        const QString speech = test::makeSpeech(m_media, 65);
        QVERIFY(!speech.isEmpty());
        const QString m4a = m_media.filePath(QStringLiteral("speech.m4a"));
        QVERIFY(audio_fixtures::make(m4a, {QStringLiteral("-i"), *ffmpeg_files::argument(speech), QStringLiteral("-c:a"),
                                           QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k")}));
        m_recording = audio_fixtures::readFile(m4a);
        setLogSink([](const QString &line) { qDebug().noquote() << line; });
    }

    void cleanupTestCase() { setLogSink({}); }

    void trimRetrimAndRestore()
    {
        auto world = makeWorld();
        const QString noteId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Saved without its length, which the sheet then reads from the file.
        awaitTask(world->store->save(m_recording, noteId, 0));
        RequestCounter &revision = world->scope->read(localAudioRevisionProvider);

        // GIVEN the sheet opened on the whole recording
        bool closed = false;
        auto showing = [&]() -> QCoro::Task<> {
            co_await open(*world, noteId);
            closed = true;
        };
        showing();
        QVERIFY(waitFor([&] { return sheetOf(*world) != nullptr && named(*world, "endTime") != nullptr; }));
        QCOMPARE(named(*world, "startTime")->property("text").toString(), "0:00");
        QCOMPARE(named(*world, "endTime")->property("text").toString(), "1:05");

        // WHEN the handles keep 0:05 … 0:20 and Save & close is pressed
        AudioTrimSheetState *sheet = sheetOf(*world);
        sheet->dragHandle(true, 5000);
        sheet->dragHandle(false, 20000);
        QMetaObject::invokeMethod(named(*world, "saveButton"), "clicked");

        // THEN the sheet closes with a 15 s copy stored beside the original and the note's views told
        QVERIFY(waitFor([&] { return closed; }));
        std::optional<LocalAudioEntry> entry = awaitTask(world->store->get(noteId));
        QCOMPARE(entry->trimStartMs, std::optional<qint64>(5000));
        QCOMPARE(entry->trimEndMs, std::optional<qint64>(20000));
        QVERIFY(qAbs(audio_fixtures::durationOf(entry->trimmedFilePath()).value_or(0) - 15.0) < 0.2);
        QCOMPARE(revision.value(), 1);
        const QByteArray earlier = audio_fixtures::readFile(entry->trimmedFilePath());

        // WHEN it opens again on the saved range and a re-trim's cut fails
        useTrimmer(*world, m_failingRunner);
        closed = false;
        showing();
        QVERIFY(waitFor([&] { return sheetOf(*world) != nullptr && named(*world, "savedEarlierBadge") != nullptr; }));
        sheet = sheetOf(*world);
        QCOMPARE(named(*world, "startTime")->property("text").toString(), "0:05");
        QVERIFY(named(*world, "savedEarlierBadge")->property("visible").toBool());
        sheet->dragHandle(true, 8000);
        QMetaObject::invokeMethod(named(*world, "saveButton"), "clicked");

        // THEN the error shows, the sheet stays, and the earlier copy and range are untouched
        QVERIFY(waitFor([&] { return named(*world, "saveError")->property("visible").toBool(); }));
        QVERIFY(!closed);
        QCOMPARE(audio_fixtures::readFile(entry->trimmedFilePath()), earlier);
        entry = awaitTask(world->store->get(noteId));
        QCOMPARE(entry->trimStartMs, std::optional<qint64>(5000));
        QCOMPARE(revision.value(), 1);

        // WHEN Restore original is pressed THEN the range and the copy go at once, and the sheet stays open
        QMetaObject::invokeMethod(named(*world, "resetButton"), "clicked");
        QVERIFY(waitFor([&] { return revision.value() == 2; }));
        entry = awaitTask(world->store->get(noteId));
        QVERIFY(!entry->isTrimmed());
        QVERIFY(!QFile::exists(world->store->folder() + QLatin1Char('/') + noteId + QStringLiteral(".trimmed.m4a")));
        QVERIFY(!closed);
        QCOMPARE(sheet->startMs(), 0);
        QCOMPARE(sheet->endMs(), 65000);
        // The handles differ from the range it opened with: closing asks first.
        QSignalSpy asked(sheet, &AudioTrimSheetState::discardConfirmationRequested);
        sheet->requestClose();
        QCOMPARE(asked.size(), 1);
        sheet->answerDiscard(true);
        QVERIFY(waitFor([&] { return closed; }));
    }
};

QTEST_MAIN(TestAudioTrimSheetE2e)
#include "tst_audio_trim_sheet_e2e.moc"
