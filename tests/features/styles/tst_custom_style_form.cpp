/*
 * Exercises the custom style form without a backend: its error texts, the check that allows
 * saving, the level buttons, the length limits and the conversion between a stored row and a
 * style. Most tests build a form, feed its setters as the page would and read the derived values
 * back. The stored row helper serves both the editing test and the round trip, so its keys have to
 * match what the conversion writes.
 */
#include "features/styles/custom_style_form_state.h"

#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/current_app_locale.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

const QString kPermission = QStringLiteral("You don't have permission to save styles. Please sign in again.");
const QString kNetwork = QStringLiteral("Network error. Check your connection and try again.");

// The round trip compares whole maps, so this row needs exactly the keys and value types that
// userStyleMap writes; an extra or missing key fails that test.
QVariantMap storedRow(const QString &level)
{
    return QVariantMap{{"id", "s1"}, {"user_id", "u"}, {"name", "Mine"}, {"description", ""},
                       {"prompt_instruction", "Be brief."}, {"level", level}, {"sort_order", 2}};
}

} // namespace

// The custom style form's decisions: when it may save, which level shows chosen, what a failure reads.
class TestCustomStyleForm : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }
    // The locale outlives a test object, so it is cleared once the last test has run.
    void cleanupTestCase() { setCurrentAppLocale(std::nullopt); }

    void readableError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("row-level security") << "rls-text" << kPermission;
        QTest::newRow("RLS in capitals") << "RLS" << kPermission;
        // An empty expectation means the failure gets no text of its own and falls through to
        // friendlyErrorMessage. The abbreviation counts only in capitals, so this row takes that
        // path.
        QTest::newRow("rls in small letters is not") << "rls" << QString();
        QTest::newRow("a transient failure") << "transient" << kNetwork;
        // The thrown text begins with a capital "Network", so this match does not depend on small
        // letters.
        QTest::newRow("network in the text") << "network" << kNetwork;
        QTest::newRow("anything else") << "other" << QString();
    }

    void readableError()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // An exception_ptr keeps the thrown type, which lets the transient row be known by
        // TimeoutError alone: its text, "no answer", says nothing about a network.
        std::exception_ptr failure;
        if (kind == QLatin1String("rls-text"))
            failure = std::make_exception_ptr(std::runtime_error("new row violates row-level security policy for table \"user_styles\""));
        else if (kind == QLatin1String("RLS"))
            failure = std::make_exception_ptr(std::runtime_error("RLS refused the write"));
        else if (kind == QLatin1String("rls"))
            failure = std::make_exception_ptr(std::runtime_error("rls refused the write"));
        else if (kind == QLatin1String("transient"))
            failure = std::make_exception_ptr(TimeoutError(QStringLiteral("no answer")));
        else if (kind == QLatin1String("network"))
            failure = std::make_exception_ptr(std::runtime_error("Network is unreachable"));
        else
            failure = std::make_exception_ptr(std::runtime_error("the disk is full"));
        QCOMPARE(CustomStyleFormState::readableError(failure), expected.isEmpty() ? friendlyErrorMessage(failure) : expected);
    }

    void canSubmitNeedsANameAndInstructions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("instructions");
        QTest::addColumn<bool>("can");
        QTest::newRow("both") << "Mine" << "Be brief." << true;
        // Text made only of white space counts as empty; the next row shows the same for tabs and
        // line breaks.
        QTest::newRow("a name of spaces") << "   " << "Be brief." << false;
        QTest::newRow("instructions of spaces") << "Mine" << " \n\t " << false;
        QTest::newRow("nothing") << "" << "" << false;
    }

    void canSubmitNeedsANameAndInstructions()
    {
        QFETCH(QString, name);
        QFETCH(QString, instructions);
        CustomStyleFormState form;
        form.setName(name);
        form.setInstructions(instructions);
        QTEST(form.canSubmit(), "can");
    }

    void creatingStartsAtMedium()
    {
        CustomStyleFormState form;
        QVERIFY(!form.editing());
        QCOMPARE(form.level(), QStringLiteral("MEDIUM"));
        // Index 1 is the medium button and index 2, used in the next test, the high one, so the
        // order of the options is part of what is checked.
        QCOMPARE(form.levelOptions().at(1).toMap().value("selected").toBool(), true);
    }

    void aStoredLevelOutsideTheThreeSelectsNoButtonAndStays()
    {
        CustomStyleFormState form;
        // Loading a row is what turns the form from creating to editing. The level "low" in small
        // letters matches none of the options, and it must be kept as stored, not normalised, or
        // saving an untouched form would change it.
        form.setInitial(storedRow(QStringLiteral("low")));
        QVERIFY(form.editing());
        QCOMPARE(form.level(), QStringLiteral("low"));
        for (const QVariant &option : form.levelOptions())
            QVERIFY(!option.toMap().value("selected").toBool());
        // Choosing a button replaces the odd level, after which selection works as usual.
        form.setLevel(QStringLiteral("HIGH"));
        QVERIFY(form.levelOptions().at(2).toMap().value("selected").toBool());
    }

    void limitsHoldForPastedText()
    {
        CustomStyleFormState form;
        // The setters cut text that is too long instead of refusing it: 70 characters become 60,
        // 130 become 120 and 2100 become 2000. The limit therefore holds even when no input field
        // enforces it.
        form.setName(QString(70, QLatin1Char('n')));
        form.setDescription(QString(130, QLatin1Char('d')));
        form.setInstructions(QString(2100, QLatin1Char('i')));
        QCOMPARE(form.name().size(), 60);
        QCOMPARE(form.description().size(), 120);
        QCOMPARE(form.instructions().size(), 2000);
    }

    void aRowRoundTrips()
    {
        const std::optional<UserStyle> style = userStyleFromMap(storedRow(QStringLiteral("HIGH")));
        QVERIFY(style);
        QCOMPARE(style->sortOrder, 2);
        // Reading a row and writing it back must give the same map, with the sort order still the
        // number 2 and the empty description still present.
        QCOMPARE(userStyleMap(*style), storedRow(QStringLiteral("HIGH")));
        // A map without the fields of a style yields no style instead of a blank one.
        QVERIFY(!userStyleFromMap({}));
    }
};

QTEST_GUILESS_MAIN(TestCustomStyleForm)
#include "tst_custom_style_form.moc"
