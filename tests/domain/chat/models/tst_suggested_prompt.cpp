/*
 * Checks the built-in prompts offered for the whole library: their number, order and wording in
 * English, and what a change of app language does to them. libraryPrompts() reads the current
 * language when it is called and returns a finished list. A list already taken therefore keeps its
 * words, and a caller has to ask again to get the new ones.
 */
#include "core/l10n/current_app_locale.h"
#include "domain/chat/models/suggested_prompt.h"

#include <QRegularExpression>
#include <QTest>

using namespace corvella;

class TstSuggestedPrompt : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, also after a failed one, so a language set in one test does not reach
    // the next.
    void cleanup() { setCurrentAppLocale(std::nullopt); }

    void libraryPromptsAreTheEightInOrder()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        const QList<SuggestedPrompt> prompts = libraryPrompts();
        QCOMPARE(prompts.size(), 8);
        QStringList labels;
        for (const SuggestedPrompt &prompt : prompts) {
            // Labels are gathered first and compared as one list, so a swapped pair fails as
            // surely as a changed word.
            labels.append(prompt.label);
            QVERIFY(!prompt.icon.isEmpty());
        }
        QCOMPARE(labels, (QStringList{"What's on my plate?", "Recent themes", "Find connections", "Brainstorm",
                                      "Find gaps", "Quiz me", "Forgotten ideas", "Suggest a project"}));
        QCOMPARE(prompts.at(0).prompt, QStringLiteral("What outstanding action items are spread across my notes? "
                                                      "Highlight what needs attention now."));
        QCOMPARE(prompts.at(3).prompt,
                 QString::fromUtf8("Brainstorm with me — based on my notes, what's worth exploring next?"));
        QCOMPARE(prompts.at(5).prompt,
                 QStringLiteral("Quiz me with 5 questions based on something interesting from my notes."));
        QCOMPARE(prompts.at(7).prompt, QStringLiteral("Based on patterns in my notes, suggest a project I could start."));
    }

    void aLanguageChangeRewordsNewListsOnly()
    {
        // GIVEN a list taken while the app is in English
        setCurrentAppLocale(QStringLiteral("en"));
        // Taken before the switch and compared afterwards, so it must hold its own words and not
        // look them up later.
        const QList<SuggestedPrompt> before = libraryPrompts();

        // WHEN the app switches to Burmese and the prompts are asked for again
        setCurrentAppLocale(QStringLiteral("my"));
        const QList<SuggestedPrompt> after = libraryPrompts();

        // THEN the new list is Burmese, sent in Burmese, while the earlier one keeps its English words
        QCOMPARE(after.size(), 8);
        for (int i = 0; i < after.size(); ++i) {
            QVERIFY2(after.at(i).prompt != before.at(i).prompt, qPrintable(before.at(i).label));
            // The range is the Burmese block of Unicode. One character from it is enough, so a
            // prompt may also hold Latin letters or digits.
            QVERIFY(after.at(i).prompt.contains(QRegularExpression(QStringLiteral("[\\x{1000}-\\x{109F}]"))));
            // The icon does not depend on the language, which also shows that both lists run in
            // the same order.
            QCOMPARE(after.at(i).icon, before.at(i).icon);
        }
        QCOMPARE(before.at(0).label, QStringLiteral("What's on my plate?"));
    }
};

QTEST_GUILESS_MAIN(TstSuggestedPrompt)
#include "tst_suggested_prompt.moc"
