/*
 * Tests VocabularyScreenModel at two levels. The refusal, failure text and canSave checks call the
 * model directly with built lists and exceptions, and need neither a scope nor a backend. The last
 * test attaches a model to a ProviderScope whose client talks to a BackendFixture and whose cache
 * lives in a temporary folder. It is one long story in which each step builds on the terms left by
 * the step before: 8 at first, then 9, then 100. Its model works asynchronously, so loaded and
 * saved results are awaited with the QTRY macros.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "domain/vocabulary/models/vocabulary_add_error.h"
#include "features/vocabulary/qml/vocabulary_screen_model.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Makes terms with no two alike: the first has the given name and the others are numbered. A count
// of 5 gives Maya and Client 1 to Client 4, with ids "0" to "4".
QList<VocabularyTerm> screenTerms(int count, const QString &first = QStringLiteral("Maya"))
{
    QList<VocabularyTerm> terms;
    for (int i = 0; i < count; ++i) {
        VocabularyTerm term;
        term.id = QString::number(i);
        term.term = i == 0 ? first : QStringLiteral("Client %1").arg(i);
        terms.append(term);
    }
    return terms;
}

} // namespace

// The vocabulary screen's decisions (what the add row refuses before sending, which words a failure gets, when
// a correction may be saved) and the screen over the stand-in backend: the search from 9 terms, the full list,
// and a spelling corrected in letter case only.
class TestVocabularyScreenModel : public QObject
{
    Q_OBJECT

private slots:
    // The expected messages below are English, so the language is fixed before any test runs.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void addIsRefusedBeforeSending_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // The message quotes the spelling just typed, "maya", and not the saved "Maya".
        QTest::newRow("the same word in other letter case") << 5 << "maya" << "“maya” is already in your Vocabulary.";
        // The edge of the limit: 99 terms still leave room for one, and at 100 the same word is
        // refused.
        QTest::newRow("a new word at 99") << 99 << "Zeta" << "";
        QTest::newRow("100 terms") << 100 << "Zeta" << "Vocabulary is full. Remove a word before adding another.";
    }
    void addIsRefusedBeforeSending()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // No refusal is folded into an empty string, so an empty refusal cell means the add may be
        // sent.
        QCOMPARE(VocabularyScreenModel::addRefusal(screenTerms(count), text).value_or(QString()), refusal);
    }

    void addFailureWords_data()
    {
        // The column is an int so that it can also hold -1, which is no VocabularyAddError and
        // selects a different exception type in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("duplicate") << int(VocabularyAddError::duplicate) << "“Acme” is already in your Vocabulary.";
        QTest::newRow("cap reached") << int(VocabularyAddError::capReached)
                                     << "Vocabulary is full. Remove a word before adding another.";
        // Length has no message of its own; it shares the general one with every failure that is
        // neither a duplicate nor a full list.
        QTest::newRow("too long") << int(VocabularyAddError::tooLong) << "Couldn't save “Acme”. Try again.";
        QTest::newRow("failed") << int(VocabularyAddError::failed) << "Couldn't save “Acme”. Try again.";
        QTest::newRow("another refusal") << -1 << "Couldn't save “Acme”. Try again.";
    }
    void addFailureWords()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The model gets an exception_ptr, as a catch block would capture it, and has to find the
        // words from the type and content of the exception inside.
        const std::exception_ptr failure =
            kind < 0 ? std::make_exception_ptr(PostgrestError(QStringLiteral("bad"), 400, QStringLiteral("22023")))
                     : std::make_exception_ptr(VocabularyAddException(VocabularyAddError(kind)));
        QCOMPARE(VocabularyScreenModel::addFailureText(failure, QStringLiteral("Acme")), text);
    }

    void renameFailureWords()
    {
        // 23505 is PostgreSQL's code for a unique violation. A rename meets a duplicate as this
        // raw backend error, and not as a VocabularyAddException.
        const auto clash = std::make_exception_ptr(PostgrestError(QStringLiteral("duplicate"), 409, QStringLiteral("23505")));
        const auto other = std::make_exception_ptr(PostgrestError(QStringLiteral("bad"), 400, QStringLiteral("22023")));
        QCOMPARE(VocabularyScreenModel::renameFailureText(clash, QStringLiteral("Acme")),
                 QStringLiteral("“Acme” is already in your Vocabulary."));
        QCOMPARE(VocabularyScreenModel::renameFailureText(other, QStringLiteral("Acme")),
                 QStringLiteral("Couldn't save “Acme”. Try again."));
    }

    void canSaveOnlyAChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        // The saved spelling is "acme" in each row. A change of letter case counts as a change
        // here, although the add row treats the same two words as duplicates.
        QTest::newRow("letter case only") << "Acme" << true;
        QTest::newRow("unchanged") << "acme" << false;
        // The text is trimmed before it is compared, so padding alone does not make a change.
        QTest::newRow("unchanged but padded") << "  acme " << false;
        QTest::newRow("blank") << "   " << false;
    }
    void canSaveOnlyAChange()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        VocabularyScreenModel model;
        QCOMPARE(model.canSave(QStringLiteral("acme"), text), allowed);
    }

    void theScreenOverTheStandIn()
    {
        // GIVEN a signed-in user with 8 saved terms
        test::BackendFixture backend;
        QVERIFY(backend.start());
        QTemporaryDir dir;
        ProviderScope scope;
        const QUrl url = backend.url();
        const QString key = backend.anonKey();
        // Both overrides are set before the first read, so the scope builds its client and cache
        // from them. The url and key are captured by value, and the factory does not depend on the
        // locals.
        scope.overrideWith(supabaseClientProvider, [url, key](ProviderScope &) {
            BackendClientOptions options;
            options.url = url;
            options.publicKey = key;
            // No token refresh runs in the background, and the session is held in memory, so
            // nothing of the sign-in outlasts the test.
            options.auth.autoRefreshToken = false;
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            return std::make_unique<BackendClient>(std::move(options));
        });
        const QString folder = dir.path();
        // The folder's QTemporaryDir is declared before the scope, so it is destroyed after it,
        // and the cache does not lose its folder while the scope still holds it.
        scope.overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        BackendClient &client = scope.read(supabaseClientProvider);
        awaitTask(client.initialize());
        QVERIFY(!test::signInWithEmailCode(client, backend, QStringLiteral("ada@example.com")).isEmpty());
        QJsonArray rows;
        rows.append(QJsonObject{{"term", "acme"}});
        // With "acme" this makes 8 rows, Client 1 to Client 7, one short of the count at which the
        // search appears.
        for (int i = 1; i < 8; ++i)
            rows.append(QJsonObject{{"term", QStringLiteral("Client %1").arg(i)}});
        awaitTask(client.from("vocabulary").insert(rows).execute());

        VocabularyScreenModel model;
        model.attachTo(scope);
        QTRY_COMPARE(model.phase(), QStringLiteral("list"));
        QCOMPARE(model.totalCount(), 8);
        QVERIFY(!model.showSearch());

        // WHEN a ninth term is added THEN the search shows
        model.add(QStringLiteral("  Mandalay "));
        QTRY_COMPARE(model.totalCount(), 9);
        QVERIFY(model.showSearch());
        QVERIFY(model.addError().isEmpty());
        // Padding and letter case are both ignored, and only one of Client 1 to Client 7 matches.
        model.setQuery(QStringLiteral(" CLIENT 7 "));
        QCOMPARE(model.rows().size(), 1);
        model.setQuery(QStringLiteral(" zz "));
        QCOMPARE(model.rows().size(), 0);
        QCOMPARE(model.noMatchText(), QStringLiteral("No words match “zz”"));
        // The query narrows rows(), which idOf searches below, so it has to be cleared before
        // looking up "acme".
        model.setQuery(QString());

        // AND "acme" can become "Acme", while a clash with a saved term is explained
        const auto idOf = [&model](const QString &term) {
            // Matches the exact spelling, so "acme" and "Acme" are told apart; an empty string
            // means that no row shows the term.
            for (const QVariant &row : model.rows()) {
                if (row.toMap().value("term").toString() == term)
                    return row.toMap().value("id").toString();
            }
            return QString();
        };
        const QString acmeId = idOf(QStringLiteral("acme"));
        QVERIFY(!acmeId.isEmpty());
        QVERIFY(model.canSave(QStringLiteral("acme"), QStringLiteral("Acme")));
        model.saveEdit(acmeId, QStringLiteral("acme"), QStringLiteral("Acme"));
        QTRY_VERIFY(!model.editSaving() && model.editError().isEmpty());
        // The new spelling under the old id shows that the term was renamed in place, and not
        // removed and added again.
        QTRY_COMPARE(idOf(QStringLiteral("Acme")), acmeId);
        // Mandalay is the ninth term added above, so this rename collides with it.
        model.saveEdit(acmeId, QStringLiteral("Acme"), QStringLiteral("Mandalay"));
        QTRY_COMPARE(model.editError(), QStringLiteral("“Mandalay” is already in your Vocabulary."));

        // AND with 100 terms the add row is disabled and says why
        QJsonArray more;
        // Client 8 to Client 98 are 91 rows, and with the 9 already there they make 100. They are
        // inserted through the client, past the model, which is why the model is told to reload.
        for (int i = 8; i < 99; ++i)
            more.append(QJsonObject{{"term", QStringLiteral("Client %1").arg(i)}});
        awaitTask(client.from("vocabulary").insert(more).execute());
        model.reload();
        QTRY_COMPARE(model.totalCount(), 100);
        QVERIFY(model.full());
        QVERIFY(!model.addEnabled());
        // No add was tried here; the full list alone puts this message on the row.
        QCOMPARE(model.addError(), QStringLiteral("Vocabulary is full. Remove a word before adding another."));
    }
};

QTEST_GUILESS_MAIN(TestVocabularyScreenModel)
#include "tst_vocabulary_screen_model.moc"
