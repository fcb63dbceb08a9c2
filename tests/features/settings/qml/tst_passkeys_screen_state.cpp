/*
 * Drives the passkeys page over a local backend and a software security key that answers only when
 * the test touches it. init() builds the client, the key, the service and the list notifier, and
 * cleanup() takes them down in reverse because the later ones hold pointers to the earlier ones. A
 * test opens a page, waits for the list, calls add(), remove() or reload(), and then reads the
 * phase, the rows and the notices. Since an add pauses at the key, the tests can look at the page
 * halfway through one.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/passkeys/passkey_service.h"
#include "core/passkeys/passkeys_notifier.h"
#include "features/settings/qml/passkey_row_text.h"
#include "features/settings/qml/passkeys_screen_state.h"
#include "passkeys/passkey_authenticator_error.h"
#include "passkeys/software_passkey_authenticator.h"

#include "await_task.h"
#include "backend_client/backend_client.h"
#include "signed_in_client.h"

#include <QCoroSignal>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;
using corvella::test::BackendFixture;

namespace {

// A security key the test touches: each request waits for touch() or cancel(), then the software key answers.
class HeldSecurityKey : public QObject, public PasskeyAuthenticator
{
    Q_OBJECT
public:
    explicit HeldSecurityKey(QUrl origin)
        : m_origin(std::move(origin))
    {
        // Makes the first key, so m_key is never null once the object is built.
        useAnotherKey();
    }
    // Another key is plugged in: the next registration makes a passkey of its own.
    void useAnotherKey() { m_key = std::make_unique<SoftwarePasskeyAuthenticator>(m_origin, SoftwarePasskeyAuthenticator::Attestation::none); }
    QCoro::Task<QJsonObject> createCredential(QJsonObject options) override
    {
        // Counted just before the wait, with no suspension in between. A test that sees asked go
        // up therefore knows the request is listening; a touch sent earlier would be lost and the
        // request would hang.
        ++asked;
        const bool touched = co_await qCoro(this, &HeldSecurityKey::answered);
        // Kind::cancelled is what marks this as the user's own choice, which the page passes over
        // in silence.
        if (!touched)
            throw PasskeyAuthenticatorError(PasskeyAuthenticatorError::Kind::cancelled, QStringLiteral("dismissed"));
        // m_key is looked up only after the touch, so a key swapped in while a request waits is
        // the one that answers it.
        auto making = m_key->createCredential(std::move(options));
        const QJsonObject made = co_await std::move(making);
        co_return made;
    }
    void touch() { Q_EMIT answered(true); }
    void cancel() { Q_EMIT answered(false); }
    // Requests that have reached the key since the count was last set to 0, including those still
    // waiting.
    int asked = 0;

Q_SIGNALS:
    void answered(bool touched);

private:
    QUrl m_origin;
    std::unique_ptr<SoftwarePasskeyAuthenticator> m_key;
};

// Collects the first argument of each recorded notice signal, which is the text shown to the user.
QStringList noticeTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &call : spy)
        texts.append(call.at(0).toString());
    return texts;
}

} // namespace

class TestPasskeysScreenState : public QObject
{
    Q_OBJECT

private:
    BackendFixture m_backend;
    // The service points into the client and the key, and the list points to the service. None of
    // them may be replaced while a later one is alive.
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<HeldSecurityKey> m_key;
    std::unique_ptr<PasskeyService> m_service;
    std::unique_ptr<PasskeysNotifier> m_list;

    // A page over a freshly loaded list.
    std::unique_ptr<PasskeysScreenState> openPage()
    {
        auto page = std::make_unique<PasskeysScreenState>();
        page->setSources(m_service.get(), m_list.get());
        return page;
    }
    // Waits on the notifier and then reads the page, which has to be in step with it by then:
    // "empty" stands for a list that loaded without rows.
    void waitForList(PasskeysScreenState &page, const QString &phase)
    {
        QTRY_VERIFY(!m_list->state().isLoading());
        QCOMPARE(page.phase(), phase);
    }
    // Adds a passkey through the page, touching the key.
    void addThroughPage(PasskeysScreenState &page)
    {
        page.add();
        // The request reaches the key only after a round trip to the backend, so the touch has to
        // wait for it.
        QTRY_COMPARE(m_key->asked, 1);
        // Set back so that the next add on the same object can wait for exactly 1 again.
        m_key->asked = 0;
        m_key->touch();
        // The add is over here, but the list may still be refreshing. Callers therefore wait for
        // the rows with QTRY_COMPARE.
        QTRY_VERIFY(!page.adding());
    }

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init()
    {
        // Notices and row texts are compared word for word in English, so the locale must not
        // carry over from elsewhere.
        setCurrentAppLocale(QStringLiteral("en"));
        // Comes before the sign-in, so that the account and its session are made on the fresh
        // backend.
        QVERIFY(m_backend.reset());
        QString userId;
        m_client = test::signedInClient(m_backend, QStringLiteral("passkey-page@example.com"), userId);
        m_key = std::make_unique<HeldSecurityKey>(m_backend.url());
        m_service = std::make_unique<PasskeyService>(&m_client->auth(), m_key.get(), m_backend.url());
        m_list = std::make_unique<PasskeysNotifier>(m_service.get());
    }
    void cleanup()
    {
        // Goes from the user to the used: list, service, key, client. In another order an object
        // would be left pointing at something already destroyed.
        m_list.reset();
        m_service.reset();
        m_key.reset();
        m_client.reset();
    }

    void rowTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lastUsed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        // Two blanks trim to nothing and are treated like an empty name, so the title falls back
        // to "Passkey". In the last row " Desk key " only loses its outer blanks.
        QTest::newRow("a name of blanks, never used") << "  " << "" << "Passkey" << "Added Jan 5, 2026";
        QTest::newRow("no name") << "" << "" << "Passkey" << "Added Jan 5, 2026";
        QTest::newRow("a trimmed name, used") << " Desk key " << "2026-02-09T12:00:00Z" << "Desk key"
                                             << "Added Jan 5, 2026 · Last used Feb 9, 2026";
    }
    void rowTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, lastUsed);
        // Noon UTC keeps the date at Jan 5 in UTC and in time zones less than twelve hours away.
        QJsonObject json{{"id", "k"}, {"friendly_name", name}, {"created_at", "2026-01-05T12:00:00Z"}};
        // An empty column leaves the field out of the JSON, which is how a passkey that was never
        // used is expressed here.
        if (!lastUsed.isEmpty())
            json.insert("last_used_at", lastUsed);
        const PasskeyRecord record = PasskeyRecord::fromJson(json);
        const AppLocalizations &l10n = l10nForCurrentLocale();
        QTEST(passkeyRowTitle(record), "title");
        QTEST(passkeyRowSubtitle(l10n, record), "subtitle");
    }

    void anAddShowsItsMessageAndANewFirstRow()
    {
        auto page = openPage();
        waitForList(*page, QStringLiteral("empty"));
        QSignalSpy notices(page.get(), &PasskeysScreenState::notice);
        addThroughPage(*page);
        QCOMPARE(noticeTexts(notices), QStringList({"Passkey added"}));
        QTRY_COMPARE(page->phase(), QStringLiteral("list"));
        QTRY_COMPARE(page->rows().size(), 1);
        // Remembered so that the order can be checked by id; the test gives the passkeys no names
        // to tell them apart.
        const QString first = page->rows().first().toMap().value("id").toString();
        // A second key: the new one comes first.
        m_key->useAnotherKey();
        // Made a moment later, so the two differ in time.
        QTest::qWait(20);
        addThroughPage(*page);
        QTRY_COMPARE(page->rows().size(), 2);
        // The older passkey has moved to index 1, which puts the new one above it.
        QCOMPARE(page->rows().at(1).toMap().value("id").toString(), first);
    }

    void aCancelledAddSaysNothing()
    {
        auto page = openPage();
        waitForList(*page, QStringLiteral("empty"));
        QSignalSpy notices(page.get(), &PasskeysScreenState::notice);
        page->add();
        // True as soon as add() returns, before the key has been asked.
        QVERIFY(page->adding());
        QTRY_COMPARE(m_key->asked, 1);
        m_key->cancel();
        QTRY_VERIFY(!page->adding());
        QVERIFY(notices.isEmpty());
        QCOMPARE(page->phase(), QStringLiteral("empty"));
    }

    void theBackendSwitchedOffGivesTheDisabledText()
    {
        auto page = openPage();
        waitForList(*page, QStringLiteral("empty"));
        // Switched off only after the list has loaded, so the page starts in its normal empty
        // state.
        QCOMPARE(m_backend.requestJson("PUT", "/__hooks/passkeys", QJsonObject{{"enabled", false}}).status, 200);
        QSignalSpy notices(page.get(), &PasskeysScreenState::notice);
        page->add();
        // Nobody touches the key in this test. The add can end only because the backend refuses it
        // before the key is asked; otherwise it would wait there.
        QTRY_VERIFY(!page->adding());
        QCOMPARE(noticeTexts(notices), QStringList({"Passkeys aren't available right now. Sign in another way."}));
        // The list cannot load either: the card says so.
        page->reload();
        QTRY_COMPARE(page->phase(), QStringLiteral("failed"));
        QVERIFY(m_backend.reset());
    }

    void anAddAndARemovalEachClearOnlyTheirFlag()
    {
        auto page = openPage();
        waitForList(*page, QStringLiteral("empty"));
        addThroughPage(*page);
        QTRY_COMPARE(page->rows().size(), 1);
        const QString id = page->rows().first().toMap().value("id").toString();
        QSignalSpy notices(page.get(), &PasskeysScreenState::notice);
        // An add waits at the key while the removal runs and ends.
        page->add();
        QTRY_COMPARE(m_key->asked, 1);
        page->remove(id);
        QCOMPARE(page->removingId(), id);
        // A second removal while one runs does nothing.
        page->remove(QStringLiteral("another"));
        // The second call neither replaces the running id nor queues another removal.
        QCOMPARE(page->removingId(), id);
        QTRY_VERIFY(page->removingId().isEmpty());
        // The removal is finished while the add still waits at the key, so ending one must leave
        // the flag of the other alone.
        QVERIFY(page->adding());
        QCOMPARE(noticeTexts(notices), QStringList({"Passkey removed"}));
        m_key->cancel();
        QTRY_VERIFY(!page->adding());
        // The cancelled add brought nothing and the only passkey was removed, so no row is left.
        QTRY_COMPARE(page->phase(), QStringLiteral("empty"));
    }

    void closingThePageDuringARemovalStillRemoves()
    {
        auto page = openPage();
        waitForList(*page, QStringLiteral("empty"));
        addThroughPage(*page);
        QTRY_COMPARE(page->rows().size(), 1);
        page->remove(page->rows().first().toMap().value("id").toString());
        // The page is destroyed straight after remove() returns, before the event loop runs again.
        // The removal must not depend on the page to finish.
        page.reset();
        // Asks the backend through the service, as the page is gone. Each retry fetches the list
        // anew.
        QTRY_VERIFY(awaitTask(m_service->list()).isEmpty());
    }

    void rowsStayWhileTheListReloads()
    {
        auto page = openPage();
        waitForList(*page, QStringLiteral("empty"));
        addThroughPage(*page);
        QTRY_COMPARE(page->rows().size(), 1);
        page->reload();
        // The notifier turns to loading at once, and the event loop has not run yet. The checks
        // below therefore catch the page in the middle of the reload, where it must not fall back
        // to an empty or loading look.
        QVERIFY(m_list->state().isLoading());
        QCOMPARE(page->phase(), QStringLiteral("list"));
        QCOMPARE(page->rows().size(), 1);
    }
};

QTEST_MAIN(TestPasskeysScreenState)
#include "tst_passkeys_screen_state.moc"
