/*
 * Tests the pure rules behind the style lists, with no backend and no notifier instance: static
 * functions get hand-made states and their results are compared. Two asynchronous sources, library
 * templates and custom styles, are merged into one list whose status depends on both. Further
 * tests cover which style is in use, which template seeding makes the default, and the sort order
 * a new custom style gets.
 */
#include "domain/styles/state/style_in_use_notifier.h"
#include "domain/styles/state/unified_style_library.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "domain/styles/state/user_style_library_notifier.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

using Library = AsyncValue<QList<StyleTemplate>>;
using Custom = AsyncValue<QList<UserStyle>>;

// The name falls back to the id, so a template matches a name rule just when the test passes that
// name.
StyleTemplate templateNamed(const QString &id, const QString &name = QString(), int order = 0)
{
    return StyleTemplate{id, name.isEmpty() ? id : name, QString(), std::nullopt, std::nullopt, order};
}

UserStyle customNamed(const QString &id, int order = 0)
{
    return UserStyle{id, QStringLiteral("u"), id, QString(), QString(), QStringLiteral("MEDIUM"), order};
}

std::exception_ptr failure(const char *text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

// Gets at the message by rethrowing. The pointer must not be null, which is why unifiedList calls
// this just for rows that expect an error.
QString failureTextOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return QString::fromUtf8(thrown.what());
    }
}

QStringList itemIds(const QList<StyleItem> &items)
{
    QStringList ids;
    for (const StyleItem &item : items)
        ids << item.id;
    return ids;
}

// Both hold a value, and the states derived from them with reloading() or failed() go on holding
// it. A default-made Library{} or Custom{} is loading and holds nothing.
const Library kLibraryLoaded = Library::data({templateNamed("t1"), templateNamed("t2")});
const Custom kCustomLoaded = Custom::data({customNamed("c1"), customNamed("c2")});

} // namespace

// The unified list over the states of its two sources, the style in use and what seeding picks.
class TestStyleLists : public QObject
{
    Q_OBJECT

private slots:
    void unifiedList_data()
    {
        QTest::addColumn<Library>("library");
        QTest::addColumn<Custom>("custom");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("error");
        QTest::newRow("both loaded: templates first")
            << kLibraryLoaded << kCustomLoaded << int(LoadStatus::data) << QStringList{"t1", "t2", "c1", "c2"} << QString();
        // One source with something to show is enough for data, so the custom styles appear before
        // the library arrives.
        QTest::newRow("library loading, custom loaded")
            << Library{} << kCustomLoaded << int(LoadStatus::data) << QStringList{"c1", "c2"} << QString();
        QTest::newRow("both loading, nothing held") << Library{} << Custom{} << int(LoadStatus::loading) << QStringList{} << QString();
        QTest::newRow("reloading keeps what both hold")
            << kLibraryLoaded.reloading() << kCustomLoaded << int(LoadStatus::data) << QStringList{"t1", "t2", "c1", "c2"} << QString();
        // Once neither source is loading, a failure wins over the loaded list: the custom styles
        // are dropped and the error is reported.
        QTest::newRow("library failed, custom loaded")
            << Library{}.failed(failure("library down")) << kCustomLoaded << int(LoadStatus::error) << QStringList{}
            << "library down";
        // With two failures the library's error is the one passed on.
        QTest::newRow("both failed: the library's error")
            << Library{}.failed(failure("library down")) << Custom{}.failed(failure("custom down")) << int(LoadStatus::error)
            << QStringList{} << "library down";
        QTest::newRow("custom failed") << kLibraryLoaded << Custom{}.failed(failure("custom down")) << int(LoadStatus::error)
                                       << QStringList{} << "custom down";
        // The library failed after an earlier load, so it still holds t1 and t2. While the custom
        // styles are loading, that held list is shown and the failure stays hidden; compare the
        // rows above, where the other source had settled.
        QTest::newRow("library failed while custom still loads: the held list")
            << kLibraryLoaded.failed(failure("library down")) << Custom{} << int(LoadStatus::data) << QStringList{"t1", "t2"}
            << QString();
    }

    void unifiedList()
    {
        QFETCH(Library, library);
        QFETCH(Custom, custom);
        QFETCH(int, status);
        QFETCH(QString, error);
        const UnifiedStyleLibrary::State state = UnifiedStyleLibrary::unify(library, custom);
        QCOMPARE(int(state.status), status);
        QTEST(itemIds(state.value.value_or(QList<StyleItem>{})), "ids");
        // Rows without an error skip this, because their state has no exception to rethrow.
        if (!error.isEmpty())
            QCOMPARE(failureTextOf(state.error), error);
    }

    void plainListJoinsWhatEachHolds()
    {
        // Unlike unify, join has no status to report: a failed library that holds nothing counts
        // as empty, and the custom styles still come through.
        const QList<StyleItem> items = UnifiedStyleLibrary::join(Library{}.failed(failure("x")), kCustomLoaded);
        QCOMPARE(itemIds(items), (QStringList{"c1", "c2"}));
        QVERIFY(items.first().isCustom());
    }

    void styleInUse_data()
    {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<std::optional<QString>>("profileDefault");
        QTest::addColumn<QList<StyleTemplate>>("library");
        QTest::addColumn<std::optional<QString>>("expected");
        const QList<StyleTemplate> library{templateNamed("first"), templateNamed("second")};
        // The rows go down the order of precedence, each taking away the source that won before:
        // the choice of this run, the profile's default, the library's first template, then
        // nothing.
        QTest::newRow("the choice of this run over the profile")
            << std::optional<QString>("picked") << std::optional<QString>("stored") << library << std::optional<QString>("picked");
        QTest::newRow("the profile's default")
            << std::optional<QString>() << std::optional<QString>("stored") << library << std::optional<QString>("stored");
        QTest::newRow("the library's first template")
            << std::optional<QString>() << std::optional<QString>() << library << std::optional<QString>("first");
        QTest::newRow("nothing at all")
            << std::optional<QString>() << std::optional<QString>() << QList<StyleTemplate>{} << std::optional<QString>();
        // A stored default is not looked up in the library, so an id missing from it does not fall
        // back to the first template.
        QTest::newRow("a default not in the library is kept")
            << std::optional<QString>() << std::optional<QString>("deleted-custom") << library
            << std::optional<QString>("deleted-custom");
    }

    void styleInUse()
    {
        QFETCH(std::optional<QString>, chosen);
        QFETCH(std::optional<QString>, profileDefault);
        QFETCH(QList<StyleTemplate>, library);
        QTEST(StyleInUseNotifier::resolve(chosen, profileDefault, library), "expected");
    }

    void seedingPicksKeepOriginalByItsExactName()
    {
        // The named template wins although it stands second.
        QCOMPARE(UserStyleLibraryNotifier::pickDefault({templateNamed("a"), templateNamed("k", "Keep Original")}),
                 QStringLiteral("k"));
        // A difference in case, or the leading space in the next check, breaks the match, and the
        // first template is picked instead.
        QCOMPARE(UserStyleLibraryNotifier::pickDefault({templateNamed("a"), templateNamed("k", "keep original")}),
                 QStringLiteral("a"));
        QCOMPARE(UserStyleLibraryNotifier::pickDefault({templateNamed("a"), templateNamed("k", " Keep Original")}),
                 QStringLiteral("a"));
    }

    void nextSortOrder()
    {
        QCOMPARE(UserCustomStylesNotifier::nextSortOrder({}), 0);
        // The list is not in order on purpose: the highest order, 4, counts, and not the last one,
        // 2, so the result is 5.
        QCOMPARE(UserCustomStylesNotifier::nextSortOrder({customNamed("a", 0), customNamed("b", 4), customNamed("c", 2)}), 5);
    }
};

QTEST_GUILESS_MAIN(TestStyleLists)
#include "tst_style_lists.moc"
