/*
 * Runs the state objects of both style pickers against a local backend, from a tap through the
 * style library to the stored rows. The backend starts once and is reset before each test, and
 * each test then builds its own world and picker on it. Most tests wait until the library,
 * templates and custom styles have loaded, because a tap is judged against those lists. Injected
 * faults make a single kind of request fail or lag, which shows what the pickers keep when a write
 * goes wrong.
 */
#include "features/styles/refinement_picker_state.h"
#include "features/styles/style_picker_state.h"

#include "core/l10n/current_app_locale.h"
#include "domain/styles/state/style_catalogue_providers.h"
#include "domain/styles/state/unified_style_library.h"

#include "style_world.h"

#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

QStringList rowIds(const QVariantList &rows)
{
    QStringList ids;
    for (const QVariant &row : rows)
        ids << row.toMap().value("id").toString();
    return ids;
}

// Tabs are found by kind, so the tests do not depend on their position; −1 means there is no such
// tab.
int tabIndex(const RefinementPickerState &picker, const QString &kind)
{
    const QVariantList tabs = picker.tabs();
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i).toMap().value("kind").toString() == kind)
            return i;
    }
    return -1;
}

// A tap before these lists arrive could find no template to add, or take a held style for a
// missing one.
void waitForStyles(StyleWorld &world)
{
    waitForLibrary(world.library());
    QTRY_VERIFY(!world.scope.read(styleTemplatesProvider).state().isLoading());
    QTRY_VERIFY(!world.custom().state().isLoading());
}

} // namespace

// The two pickers' state over the stand-in: what a tap adds to the library, what a pick changes, and that
// nothing is touched once a picker has gone.
class TestStylePickersBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        // The start is checked here because the tests have nothing to talk to without it.
        QVERIFY(m_backend.start());
    }
    void init() { QVERIFY(m_backend.reset()); }

    void aCatalogueTapAddsOnceAndSaysSo()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        RefinementPickerState picker;
        picker.setCurrentLanguage(QStringLiteral("ORIGINAL"));
        picker.setScope(&world.scope);
        // The spy is attached before the tap, so a signal sent early is not missed.
        QSignalSpy saved(&picker, &RefinementPickerState::savedToLibrary);
        QVERIFY(!picker.canSubmit());

        picker.selectTab(tabIndex(picker, "all"));
        picker.tapStyle(QStringLiteral("email"));

        QCOMPARE(picker.selectedStyleIdText(), QStringLiteral("email"));
        // Choosing a style is enough to submit; the write to the library may still be running at
        // this point.
        QVERIFY(picker.canSubmit());
        QTRY_COMPARE(saved.size(), 1);
        waitForLibrary(world.library());
        QVERIFY(world.library().holds(QStringLiteral("email")));
        // Picked again once the library has it: nothing more is added.
        picker.tapStyle(QStringLiteral("email"));
        // An absent signal cannot be polled for, so the test gives a wrong second addition a fixed
        // time to show up.
        QTest::qWait(200);
        QCOMPARE(saved.size(), 1);
        // The stored rows are counted too, since a second insert could happen without another
        // signal.
        QCOMPARE(world.storedRows("user_style_library").size(), 4);
        // A library style on the user's tab never adds.
        picker.selectTab(tabIndex(picker, "mine"));
        picker.tapStyle(QStringLiteral("meeting-notes"));
        QTest::qWait(200);
        QCOMPARE(saved.size(), 1);
    }

    void aFailedAddIsSilentAndKeepsTheSelection()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        // The fault covers one POST to the library table, so the loading before it is unaffected
        // and only the addition fails.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "user_style_library"}, {"method", "POST"}, {"status", 500}, {"count", 1}}));
        RefinementPickerState picker;
        picker.setScope(&world.scope);
        QSignalSpy saved(&picker, &RefinementPickerState::savedToLibrary);
        picker.selectTab(tabIndex(picker, "all"));
        picker.tapStyle(QStringLiteral("essay"));
        QTest::qWait(500);
        QCOMPARE(saved.size(), 0);
        // The choice does not hang on the addition, so a user whose write failed can still submit
        // the style.
        QCOMPARE(picker.choices().value("styleId").toString(), QStringLiteral("essay"));
    }

    void aDismissalWhileTheAddRunsTouchesNothing()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "user_style_library"}, {"method", "POST"}, {"delay_ms", 400}, {"count", 1}}));
        // Held by pointer so that it can be destroyed in the middle of the test.
        auto picker = std::make_unique<RefinementPickerState>();
        picker->setScope(&world.scope);
        picker->selectTab(tabIndex(*picker, "all"));
        picker->tapStyle(QStringLiteral("essay"));
        // The delay of 400 ms keeps the request open at this moment, so its answer arrives after
        // the picker has gone. The work belongs to the library, and the continuation must not
        // reach into the destroyed picker.
        picker.reset();
        // The addition still completes in the library.
        QTRY_VERIFY_WITH_TIMEOUT(world.library().holds(QStringLiteral("essay")), 5000);
    }

    void keepOriginalLocksTheToggleAndKeepsTheLanguage()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        RefinementPickerState picker;
        picker.setRewrite(true);
        picker.setCurrentStyleId(QStringLiteral("meeting-notes"));
        picker.setCurrentLanguage(QStringLiteral("ORIGINAL"));
        picker.setScope(&world.scope);
        QCOMPARE(picker.submitLabel(), QStringLiteral("Regenerate again"));
        QCOMPARE(picker.currentCard().value("id").toString(), QStringLiteral("meeting-notes"));

        // False means that the tap itself switched to the translate target, here English because
        // the current language is the original. A tap while a translation is already chosen
        // returns true instead.
        QVERIFY(!picker.tapTranslate());
        QCOMPARE(picker.selectedLanguage(), QStringLiteral("ENGLISH"));
        QCOMPARE(picker.submitLabel(), QStringLiteral("Translate"));
        picker.tapStyle(QStringLiteral("keep-original"));
        QVERIFY(picker.keepOriginalLocked());
        // The style now differs from the current one, and that outranks the language change, so
        // the label goes from "Translate" to "Rewrite". The locked toggle still leaves English in
        // the choices.
        QCOMPARE(picker.submitLabel(), QStringLiteral("Rewrite"));
        QCOMPARE(picker.choices(), (QVariantMap{{"styleId", "keep-original"}, {"language", "ENGLISH"}}));
    }

    void theLanguagePickerMovesTheTranslateTarget()
    {
        StyleWorld world(m_backend);
        RefinementPickerState picker;
        picker.setCurrentLanguage(QStringLiteral("JAPANESE"));
        picker.setScope(&world.scope);
        QCOMPARE(picker.translateTarget(), QStringLiteral("JAPANESE"));
        QVERIFY(picker.translateLabel().contains(QLatin1String("Japanese")));
        // Starts from the original, so the next tap has something to switch; with Japanese still
        // chosen it would return true.
        picker.tapKeepOriginal();
        QVERIFY(!picker.tapTranslate());
        QCOMPARE(picker.selectedLanguage(), QStringLiteral("JAPANESE"));
        // Same as source in the language picker: back to the original, the target stays.
        QVERIFY(picker.tapTranslate());
        picker.languagePicked(QStringLiteral("ORIGINAL"));
        QVERIFY(picker.originalActive());
        QCOMPARE(picker.translateTarget(), QStringLiteral("JAPANESE"));
        // A real language moves the target, unlike the original just above, so a later tap on
        // translate would go back to French.
        picker.languagePicked(QStringLiteral("FRENCH"));
        QCOMPARE(picker.translateTarget(), QStringLiteral("FRENCH"));
    }

    void aPickSavedAsDefaultChangesTheStyleInUseAndTheProfile()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        // The stored default must have arrived first, since it is what the picker marks when no
        // current style is given.
        QTRY_COMPARE(world.storedDefault(), std::optional<QString>("keep-original"));
        StylePickerState picker;
        picker.setProperty("saveAsDefault", true);
        picker.setScope(&world.scope);
        QCOMPARE(picker.markedStyleId(), std::optional<QString>("keep-original"));

        QCOMPARE(picker.pick(QStringLiteral("clean-transcript")), QStringLiteral("clean-transcript"));

        // The style in use changes at once, whereas the profile is written in the background and
        // has to be polled for.
        QCOMPARE(world.scope.read(selectedStyleProvider).styleId(), std::optional<QString>("clean-transcript"));
        QTRY_COMPARE(world.storedDefault(), std::optional<QString>("clean-transcript"));
    }

    void aFailedDefaultWriteOnlyLogs()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        // The profile is loaded before the fault is set, so that only the write of the default can
        // fail.
        waitForLoad(world.profiles());
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "profiles"}, {"method", "PATCH"}, {"status", 503}, {"count", -1}}));
        StylePickerState picker;
        picker.setProperty("saveAsDefault", true);
        picker.setScope(&world.scope);

        picker.pick(QStringLiteral("meeting-notes"));
        QTest::qWait(500);

        // The pick stays in use for the session although the stored default is still the old one:
        // a failed write does not roll it back.
        QCOMPARE(world.scope.read(selectedStyleProvider).styleId(), std::optional<QString>("meeting-notes"));
        QCOMPARE(world.storedDefault(), std::optional<QString>("keep-original"));
    }

    void withoutSaveAsDefaultAPickChangesNothing()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        StylePickerState picker;
        // A picker given its own current style marks that one and not the style in use, which
        // stays "keep-original" throughout.
        picker.setCurrentStyleId(QStringLiteral("essay"));
        picker.setScope(&world.scope);
        QCOMPARE(picker.markedStyleId(), std::optional<QString>("essay"));
        picker.pick(QStringLiteral("meeting-notes"));
        QTest::qWait(200);
        QCOMPARE(world.scope.read(selectedStyleProvider).styleId(), std::optional<QString>("keep-original"));
    }

    void aCatalogueAddMovesTheTemplateIntoTheLibrary()
    {
        StyleWorld world(m_backend);
        waitForStyles(world);
        StylePickerState picker;
        picker.setScope(&world.scope);
        picker.toggleCatalogue();
        // Shown in the catalogue and absent from the library beforehand, so the checks after the
        // addition prove a move.
        QVERIFY(rowIds(picker.catalogueRows()).contains("essay"));
        QVERIFY(!rowIds(picker.libraryRows()).contains("essay"));

        picker.addToLibrary(QStringLiteral("essay"));

        QTRY_VERIFY(rowIds(picker.libraryRows()).contains("essay"));
        // Needs no wait of its own: once the library rows hold the template, the catalogue must
        // already leave it out, or it would appear in both lists.
        QVERIFY(!rowIds(picker.catalogueRows()).contains("essay"));
        QVERIFY(picker.catalogueShown());
    }

private:
    // Shared by the tests, which is why init resets it; rows added by one test would otherwise
    // change the counts and lists of the next.
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestStylePickersBackend)
#include "tst_style_pickers_backend.moc"
