// The survey's answers reach the user's own profiles row on the stand-in backend, in the order chosen, and a
// source the profile already has is kept.
#include "features/onboarding/post_signup_preferences.h"

#include "await_task.h"
#include "keychain/in_memory_keychain_store.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTest>

using namespace corvella;

// Saves survey answers through the real profile update and reads the row back from the backend
// fixture to see what was stored. The backend is started and the user signed in once, so both
// tests share one client, one user and one profiles row. Their order therefore matters: Qt Test
// runs slots as declared, and the first test needs the row still without answers. Each test has
// its own keychain, so no answered flag carries over.
class TestPostSignupProfile : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;

    // Queries the backend anew on each call, so the checks see the stored row and not the values
    // that were sent.
    QJsonObject profileRow()
    {
        PostgrestQuery query = m_client->from(QStringLiteral("profiles"));
        query.select(QStringLiteral("use_cases,acquisition_source")).eq(QStringLiteral("id"), m_userId);
        return awaitTask(query.execute()).rows().first().toObject();
    }

    // The keychain is held by pointer and must outlive the save; the tests keep it on their stack
    // until awaitTask returns.
    PostSignupSave save(InMemoryKeychainStore &keychain, std::optional<OnboardingProfile> profile)
    {
        PostSignupSave s;
        s.keychain = &keychain;
        s.userId = m_userId;
        s.profile = std::move(profile);
        // m_client keeps ownership. The QPointer turns null if the client is destroyed, so the
        // callback never holds a dangling pointer.
        QPointer<BackendClient> client(m_client.get());
        s.updateProfile = [client](QString userId, QJsonObject columns) {
            return updateProfileAnswers(client, std::move(userId), std::move(columns));
        };
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // Also fills in m_userId, which the row queries and the answered key depend on.
        m_client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void answersGoIntoTheProfileInTheirOrder()
    {
        // GIVEN a new profile without answers
        InMemoryKeychainStore keychain;
        QVERIFY(profileRow().value(QStringLiteral("use_cases")).isNull());

        // WHEN Finish saves meetings after work was removed and added again
        PostSignupChoices choices;
        for (const QString &id : {QStringLiteral("work"), QStringLiteral("meetings"), QStringLiteral("work"), QStringLiteral("work")})
            choices.toggleUseCase(id);
        choices.chooseSource(QStringLiteral("friend"));
        awaitTask(savePostSignupPreferences(save(keychain, OnboardingProfile{}), choices.useCases(), choices.source()));

        // THEN the row holds them in the order chosen
        const QJsonObject row = profileRow();
        QCOMPARE(row.value(QStringLiteral("use_cases")).toArray(), (QJsonArray{QStringLiteral("meetings"), QStringLiteral("work")}));
        QCOMPARE(row.value(QStringLiteral("acquisition_source")).toString(), QStringLiteral("friend"));
        QCOMPARE(keychain.items().value(postSignupAnsweredKey(m_userId)), QStringLiteral("true"));
    }

    void aProfileWithASourceKeepsIt()
    {
        // GIVEN a profile whose source is known already
        PostgrestQuery setting = m_client->from(QStringLiteral("profiles"));
        // The eq filter limits the update to this user's row.
        setting.update(QJsonObject{{QStringLiteral("acquisition_source"), QStringLiteral("event")}}).eq(QStringLiteral("id"), m_userId);
        awaitTask(setting.execute());
        InMemoryKeychainStore keychain;
        // Built by hand to agree with the row just written. The save judges by this loaded copy,
        // so without the source here tiktok would be sent and replace event.
        OnboardingProfile loaded;
        loaded.acquisitionSource = QStringLiteral("event");

        awaitTask(savePostSignupPreferences(save(keychain, loaded), {QStringLiteral("health")}, QStringLiteral("tiktok")));

        const QJsonObject row = profileRow();
        // Only health remains: the new list replaces the meetings and work stored by the test
        // before and is not merged with them.
        QCOMPARE(row.value(QStringLiteral("use_cases")).toArray(), (QJsonArray{QStringLiteral("health")}));
        QCOMPARE(row.value(QStringLiteral("acquisition_source")).toString(), QStringLiteral("event"));
    }
};

QTEST_GUILESS_MAIN(TestPostSignupProfile)
#include "tst_post_signup_profile.moc"
