/*
 * Drives the vocabulary card's model against a test backend, from typed text to the stored row and
 * back to the lists the card shows. Each test builds a rig, seeds rows if it needs them, and then
 * opens the card, which waits for the first load to end. Submitting a term either fails at once on
 * the card's own checks or makes it busy until the store answers. The backend process is shared by
 * the tests, so its rows and faults are cleared before each one.
 */
#include "await_task.h"
#include "dictation_history_scope.h"
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "domain/vocabulary/state/vocabulary_list_notifier.h"
#include "features/dictation/qml/dictation_vocabulary_card_model.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// The card over the stand-in's vocabulary for one signed-in user.
struct CardRig : test::DictationHistoryWorld
{
    // A member of the derived struct, so it is destroyed before the base's scope, whose objects it
    // is given pointers to in open().
    DictationVocabularyCardModel card;

    using DictationHistoryWorld::DictationHistoryWorld;
    // Terms as the backend keeps them: {"term", "source", "variants"}.
    void seed(const QJsonArray &rows) { awaitTask(client->from(QStringLiteral("vocabulary")).insert(rows).execute()); }
    // Call it after seed(), so that the first load already finds the rows.
    void open()
    {
        card.setSources(&scope.read(vocabularyListProvider), &scope.read(vocabularyRepositoryProvider));
        QTRY_VERIFY(card.phase() != u"loading");
    }
};

// Numbers start at 1: the prefix "Client" with a count of 100 gives "Client 1" to "Client 100".
QJsonArray termsNamed(const QString &prefix, int count, const QString &source)
{
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QJsonObject{{"term", QStringLiteral("%1 %2").arg(prefix).arg(i)}, {"source", source}});
    return rows;
}

} // namespace

// The dictation page's vocabulary card over the stand-in: its checks before the store, the store's refusals,
// and the chips.
class TestDictationVocabularyCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Qt Test runs this before each test function and each data row. Clearing faults matters
    // because theDeviceCopyKeepsAddOn leaves its fault in place.
    void init()
    {
        QVERIFY(m_backend.reset());
        QVERIFY(m_backend.clearFaults());
    }

    void addingATerm()
    {
        CardRig rig(m_backend);
        rig.open();
        QCOMPARE(rig.card.phase(), QStringLiteral("empty"));
        QSignalSpy added(&rig.card, &DictationVocabularyCardModel::addedTerm);
        rig.card.submit(QStringLiteral("  Shwedagon "));
        // Busy is set within submit() itself, before the event loop runs; the signal comes later,
        // once the add has gone through.
        QVERIFY(rig.card.busy());
        QTRY_COMPARE(added.size(), 1);
        QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("“Shwedagon” added to Vocabulary"));
        // Polled separately from the signal, so the test does not depend on the list having grown
        // by the time the signal is sent.
        QTRY_COMPARE(rig.card.total(), 1);
        QCOMPARE(rig.card.countText(), QStringLiteral("1 / 100"));
        QCOMPARE(rig.card.added().value(0).toMap().value("term").toString(), QStringLiteral("Shwedagon"));
        QVERIFY(!rig.card.busy());
    }

    void refusals_data()
    {
        QTest::addColumn<QJsonArray>("seeded");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("stored");
        // "client 1" also duplicates "Client 1" apart from case, so this row fixes that the limit
        // of 100 is checked before duplicates.
        QTest::newRow("full") << termsNamed(QStringLiteral("Client"), 100, QStringLiteral("manual")) << "client 1"
                              << "Vocabulary is full. Remove a word before adding another." << false;
        // Spaces at the ends are dropped and case is ignored in the comparison, but the message
        // quotes the term with the case that was typed.
        QTest::newRow("a case-only duplicate") << termsNamed(QStringLiteral("Mandalay"), 1, QStringLiteral("fix")) << "  MANDALAY 1 "
                                               << "“MANDALAY 1” is already in your Vocabulary." << false;
        // The card lets 121 characters through and the store turns them down, hence true in the
        // last column: the error arrives only after the call.
        QTest::newRow("too long for the store") << QJsonArray{} << QString(121, QLatin1Char('a'))
                                                << "Couldn't save “" + QString(121, QLatin1Char('a')) + "”. Try again." << true;
    }
    void refusals()
    {
        QFETCH(QJsonArray, seeded);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(bool, stored);
        CardRig rig(m_backend);
        rig.seed(seeded);
        rig.open();
        // WHEN the term is added
        rig.card.submit(typed);
        // THEN the card's own checks answer at once, the store's after its call
        if (!stored)
            QCOMPARE(rig.card.error(), error);
        QTRY_COMPARE(rig.card.error(), error);
        QVERIFY(!rig.card.busy());
        // Gives a late list update time to arrive, so that a term wrongly added would show in the
        // total.
        QTest::qWait(200);
        QCOMPARE(rig.card.total(), int(seeded.size()));
    }

    void thirtyLearnedShowTwelve()
    {
        CardRig rig(m_backend);
        rig.seed(termsNamed(QStringLiteral("Learned"), 30, QStringLiteral("fix")));
        rig.open();
        // The chips stop at twelve, while the count and the "See all" text still speak of all
        // thirty. Source "fix" puts a term under learned, "manual" under added.
        QCOMPARE(rig.card.learned().size(), 12);
        QVERIFY(rig.card.added().isEmpty());
        QCOMPARE(rig.card.countText(), QStringLiteral("30 / 100"));
        QCOMPARE(rig.card.seeAllText(), QStringLiteral("See all 30 →"));
    }

    void tooltipsNameUpToThreeVariants()
    {
        CardRig rig(m_backend);
        // The first term has four variants and the tooltip stops after three, so "Aunthu" is left
        // out; the second has none and its tooltip is the term itself.
        rig.seed(QJsonArray{QJsonObject{{"term", "Aungthu"}, {"source", "fix"}, {"variants", QJsonArray{"Aung Thu", "Aungtu", "Ong Thu", "Aunthu"}}},
                            QJsonObject{{"term", "Bagan"}, {"source", "manual"}}});
        rig.open();
        QCOMPARE(rig.card.learned().value(0).toMap().value("tooltip").toString(), QStringLiteral("also heard as Aung Thu, Aungtu, Ong Thu"));
        QCOMPARE(rig.card.added().value(0).toMap().value("tooltip").toString(), QStringLiteral("Bagan"));
    }

    void theDeviceCopyKeepsAddOn()
    {
        CardRig rig(m_backend);
        rig.seed(termsNamed(QStringLiteral("Kept"), 2, QStringLiteral("manual")));
        // This load has to succeed first, because the later one falls back on the copy kept on the
        // device.
        rig.open();
        QVERIFY(!rig.card.deviceCopy());
        // WHEN the backend is out of reach and the list loads again
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "vocabulary"}, {"drop", "before"}, {"count", -1}}));
        rig.scope.read(vocabularyListProvider).reload();
        // THEN the copy on this device shows, and an add is still tried
        QTRY_VERIFY(rig.card.deviceCopy());
        QCOMPARE(rig.card.total(), 2);
        rig.card.submit(QStringLiteral("Inle"));
        // Only the attempt is checked; the test ends without waiting for the outcome.
        QVERIFY(rig.card.busy());
    }

private:
    test::BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestDictationVocabularyCard)
#include "tst_dictation_vocabulary_card.moc"
