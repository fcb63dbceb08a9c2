#include "domain/audio/store/local_audio_providers.h"

#include "await_task.h"
#include "core/sign_out/sign_out_hooks.h"
#include "store_fixture.h"

#include <QTest>

using namespace corvella;

namespace {

const QString kA = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");

} // namespace

class TestLocalAudioProviders : public QObject
{
    Q_OBJECT

private slots:
    void entryIsReadAgainAtEveryRevision()
    {
        // GIVEN the app's store in a folder of the test's own, and a view watching a note's entry
        StoreFixture fixture;
        ProviderScope scope;
        scope.overrideWith(localAudioStoreProvider, [&fixture](ProviderScope &) { return fixture.makeStore(); });
        ProviderWatch<LocalAudioEntryRead> watch = scope.watch(localAudioEntryProvider, kA);
        LocalAudioEntryRead &entry = *watch.get();
        QTRY_VERIFY(entry.state().hasValue());
        QCOMPARE(*entry.state().value, std::nullopt);
        // WHEN a recording is saved and the revision raised
        awaitTask(scope.read(localAudioStoreProvider).save("audio", kA, 3));
        QVERIFY(!*entry.state().value);
        scope.read(localAudioRevisionProvider).bump();
        // THEN the entry is read again
        QTRY_VERIFY(!entry.state().isLoading() && entry.state().value && *entry.state().value);
        QCOMPARE((*entry.state().value)->durationSeconds, 3.0);
        // AND once no view watches it, it goes
        watch.release();
        QTRY_VERIFY(!scope.exists(localAudioEntryProvider, kA));
    }

    void signOutReachesTheStore()
    {
        StoreFixture fixture;
        ProviderScope scope;
        scope.overrideWith(localAudioStoreProvider, [&fixture](ProviderScope &) { return fixture.makeStore(); });
        installLocalAudioStoreAccess(scope);
        awaitTask(scope.read(localAudioStoreProvider).save("audio", kA, 3));
        LocalAudioStoreAccess &access = scope.read(localAudioStoreAccessProvider);
        QCOMPARE(awaitTask(access.totalBytes()), 5);
        awaitTask(access.clearAll());
        QCOMPARE(awaitTask(access.totalBytes()), 0);
        QCOMPARE(fixture.readFile(fixture.pathOf("index.json")), QByteArray(R"({"version":1,"entries":[]})"));
    }
};

QTEST_GUILESS_MAIN(TestLocalAudioProviders)
#include "tst_local_audio_providers.moc"
