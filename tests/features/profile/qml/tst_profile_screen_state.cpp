#include "features/profile/profile_name_rules.h"
#include "features/profile/qml/profile_screen_state.h"
#include "domain/profile/state/profile_photo_picker.h"

#include "profile_world.h"
#include "optional_text_metatype.h"

#include <QCoroSignal>
#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

// Holds the dialog open until the test lets it answer, counting how often it was opened.
class HeldPhotoPicker : public ProfilePhotoPicker
{
    Q_OBJECT
public:
    QCoro::Task<std::optional<QString>> pick() override
    {
        ++opened;
        co_await qCoro(this, &HeldPhotoPicker::answered);
        co_return std::optional<QString>();
    }
    int opened = 0;

signals:
    void answered();
};

QString storedName(BackendFixture &backend, const QString &userId)
{
    const QJsonArray rows = backend.request("GET", "/rest/v1/profiles?id=eq." + userId, {}, backend.serviceKey()).array();
    return rows.isEmpty() ? QString() : rows.first().toObject().value("display_name").toString();
}

} // namespace

// The profile page's name field and photo over the stand-in, as a person types, saves and taps.
class TestProfileScreenState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void theNameIsDirtyWhenItsTrimmedTextDiffers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("saved");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("the saved name with spaces around") << " Ann  " << std::optional<QString>("Ann") << false << true;
        QTest::newRow("emptied") << "" << std::optional<QString>("Ann") << true << false;
        QTest::newRow("only spaces over a saved name") << "   " << std::optional<QString>("Ann") << true << false;
        QTest::newRow("no saved name, empty field") << "" << std::optional<QString>() << false << false;
        QTest::newRow("no saved name, spaces") << "  " << std::optional<QString>() << false << false;
        QTest::newRow("a new name") << "Bo" << std::optional<QString>() << true << true;
        QTest::newRow("a saved name with spaces of its own") << "Ann" << std::optional<QString>(" Ann ") << false << true;
        QTest::newRow("another name") << "Anna" << std::optional<QString>("Ann") << true << true;
    }
    void theNameIsDirtyWhenItsTrimmedTextDiffers()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, saved);
        QFETCH(bool, dirty);
        QFETCH(bool, canSave);
        QCOMPARE(profileNameIsDirty(text, saved), dirty);
        QCOMPARE(profileNameCanSave(text), canSave);
    }

    void theFieldIsFilledOnceAndTakesSixtyCharacters()
    {
        // GIVEN a profile named Ann and the page over it
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        awaitTask(profiles.updateProfile(QStringLiteral("Ann"), std::nullopt));
        ProfileScreenState page;
        QSignalSpy seeded(&page, &ProfileScreenState::seededWith);
        page.attach(&profiles, &world.scope.read(currentUserProvider));
        QCOMPARE(seeded.size(), 1);
        QCOMPARE(page.nameText(), QStringLiteral("Ann"));
        QVERIFY(!page.dirty());

        // WHEN 61 characters are typed, THEN the 61st is not taken
        page.setNameText(QString(61, QLatin1Char('x')));
        QCOMPARE(page.nameText().size(), 60);
        QVERIFY(page.dirty());

        // WHEN the profile changes under the page, THEN what was typed stays
        awaitTask(profiles.refreshProfile());
        QCOMPARE(seeded.size(), 1);
        QCOMPARE(page.nameText(), QString(60, QLatin1Char('x')));
    }

    void theStoredNameIsTheTrimmedText()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        ProfileScreenState page;
        page.attach(&profiles, &world.scope.read(currentUserProvider));
        QSignalSpy saved(&page, &ProfileScreenState::saved);

        // WHEN " Bo " is saved
        page.setNameText(QStringLiteral(" Bo "));
        QVERIFY(page.canSave());
        page.save();

        // THEN the row holds "Bo", the field keeps what was typed and nothing is left to save
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(storedName(m_backend, world.userId), QStringLiteral("Bo"));
        QCOMPARE(page.nameText(), QStringLiteral(" Bo "));
        QVERIFY(!page.dirty());
        QVERIFY(!page.saving());
    }

    void onlySpacesAreNotSaved()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        awaitTask(profiles.updateProfile(QStringLiteral("Ann"), std::nullopt));
        ProfileScreenState page;
        page.attach(&profiles, &world.scope.read(currentUserProvider));

        page.setNameText(QStringLiteral("   "));
        QVERIFY(page.nameMissing());
        page.save();

        QVERIFY(!page.saving());
        QCOMPARE(storedName(m_backend, world.userId), QStringLiteral("Ann"));
    }

    void aTapWhileThePhotoChangesIsIgnored()
    {
        ProfileWorld world(m_backend);
        auto *picker = new HeldPhotoPicker;
        world.scope.overrideWith(profilePhotoPickerProvider, [picker](ProviderScope &) -> std::unique_ptr<ProfilePhotoPicker> {
            return std::unique_ptr<ProfilePhotoPicker>(picker);
        });
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        ProfileScreenState page;
        page.attach(&profiles, &world.scope.read(currentUserProvider));

        // WHEN the photo is tapped twice while its dialog is open
        page.pickAvatar();
        QTRY_COMPARE(picker->opened, 1);
        QVERIFY(page.uploading());
        page.pickAvatar();

        // THEN one dialog opened; once it is cancelled the page takes taps again and says nothing
        QSignalSpy failed(&page, &ProfileScreenState::failed);
        emit picker->answered();
        QTRY_VERIFY(!page.uploading());
        QCOMPARE(picker->opened, 1);
        QCOMPARE(failed.size(), 0);
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestProfileScreenState)
#include "tst_profile_screen_state.moc"
