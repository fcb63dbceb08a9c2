/*
 * Tests the analytics facade, the rule that tells a sign-up from a login, and the identity object
 * that turns authentication and profile changes into analytics calls. A fake client records the
 * calls, and callLines() flattens them into text so that a test can compare content and order at
 * once. Authentication events are emitted by hand on a backend client that has no server, the
 * profile is a plain stub, and the clock is fixed. No test here depends on the network or the time
 * of day.
 */
#include "core/analytics/analytics.h"
#include "core/analytics/analytics_identity.h"
#include "core/analytics/analytics_profile_source.h"
#include "core/analytics/sign_in_event.h"
#include "core/session/session_providers.h"

#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "backend_client/backend_client.h"

#include <QTest>

using namespace corvella;

namespace {

// A fixed moment in UTC, so that ages such as 119 and 120 seconds are exact on any machine.
const QDateTime kNow = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);

// A profile whose values the test sets directly. Setting them announces nothing; the test has to
// emit changed() itself.
class FixedProfile : public AnalyticsProfileSource
{
public:
    bool isStaff() const override { return staff; }
    std::optional<QString> defaultLanguage() const override { return language; }
    bool staff = false;
    std::optional<QString> language;
};

// Builds the state for any event that carries a session, token refreshes included. The creation
// time goes into the raw user data as text, and an empty text stands for an account whose age is
// unknown.
AuthState signedInState(AuthChangeEvent event, const QString &userId, const QString &createdAt, bool anonymous = false)
{
    Session session;
    session.accessToken = QStringLiteral("t");
    session.user.id = userId;
    session.user.isAnonymous = anonymous;
    session.user.raw = QJsonObject{{"id", userId}, {"created_at", createdAt}};
    return AuthState{event, session};
}

// A client whose server is never asked: the test plays its authentication events itself.
BackendClientOptions quietOptions()
{
    // Storage in memory and no automatic token refresh mean that no saved session is picked up and
    // no refresh interferes with the events a test emits.
    BackendClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.publicKey = QStringLiteral("k");
    options.sessionStorage = std::make_shared<InMemorySessionStorage>();
    options.auth.autoRefreshToken = false;
    return options;
}

// Writes a call as its kind, name, value and parameters, for example "event sign_up
// is_anonymous:0" or "user_property user_role=user".
QStringList callLines(const FakeAnalyticsClient &client)
{
    QStringList lines;
    for (const FakeAnalyticsClient::Call &call : client.calls) {
        QString line = call.name.isEmpty() ? call.kind : call.kind + QLatin1Char(' ') + call.name;
        // A call without a value gets no "=", so clearing the user id reads "user_id" and setting
        // it reads "user_id=u1".
        if (call.value)
            line += QLatin1Char('=') + *call.value;
        for (auto it = call.parameters.cbegin(); it != call.parameters.cend(); ++it)
            line += QLatin1Char(' ') + it.key() + QLatin1Char(':') + it.value().toString();
        lines.append(line);
    }
    return lines;
}

} // namespace

// The analytics facade, the sign-in event rule and the identity that follows sign-ins and the profile.
class TestAnalytics : public QObject
{
    Q_OBJECT

private slots:
    void propertiesAreSanitised()
    {
        // One value for each rule: a null is dropped, true becomes 1, a list becomes its JSON text
        // "[1]", and numbers pass through.
        const QVariantMap in{{"a", QVariant()}, {"b", true}, {"c", 2}, {"d", QVariantList{1}}, {"e", 1.5}, {"f", "x"}};
        const QVariantMap out = sanitiseAnalyticsProperties(in);
        // The map keeps its keys sorted, so this list has a fixed order; "a" is missing because
        // its value was null.
        QCOMPARE(out.keys(), (QStringList{"b", "c", "d", "e", "f"}));
        QCOMPARE(out.value("b"), QVariant(1));
        QCOMPARE(out.value("c"), QVariant(2));
        QCOMPARE(out.value("d"), QVariant(QStringLiteral("[1]")));
        QCOMPARE(out.value("e"), QVariant(1.5));
        QVERIFY(sanitiseAnalyticsProperties({}).isEmpty());
    }

    void signInEvent_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("event");
        QTest::newRow("90 s ago") << kNow.addSecs(-90).toString(Qt::ISODate) << "sign_up";
        QTest::newRow("119 s ago") << kNow.addSecs(-119).toString(Qt::ISODate) << "sign_up";
        // The limit itself already counts as a login: 119 seconds is still a sign-up, 120 is not.
        QTest::newRow("120 s ago") << kNow.addSecs(-120).toString(Qt::ISODate) << "login";
        QTest::newRow("a minute ahead") << kNow.addSecs(60).toString(Qt::ISODate) << "sign_up";
        // A creation time slightly ahead of the clock is accepted, as with 60 seconds above, but
        // 600 seconds ahead is not.
        QTest::newRow("far ahead") << kNow.addSecs(600).toString(Qt::ISODate) << "login";
        // Gives 11:59:29.500, so the parser has to cope with milliseconds.
        QTest::newRow("with fractions") << kNow.addMSecs(-30500).toString(Qt::ISODateWithMs) << "sign_up";
        // A time that cannot be read, or is missing, falls back to "login", so a sign-up is never
        // reported without proof of a new account.
        QTest::newRow("unparsable") << "yesterday" << "login";
        QTest::newRow("missing") << QString() << "login";
    }

    void signInEvent()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, event);
        QCOMPARE(signInEventName(createdAt, kNow), event);
    }

    // Has no comparisons: it passes when the four calls complete with a null client.
    void withoutAClientNothingHappens()
    {
        Analytics analytics(nullptr);
        awaitTask(analytics.track(QStringLiteral("note_created"), {{"a", 1}}));
        awaitTask(analytics.logScreenView(QStringLiteral("/")));
        awaitTask(analytics.setUserProperties({{QStringLiteral("user_role"), QStringLiteral("user")}}));
        awaitTask(analytics.identifyUser(QStringLiteral("u")));
    }

    void failuresStayInside()
    {
        FakeAnalyticsClient client;
        client.failCalls(QStringLiteral("event"));
        // Fails just the property "a", whereas the line above fails events of every name. The fake
        // records failing calls too, so they still appear in the expected lines.
        client.failCalls(QStringLiteral("user_property"), QStringLiteral("a"));
        // Declared before the facade because the callback holds a reference to it.
        QStringList attributed;
        Analytics analytics(&client, [&](const QString &event, const QVariantMap &) { attributed << event; });

        awaitTask(analytics.track(QStringLiteral("note_created")));
        awaitTask(analytics.setUserProperties({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}));

        // The failing property does not stop the next one; the event went to attribution first.
        QCOMPARE(callLines(client), (QStringList{"event note_created", "user_property a=1", "user_property b=2"}));
        QCOMPARE(attributed, QStringList{"note_created"});
    }

    void identityRecordsOneSignInPerUser()
    {
        FakeAnalyticsClient client;
        Analytics analytics(&client);
        BackendClient backend(quietOptions());
        AuthStateNotifier auth(backend.auth());
        FixedProfile profile;
        // Built last and so destroyed first, before the objects it was given. The clock passed in
        // makes an account created 90 seconds before kNow a sign-up.
        AnalyticsIdentity identity(analytics, auth, profile, [] { return kNow; });

        emit backend.auth().authStateChanged(signedInState(AuthChangeEvent::signedIn, "u1", kNow.addSecs(-90).toString(Qt::ISODate)));
        // The same user signing in again sends the id and role but no second event; the token
        // refresh below does likewise.
        emit backend.auth().authStateChanged(signedInState(AuthChangeEvent::signedIn, "u1", kNow.addSecs(-90).toString(Qt::ISODate)));
        emit backend.auth().authStateChanged(signedInState(AuthChangeEvent::tokenRefreshed, "u1", {}));
        // Signing out clears the user id and also forgets who was recorded, so the same "u1"
        // counts as a new sign-in afterwards.
        emit backend.auth().authStateChanged(AuthState{AuthChangeEvent::signedOut, std::nullopt});
        // An account from 2020 is far past the two-minute limit, hence "login", and the anonymous
        // flag is reported as 1.
        emit backend.auth().authStateChanged(signedInState(AuthChangeEvent::signedIn, "u1", "2020-01-01T00:00:00Z", true));

        // Nothing waits between the signals and this check, so the calls must have been made by
        // the time each emit returns.
        QCOMPARE(callLines(client), (QStringList{
            "user_id=u1", "event sign_up is_anonymous:0", "user_property user_role=user",
            "user_id=u1", "user_property user_role=user",
            "user_id=u1", "user_property user_role=user",
            "user_id",
            "user_id=u1", "event login is_anonymous:1", "user_property user_role=user"}));
    }

    void userPropertiesFollowTheProfile_data()
    {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no language") << false << QString() << QStringList{"user_property user_role=user"};
        // "NONE" and "ORIGINAL" are settings and not languages, so they send no
        // language_preference; the role is sent regardless.
        QTest::newRow("NONE") << false << "NONE" << QStringList{"user_property user_role=user"};
        QTest::newRow("ORIGINAL") << true << "ORIGINAL" << QStringList{"user_property user_role=staff"};
        QTest::newRow("a language") << false << "my"
                                    << QStringList{"user_property language_preference=my", "user_property user_role=user"};
    }

    void userPropertiesFollowTheProfile()
    {
        QFETCH(bool, staff);
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        FakeAnalyticsClient client;
        Analytics analytics(&client);
        BackendClient backend(quietOptions());
        AuthStateNotifier auth(backend.auth());
        FixedProfile profile;
        AnalyticsIdentity identity(analytics, auth, profile, [] { return kNow; });

        profile.staff = staff;
        // A null string in the data row means that no language is set, which leaves the optional
        // empty; "NONE" is a real value and is passed on.
        if (!language.isNull())
            profile.language = language;
        // No user has signed in here, and the expected lines show the properties being sent all
        // the same, with no user_id call.
        emit profile.changed();

        QCOMPARE(callLines(client), lines);
    }
};

QTEST_GUILESS_MAIN(TestAnalytics)
#include "tst_analytics.moc"
