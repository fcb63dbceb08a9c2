#include "core/session/session_providers.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "await_task.h"
#include "offline_session.h"

#include <QCoroTask>

using namespace corvella;

namespace {

void useClient(ProviderScope &scope, std::optional<QString> stored)
{
    scope.overrideWith(supabaseClientProvider, [stored](ProviderScope &) { return test::offlineClient(stored); });
}

} // namespace

class TestSessionProviders : public QObject
{
    Q_OBJECT

private slots:
    void beforeTheFirstEventThereIsNoUser()
    {
        ProviderScope scope;
        useClient(scope, test::storedSession(QStringLiteral("guest-1"), true));

        QVERIFY(!scope.read(authStateProvider).state());
        QVERIFY(!scope.read(currentUserProvider).user());
        QVERIFY(!scope.read(isGuestProvider).value());
    }

    void userAndGuestFollowTheAuthEvents_data()
    {
        QTest::addColumn<bool>("anonymous");
        QTest::newRow("guest account") << true;
        QTest::newRow("e-mail account") << false;
    }
    void userAndGuestFollowTheAuthEvents()
    {
        QFETCH(bool, anonymous);
        ProviderScope scope;
        useClient(scope, test::storedSession(QStringLiteral("user-7"), anonymous));
        CurrentUserNotifier &user = scope.read(currentUserProvider);
        IsGuestNotifier &guest = scope.read(isGuestProvider);
        QSignalSpy userChanges(&user, &CurrentUserNotifier::userChanged);

        // WHEN the client restores the stored session
        awaitTask(scope.read(supabaseClientProvider).initialize());

        // THEN its user is current and a guest only for an anonymous account
        QCOMPARE(user.userId(), QStringLiteral("user-7"));
        QCOMPARE(guest.value(), anonymous);
        QCOMPARE(userChanges.count(), 1);

        // AND after signing out there is no user, and so no guest
        awaitTask(scope.read(supabaseClientProvider).auth().signOut());
        QVERIFY(!user.user());
        QVERIFY(!guest.value());
        QCOMPARE(scope.read(authStateProvider).eventName(), QStringLiteral("signedOut"));
    }

    void aLateListenerStartsFromTheLatestState()
    {
        ProviderScope scope;
        useClient(scope, test::storedSession(QStringLiteral("user-1"), false));
        // GIVEN the client initialised before anyone listened
        awaitTask(scope.read(supabaseClientProvider).initialize());

        // WHEN the providers are first read afterwards
        AuthStateNotifier &authState = scope.read(authStateProvider);
        QList<AuthChangeEvent> heard;
        QObject context;
        authState.listen(&context, [&heard](const AuthState &state) { heard.append(state.event); });

        // THEN the listener heard the current state at once, and the user is known
        QCOMPARE(heard, QList<AuthChangeEvent>{AuthChangeEvent::initialSession});
        QVERIFY(authState.hasSession());
        QCOMPARE(scope.read(currentUserProvider).userId(), QStringLiteral("user-1"));
    }

    void withoutAStoredSessionTheFirstEventCarriesNoUser()
    {
        ProviderScope scope;
        useClient(scope, std::nullopt);
        awaitTask(scope.read(supabaseClientProvider).initialize());
        QVERIFY(scope.read(authStateProvider).state());
        QVERIFY(!scope.read(currentUserProvider).signedIn());
        QVERIFY(!scope.read(isGuestProvider).value());
    }

    void activeNoteIdStaysWithTheNoteOnTop()
    {
        ProviderScope scope;
        ActiveNoteIdNotifier &active = scope.read(activeNoteIdProvider);
        QVERIFY(!active.value());
        // GIVEN a second note's page opened over a first one
        active.open(QStringLiteral("note-1"));
        active.open(QStringLiteral("note-2"));
        // WHEN the first page closes, the id stays the second's
        active.closeIfActive(QStringLiteral("note-1"));
        QCOMPARE(active.value(), std::optional<QString>(QStringLiteral("note-2")));
        // AND when the second closes there is none
        active.closeIfActive(QStringLiteral("note-2"));
        QVERIFY(!active.value());
    }

    void flagsAndCountStartAtRestAndNeverGoNegative()
    {
        ProviderScope scope;
        SessionExpiredNotifier &expired = scope.read(sessionExpiredProvider);
        QVERIFY(!expired.value());
        QSignalSpy expiredChanges(&expired, &SessionExpiredNotifier::valueChanged);
        expired.set(true);
        expired.set(true);
        QCOMPARE(expiredChanges.count(), 1);

        BottomSheetCountNotifier &sheets = scope.read(bottomSheetCountProvider);
        QCOMPARE(sheets.value(), 0);
        sheets.increment();
        sheets.increment();
        sheets.decrement();
        QCOMPARE(sheets.value(), 1);
        sheets.decrement();
        sheets.decrement();
        QCOMPARE(sheets.value(), 0);
    }

    void qmlReadsTheProvidersByName()
    {
        ProviderScope scope;
        useClient(scope, std::nullopt);
        for (const char *name : {"sessionExpiredProvider", "activeNoteIdProvider", "bottomSheetCountProvider",
                                 "currentUserProvider", "isGuestProvider", "authStateProvider"})
            QVERIFY2(scope.get(QString::fromLatin1(name)), name);
    }
};

QTEST_GUILESS_MAIN(TestSessionProviders)
#include "tst_session_providers.moc"
