#include "features/search/providers/device_search_providers.h"
#include "search_test_notes.h"

#include <QCoreApplication>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// The notes on the device as the test sets them; no word index, so every note is scored.
class FakeSource : public DeviceSearchSource
{
public:
    QList<Note> library;
    int reads = 0;

    QCoro::Task<QList<Note>> notes() override
    {
        ++reads;
        QList<Note> copy = library;
        co_return copy;
    }
    QCoro::Task<std::optional<QStringList>> candidateIds(QStringList) override { co_return std::nullopt; }
};

QStringList idsOf(DeviceMatchesNotifier *matches)
{
    if (!matches || !matches->state().value)
        return {QStringLiteral("<none>")};
    return noteIds(matches->state().value->notes);
}

} // namespace

// The providers behind the device matches: the notes read again after each change of the list, the matches of
// each watched query following them, and a query's matches dropped once no view watches them.
class TestDeviceSearchProviders : public QObject
{
    Q_OBJECT
private slots:
    void matchesFollowTheLibraryAndGoWhenUnwatched();
};

void TestDeviceSearchProviders::matchesFollowTheLibraryAndGoWhenUnwatched()
{
    // GIVEN a library of two notes on the device
    ProviderScope scope;
    auto *source = new FakeSource;
    source->library = {searchNote("n1", "Budget review"), searchNote("n2", "Holiday plan")};
    scope.overrideWith(searchDeviceSourceProvider,
                       [source](ProviderScope &) { return std::unique_ptr<DeviceSearchSource>(source); });
    scope.overrideWith(searchLibraryRevisionProvider,
                       [](ProviderScope &) { return std::make_unique<SearchLibraryRevisionNotifier>(); });

    // WHEN a view watches the matches of a query
    ProviderWatch<DeviceMatchesNotifier> watch = scope.watch(searchDeviceMatchesProvider, QStringLiteral("budget"));
    QTRY_COMPARE(idsOf(watch.get()), QStringList({"n1"}));

    // AND the notes list changes
    source->library.append(searchNote("n3", "Budget plan", {}, {}, {}, 5));
    scope.read(searchLibraryRevisionProvider).bump();

    // THEN the notes are read again and the matches follow
    QTRY_COMPARE(idsOf(watch.get()), QStringList({"n3", "n1"}));
    QCOMPARE(source->reads, 2);

    // WHEN the view stops watching, THEN the query's matches are dropped after the current event
    watch.release();
    QVERIFY(scope.exists(searchDeviceMatchesProvider, QStringLiteral("budget")));
    QTRY_VERIFY(!scope.exists(searchDeviceMatchesProvider, QStringLiteral("budget")));
}

QTEST_GUILESS_MAIN(TestDeviceSearchProviders)
#include "tst_device_search_providers.moc"
