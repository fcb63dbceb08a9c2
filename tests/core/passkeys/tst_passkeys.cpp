/*
 * Covers passkeys from pure rules to whole ceremonies. The first tests check how errors are sorted
 * into failure kinds, the text for each kind, which relying party ids fit a web address, and the
 * order of records. The later ones sign a user in to a local backend and let PasskeyService
 * register with a software key, so options, key and server answers are exercised together. These
 * share one backend process and reset it before signing in.
 */
#include "core/l10n/current_app_locale.h"
#include "core/passkeys/passkey_guard.h"
#include "core/passkeys/passkey_record.h"
#include "core/passkeys/passkey_service.h"
#include "core/passkeys/passkeys_notifier.h"
#include "passkeys/no_passkey_authenticator.h"
#include "passkeys/passkey_authenticator_error.h"
#include "passkeys/relying_party.h"
#include "passkeys/software_passkey_authenticator.h"

#include "await_task.h"
#include "backend_client/backend_errors.h"
#include "expected_device_word.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;
using corvella::test::BackendFixture;

// Lets an exception pointer be used as a column of test data.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Sorts a stored exception the way the guard does and keeps only its kind.
PasskeyFailure passkeyKindOf(std::exception_ptr thrown)
{
    return passkeyExceptionFrom(std::move(thrown)).failure();
}

// What a passkey operation failed with, or none.
template<class T>
std::optional<PasskeyFailure> passkeyFailureOf(QCoro::Task<T> task)
{
    // Only a PasskeyException is turned into a value. Another exception type escapes and fails the
    // test instead of passing for some expected kind.
    try {
        awaitTask(std::move(task));
    } catch (const PasskeyException &error) {
        return error.failure();
    }
    // Empty means the operation succeeded. A cancelled prompt is a failure too and comes back as a
    // value.
    return std::nullopt;
}

} // namespace

class TestPasskeys : public QObject
{
    Q_OBJECT

private slots:
    // Started once for the whole class; if that fails, QtTest runs none of the tests.
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Some tests switch to Burmese and do not switch back, so the language is set before each test
    // and each data row.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void theGuardNamesEachFailure_data()
    {
        using Kind = PasskeyAuthenticatorError::Kind;
        // Wraps the authenticator's error without throwing it, so that the rows can hold it.
        auto authenticator = [](Kind kind) { return std::make_exception_ptr(PasskeyAuthenticatorError(kind, QStringLiteral("x"))); };
        QTest::addColumn<std::exception_ptr>("thrown");
        QTest::addColumn<int>("failure");
        QTest::newRow("no key") << authenticator(Kind::unsupported) << int(PasskeyFailure::unsupported);
        QTest::newRow("a cancelled prompt") << authenticator(Kind::cancelled) << int(PasskeyFailure::cancelled);
        // A time-out is treated like a cancelled prompt, which means the user is shown no text for
        // it.
        QTest::newRow("a time-out") << authenticator(Kind::timedOut) << int(PasskeyFailure::cancelled);
        // An excluded credential is one the account already has on this key, hence its own kind
        // and not a general failure.
        QTest::newRow("an excluded credential") << authenticator(Kind::excluded) << int(PasskeyFailure::alreadyAdded);
        QTest::newRow("another site's options") << authenticator(Kind::domainNotAssociated) << int(PasskeyFailure::failed);
        QTest::newRow("the key failed") << authenticator(Kind::failed) << int(PasskeyFailure::failed);
        // The code, the last argument, is what singles this error out. The next row is also an
        // AuthError, but its other code makes it a general failure.
        QTest::newRow("passkey_disabled")
            << std::make_exception_ptr(AuthError(QStringLiteral("off"), QStringLiteral("422"), QStringLiteral("passkey_disabled")))
            << int(PasskeyFailure::disabled);
        QTest::newRow("another auth code")
            << std::make_exception_ptr(AuthError(QStringLiteral("no"), QStringLiteral("400"), QStringLiteral("passkey_verification_failed")))
            << int(PasskeyFailure::failed);
        QTest::newRow("no answer") << std::make_exception_ptr(AuthRetryableFetchError(QStringLiteral("down"))) << int(PasskeyFailure::failed);
        // An error that has been sorted already keeps its kind. Sorting it again as unknown would
        // turn notSetUp into failed.
        QTest::newRow("a passkey exception passes")
            << std::make_exception_ptr(PasskeyException(PasskeyFailure::notSetUp, QStringLiteral("x"))) << int(PasskeyFailure::notSetUp);
        QTest::newRow("anything else") << std::make_exception_ptr(std::runtime_error("boom")) << int(PasskeyFailure::failed);
    }
    void theGuardNamesEachFailure()
    {
        QFETCH(std::exception_ptr, thrown);
        QFETCH(int, failure);
        QCOMPARE(int(passkeyKindOf(thrown)), failure);
    }

    void failureTexts_data()
    {
        // The word for the device comes from a helper, once for English and once for Burmese, so
        // the expected sentences are put together from it.
        const QString d = test::expectedDeviceWord();
        const QString m = test::expectedDeviceWord(true);
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("noPasskey") << int(PasskeyFailure::noPasskey)
                                   << "No passkey for Corvella on this " + d + ". Sign in another way, then add one in Data & Privacy."
                                   << "ဒီ" + m + "မှာ Corvella အတွက် passkey မရှိသေးပါ။ တခြားနည်းနဲ့ ဝင်ပြီး \"ဒေတာနဲ့ ကိုယ်ရေးကိုယ်တာ လုံခြုံမှု\" ထဲမှာ ထည့်ပါ။";
        QTest::newRow("alreadyAdded") << int(PasskeyFailure::alreadyAdded) << "This " + d + " already has a passkey for your account."
                                      << "ဒီ" + m + "မှာ သင့်အကောင့်အတွက် passkey ရှိပြီးသားပါ။";
        QTest::newRow("unsupported") << int(PasskeyFailure::unsupported) << "This " + d + " can't use passkeys. Sign in another way."
                                     << "ဒီ" + m + "မှာ passkey သုံးလို့ မရပါ။ တခြားနည်းနဲ့ ဝင်ပါ။";
        QTest::newRow("notSetUp") << int(PasskeyFailure::notSetUp) << "Set up a password manager on this " + d + " first, then try again."
                                  << "ဒီ" + m + "မှာ password manager ကို အရင် ဖွင့်ပြီးမှ ထပ်မံကြိုးစားကြည့်ပါ။";
        QTest::newRow("disabled") << int(PasskeyFailure::disabled) << "Passkeys aren't available right now. Sign in another way."
                                  << "Passkey ကို အခု သုံးလို့ မရသေးပါ။ တခြားနည်းနဲ့ ဝင်ပါ။";
        QTest::newRow("failed") << int(PasskeyFailure::failed) << "Couldn't use your passkey. Try again, or sign in another way."
                                << "Passkey ကို သုံးလို့ မရပါ။ ထပ်မံကြိုးစားပါ (သို့) တခြားနည်းနဲ့ ဝင်ပါ။";
    }
    void failureTexts()
    {
        QFETCH(int, failure);
        QFETCH(QString, english);
        QFETCH(QString, burmese);
        // A missing text turns into an empty string here, which no row expects, so it fails the
        // comparison.
        QCOMPARE(passkeyFailureMessage(PasskeyFailure(failure)).value_or(QString()), english);
        setCurrentAppLocale(QStringLiteral("my"));
        QCOMPARE(passkeyFailureMessage(PasskeyFailure(failure)).value_or(QString()), burmese);
    }

    void aCancelledPromptHasNoText()
    {
        // No text at all, as opposed to an empty one: callers can tell from it that there is
        // nothing to show.
        QVERIFY(!passkeyFailureMessage(PasskeyFailure::cancelled));
        setCurrentAppLocale(QStringLiteral("my"));
        QVERIFY(!passkeyFailureMessage(PasskeyFailure::cancelled));
    }

    void theRelyingPartyBelongsToTheWebAddress_data()
    {
        QTest::addColumn<QString>("rpId");
        QTest::addColumn<QString>("web");
        QTest::addColumn<bool>("belongs");
        QTest::newRow("the host") << "app.example.com" << "https://app.example.com/x" << true;
        // The id may be the host itself or a parent of it, so example.com fits app.example.com.
        // The reverse, in the "child of the host" row, is refused.
        QTest::newRow("a parent domain") << "example.com" << "https://app.example.com" << true;
        QTest::newRow("letters before the host") << "badexample.com" << "https://example.com" << false;
        // example.com does end in ample.com, but the match does not begin after a dot. A plain
        // comparison of endings would accept it.
        QTest::newRow("a look-alike ending") << "ample.com" << "https://example.com" << false;
        QTest::newRow("a child of the host") << "evil.example.com" << "https://example.com" << false;
        // com does begin after a dot, yet a single label is refused: it would cover unrelated
        // sites.
        QTest::newRow("a bare suffix") << "com" << "https://example.com" << false;
        QTest::newRow("the loopback address") << "127.0.0.1" << "http://127.0.0.1:5400" << true;
        // An IP address has no parent domains, so it counts only as a whole, even though 0.0.1
        // follows a dot.
        QTest::newRow("part of an address") << "0.0.1" << "http://127.0.0.1:5400" << false;
        QTest::newRow("case") << "Example.COM" << "https://app.example.com" << true;
        QTest::newRow("nothing") << "" << "https://example.com" << false;
    }
    void theRelyingPartyBelongsToTheWebAddress()
    {
        QFETCH(QString, rpId);
        QFETCH(QString, web);
        QTEST(relyingPartyBelongsTo(rpId, QUrl(web)), "belongs");
    }

    void newestFirst()
    {
        auto record = [](const char *id, const char *at) {
            return PasskeyRecord::fromJson({{"id", id}, {"created_at", at}, {"friendly_name", "Key"}});
        };
        // The input is neither ascending nor descending by date, so leaving it alone or merely
        // reversing it would not give b, c, a.
        const QList<PasskeyRecord> sorted = passkeysNewestFirst(
            {record("a", "2026-01-01T10:00:00.000+00:00"), record("b", "2026-03-01T10:00:00.000+00:00"),
             record("c", "2026-02-01T10:00:00.000+00:00")});
        QCOMPARE(sorted.at(0).id, QStringLiteral("b"));
        QCOMPARE(sorted.at(1).id, QStringLiteral("c"));
        QCOMPARE(sorted.at(2).id, QStringLiteral("a"));
    }

    void aPasskeyIsAddedListedFirstAndDeleted()
    {
        // GIVEN a signed-in user and two keys in software
        QVERIFY(m_backend.reset());
        // Filled in by signedInClient; the tests need only the client it returns.
        QString userId;
        auto client = test::signedInClient(m_backend, QStringLiteral("passkey-user@example.com"), userId);
        // Two separate keys, since one key cannot be registered twice for the same account. They
        // also use different attestation kinds, so both are taken through registration.
        SoftwarePasskeyAuthenticator key(m_backend.url(), SoftwarePasskeyAuthenticator::Attestation::packed);
        SoftwarePasskeyAuthenticator otherKey(m_backend.url(), SoftwarePasskeyAuthenticator::Attestation::none);
        PasskeyService service(&client->auth(), &key, m_backend.url());
        PasskeyService withOtherKey(&client->auth(), &otherKey, m_backend.url());
        // WHEN a passkey is added with each
        const PasskeyRecord first = awaitTask(service.registerPasskey());
        // Keeps the two creation times apart. With equal times, newest first would have no
        // definite answer.
        QTest::qWait(5);
        const PasskeyRecord second = awaitTask(withOtherKey.registerPasskey());
        // THEN the newest comes first in the list
        PasskeysNotifier notifier(&service);
        // The notifier loads the list by itself after construction; the test only waits for the
        // value.
        QTRY_VERIFY(notifier.state().hasValue());
        QCOMPARE(notifier.state().value->size(), 2);
        // Compared by the id that registration returned, which also shows that the list and the
        // registration name the same record.
        QCOMPARE(notifier.state().value->first().id, second.id);
        // AND one is deleted
        awaitTask(service.deletePasskey(first.id));
        notifier.reload();
        // Waits for the end of loading and not for a value, because the first load has already
        // supplied one.
        QTRY_VERIFY(!notifier.state().isLoading());
        QCOMPARE(notifier.state().value->size(), 1);
    }

    void withoutAKeyTheServiceIsUnsupported()
    {
        QVERIFY(m_backend.reset());
        QString userId;
        auto client = test::signedInClient(m_backend, QStringLiteral("passkey-nokey@example.com"), userId);
        NoPasskeyAuthenticator none;
        PasskeyService service(&client->auth(), &none, m_backend.url());
        // This authenticator has no key to offer, and the service must report that as its own
        // kind, not as a general failure.
        const std::optional<PasskeyFailure> failure = passkeyFailureOf(service.registerPasskey());
        QCOMPARE(failure, std::optional<PasskeyFailure>(PasskeyFailure::unsupported));
        // The optional can be read here because the comparison above would have left the test if
        // it were empty.
        QCOMPARE(passkeyFailureMessage(*failure).value_or(QString()),
                 "This " + test::expectedDeviceWord() + " can't use passkeys. Sign in another way.");
    }

    void optionsForAnotherSiteAskNoKey()
    {
        QVERIFY(m_backend.reset());
        QString userId;
        auto client = test::signedInClient(m_backend, QStringLiteral("passkey-site@example.com"), userId);
        SoftwarePasskeyAuthenticator key(m_backend.url(), SoftwarePasskeyAuthenticator::Attestation::none);
        // The service is told it belongs to another web address than the backend, so the backend's
        // options name a relying party that does not fit.
        PasskeyService service(&client->auth(), &key, QUrl(QStringLiteral("https://corvella.example")));
        QCOMPARE(passkeyFailureOf(service.registerPasskey()), std::optional<PasskeyFailure>(PasskeyFailure::failed));
        // The key holds no credential, so the mismatch stopped the registration before one was
        // created.
        QVERIFY(key.credentialIds().isEmpty());
    }

    void theSameKeyTwiceIsAlreadyAdded()
    {
        QVERIFY(m_backend.reset());
        QString userId;
        auto client = test::signedInClient(m_backend, QStringLiteral("passkey-twice@example.com"), userId);
        SoftwarePasskeyAuthenticator key(m_backend.url(), SoftwarePasskeyAuthenticator::Attestation::none);
        PasskeyService service(&client->auth(), &key, m_backend.url());
        // The first registration has to succeed; awaitTask would let its exception out and fail
        // the test. Only the second one is expected to be refused.
        awaitTask(service.registerPasskey());
        QCOMPARE(passkeyFailureOf(service.registerPasskey()), std::optional<PasskeyFailure>(PasskeyFailure::alreadyAdded));
    }

    void theStandInsSwitchOffIsDisabled()
    {
        QVERIFY(m_backend.reset());
        QString userId;
        auto client = test::signedInClient(m_backend, QStringLiteral("passkey-off@example.com"), userId);
        SoftwarePasskeyAuthenticator key(m_backend.url(), SoftwarePasskeyAuthenticator::Attestation::none);
        PasskeyService service(&client->auth(), &key, m_backend.url());
        // Turns passkeys off at the server through its test hook. The status is checked so that a
        // failed switch is not mistaken for a wrong failure kind below.
        QCOMPARE(m_backend.requestJson("PUT", "/__hooks/passkeys", QJsonObject{{"enabled", false}}).status, 200);
        QCOMPARE(passkeyFailureOf(service.registerPasskey()), std::optional<PasskeyFailure>(PasskeyFailure::disabled));
        // Listing needs no key, so this shows that the server's refusal is recognised outside
        // registration too.
        QCOMPARE(passkeyFailureOf(service.list()), std::optional<PasskeyFailure>(PasskeyFailure::disabled));
        QCOMPARE(passkeyFailureMessage(PasskeyFailure::disabled).value_or(QString()),
                 QStringLiteral("Passkeys aren't available right now. Sign in another way."));
        QVERIFY(m_backend.reset());
    }

private:
    BackendFixture m_backend;
};

QTEST_MAIN(TestPasskeys)
#include "tst_passkeys.moc"
