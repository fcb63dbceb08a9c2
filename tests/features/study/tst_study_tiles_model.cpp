/*
 * Drives the study tiles model through preview sets and a preview making state, then checks the
 * texts it shows and the analytics it sends. Each test gets a new provider scope whose analytics
 * client is a fake that records its calls. Taps are awaited with a null page, so they report and
 * end without opening or making anything. The order inside init matters, because the tests reach
 * the fake through a raw pointer that is filled in only when the scope builds it.
 */
#include "core/analytics/analytics.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "features/study/study_tiles_model.h"

#include "analytics/fake_analytics_client.h"
#include "await_task.h"

#include <QTest>

using namespace corvella;

namespace {

// Two cards, which is where the "2 cards" in the expected subtitle comes from.
const QVariantMap kStoredDeck{{"kind", "flashcards"}, {"cards", QVariantList{QVariantMap{{"q", "Q"}, {"a", "A"}}, QVariantMap{{"q", "R"}, {"a", "B"}}}}};

} // namespace

// What the tiles say and what a tap reports, without a backend: a tap that would make a set finds no page
// to make it on, and one that would open a set finds no page to open it on.
class TestStudyTilesModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Subtitles are compared as English text, so the locale is fixed before a model is built.
        setCurrentAppLocale(QStringLiteral("en"));
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(analyticsClientProvider, [this](ProviderScope &) -> std::unique_ptr<AnalyticsClient> {
            auto made = std::make_unique<FakeAnalyticsClient>();
            // The scope takes ownership of the fake; this pointer only observes it and is good for
            // as long as m_scope lives.
            m_analytics = made.get();
            return made;
        });
        // Reading the provider runs the factory above. Without it m_analytics could still be null,
        // or point to the fake of the preceding test's scope.
        m_scope->read(analyticsClientProvider);
    }

    void tilesReadTheNotesSets()
    {
        StudyTilesModel model(*m_scope);
        QCOMPARE(model.tiles().at(0).toMap().value("subtitle").toString(), QStringLiteral("Flip cards to remember the lecture"));
        QCOMPARE(model.tiles().at(1).toMap().value("subtitle").toString(), QStringLiteral("Four choices, the answer explained"));
        // The model already exists here, so this also checks that a set arriving later changes the
        // tiles: flashcards turns into an existing set while quiz stays without one.
        model.setPreviewSets({kStoredDeck});
        const QVariantMap cards = model.tiles().at(0).toMap();
        QCOMPARE(cards.value("key").toString(), QStringLiteral("study-flashcards"));
        QCOMPARE(cards.value("hasSet").toBool(), true);
        QCOMPARE(cards.value("subtitle").toString(), QStringLiteral("2 cards · practise"));
        QCOMPARE(model.tiles().at(1).toMap().value("key").toString(), QStringLiteral("study-quiz"));
        QCOMPARE(model.tiles().at(1).toMap().value("hasSet").toBool(), false);
    }

    void whileMakingBothTilesAreInertAndTheOtherKeepsItsSubtitle()
    {
        StudyTilesModel model(*m_scope);
        model.setPreviewMaking(QStringLiteral("flashcards"));
        QVERIFY(model.busy());
        QCOMPARE(model.tiles().at(0).toMap().value("subtitle").toString(), QStringLiteral("Making your set…"));
        QCOMPARE(model.tiles().at(1).toMap().value("subtitle").toString(), QStringLiteral("Four choices, the answer explained"));
        // The tap is on the tile that is not being made. It has to be ignored as well, before it
        // reports anything, hence the empty call list.
        awaitTask(model.tapAndWait(StudyKind::Quiz, nullptr));
        QVERIFY(m_analytics->calls.isEmpty());
    }

    void tapsReportKindExistingAndSurface_data()
    {
        QTest::addColumn<int>("kind");
        // Tells whether the deck is stored before the tap, not what the event should report; the
        // last row has a deck and still expects 0.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QVariantMap>("properties");
        QTest::newRow("flashcards to make")
            << int(StudyKind::Flashcards) << false << QVariantMap{{"kind", "flashcards"}, {"existing", 0}, {"surface", "summary"}};
        QTest::newRow("flashcards to open")
            << int(StudyKind::Flashcards) << true << QVariantMap{{"kind", "flashcards"}, {"existing", 1}, {"surface", "summary"}};
        // The stored deck is flashcards, so for the quiz tile nothing exists yet: existing is
        // counted per kind.
        QTest::newRow("quiz to make, beside a deck")
            << int(StudyKind::Quiz) << true << QVariantMap{{"kind", "quiz"}, {"existing", 0}, {"surface", "summary"}};
    }

    void tapsReportKindExistingAndSurface()
    {
        QFETCH(int, kind);
        QFETCH(bool, existing);
        StudyTilesModel model(*m_scope);
        model.setProperty("surface", QStringLiteral("summary"));
        if (existing)
            model.setPreviewSets({kStoredDeck});
        awaitTask(model.tapAndWait(StudyKind(kind), nullptr));
        // Retried because the report may reach the fake after the awaited tap has ended. The exact
        // count also catches a tap that is reported twice.
        QTRY_COMPARE(m_analytics->calls.size(), 1);
        QCOMPARE(m_analytics->calls.at(0).name, QStringLiteral("study_tile_clicked"));
        QTEST(m_analytics->calls.at(0).parameters, "properties");
        // The making found no page and ended: the tiles take taps again.
        QVERIFY(!model.busy());
    }

private:
    std::unique_ptr<ProviderScope> m_scope;
    FakeAnalyticsClient *m_analytics = nullptr;
};

QTEST_MAIN(TestStudyTilesModel)
#include "tst_study_tiles_model.moc"
