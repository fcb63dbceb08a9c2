/*
 * Checks how PasscodePromptModel passes typed entries to a waiting check and words its title and
 * note. show() opens or changes the prompt, nextEntry() starts waiting for one entry, and submit()
 * or cancel() ends that wait. An entry can be submitted while a check waits and no countdown runs.
 * The wording follows the current app locale, which is shared state, so init() sets it to English
 * before each test or row.
 */
#include "core/app_lock/passcode_prompt_model.h"
#include "core/l10n/current_app_locale.h"
#include "await_task.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

// Needed for the enum columns in texts_data().
Q_DECLARE_METATYPE(corvella::PasscodePromptStep)
Q_DECLARE_METATYPE(corvella::PasscodePromptNote)

class TestPasscodePromptModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void entriesReachTheCheckOnlyWhileItWaitsForOne()
    {
        // GIVEN an open prompt
        PasscodePromptModel prompt;
        prompt.show({.reason = QStringLiteral("Unlock Corvella")});
        QVERIFY(prompt.isOpen());
        // The step was left at its default, and the label shows that this is the unlocking step.
        QCOMPARE(prompt.submitLabel(), QStringLiteral("Unlock"));
        // WHEN nothing waits for an entry, THEN a confirmed one is dropped
        QVERIFY(!prompt.canSubmit());
        // The entry is not kept for later: the wait started below receives "river stone", not this
        // one.
        prompt.submit(QStringLiteral("too early"));
        // WHEN the check waits, THEN the next entry reaches it, and a second one is not taken meanwhile
        auto next = prompt.nextEntry();
        QVERIFY(prompt.canSubmit());
        prompt.submit(QStringLiteral("river stone"));
        // One wait takes one entry, so submitting closes the way at once, even before the check's
        // task is awaited.
        QVERIFY(!prompt.canSubmit());
        QCOMPARE(awaitTask(std::move(next)), std::optional<QString>(QStringLiteral("river stone")));
        // WHEN the person cancels, THEN the check gets none
        auto cancelled = prompt.nextEntry();
        prompt.cancel();
        // Cancelling yields no value at all, which keeps it distinct from an empty entry.
        QCOMPARE(awaitTask(std::move(cancelled)), std::nullopt);
        prompt.close();
        QVERIFY(!prompt.isOpen());
    }

    void waitingCountsDownAndHoldsEntriesBack()
    {
        PasscodePromptModel prompt;
        prompt.show({.note = PasscodePromptNote::waiting, .wait = 30000ms});
        auto next = prompt.nextEntry();
        QCOMPARE(prompt.waitSeconds(), 30);
        // A check is waiting, yet the running countdown alone is enough to hold entries back.
        QVERIFY(!prompt.canSubmit());
        QCOMPARE(prompt.note(), QStringLiteral("Too many wrong tries. Try again in 30 s."));
        QVERIFY(prompt.noteIsError());
        // Showing the prompt again replaces the note and the countdown but leaves the pending wait
        // in place; the cancel() below still ends the same task.
        prompt.show({.note = PasscodePromptNote::waiting, .wait = 1ms});
        // The countdown needs the event loop, which this macro keeps running while it polls for up
        // to 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(prompt.canSubmit(), 3000);
        // When the wait is over, the note changes by itself to ask for another try.
        QCOMPARE(prompt.note(), QStringLiteral("Wrong passcode. Try again."));
        prompt.cancel();
        QCOMPARE(awaitTask(std::move(next)), std::nullopt);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<PasscodePromptStep>("step");
        QTest::addColumn<PasscodePromptNote>("note");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isError");
        // Without a note, the choose step shows the length rule as a hint, not as an error.
        QTest::newRow("choose, English") << "en" << PasscodePromptStep::choose << PasscodePromptNote::none
                                         << "Choose a passcode" << "At least 6 characters." << false;
        QTest::newRow("mismatch, English") << "en" << PasscodePromptStep::choose << PasscodePromptNote::mismatch
                                           << "Choose a passcode" << "The passcodes didn't match. Choose one again." << true;
        QTest::newRow("wrong, Burmese") << "my" << PasscodePromptStep::enter << PasscodePromptNote::wrong
                                        << "Passcode ကို ရိုက်ထည့်ပါ" << "Passcode မှားနေပါတယ်။ ထပ်ကြိုးစားပါ။" << true;
        // The confirm step has no hint, so its line is empty.
        QTest::newRow("confirm, Burmese") << "my" << PasscodePromptStep::confirm << PasscodePromptNote::none
                                          << "Passcode အသစ်ကို ထပ်ရိုက်ပါ" << "" << false;
    }
    void texts()
    {
        QFETCH(QString, language);
        QFETCH(PasscodePromptStep, step);
        QFETCH(PasscodePromptNote, note);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(bool, isError);
        // Set before the prompt is shown, so that its texts are read in the row's language.
        setCurrentAppLocale(language);
        PasscodePromptModel prompt;
        prompt.show({.step = step, .note = note});
        QCOMPARE(prompt.title(), title);
        QCOMPARE(prompt.note(), line);
        QCOMPARE(prompt.noteIsError(), isError);
    }
};

QTEST_GUILESS_MAIN(TestPasscodePromptModel)
#include "tst_passcode_prompt_model.moc"
