/*
 * Checks the ready-made questions offered in a note's chat and how they are mixed with questions
 * of the note's own. noteChatPrompts() gives the built-in list in the current app language;
 * noteQuestionPrompts() takes the own questions first and fills up from that list to three. The
 * language is shared state, so it is set to English before the first test, and the Burmese test
 * must put it back.
 */
#include "core/l10n/current_app_locale.h"
#include "domain/chat/models/note_chat_prompts.h"

#include <QTest>

using namespace corvella;

// The data table below keeps whole prompt lists in its columns, which takes a type known to Qt's
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<corvella::SuggestedPrompt>)

namespace {

// Label and prompt are the same text, so comparing prompts is enough to recognise an own question.
SuggestedPrompt ownAsk(const QString &text)
{
    return {QStringLiteral("question"), text, text};
}

QStringList promptTexts(const QList<SuggestedPrompt> &prompts)
{
    QStringList texts;
    for (const SuggestedPrompt &prompt : prompts)
        texts.append(prompt.prompt);
    return texts;
}

} // namespace

class TstNoteChatPrompts : public QObject
{
    Q_OBJECT

private slots:
    // The tests compare with literal English, so the result must not depend on the language of the
    // machine.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentAppLocale(std::nullopt); }

    void theEightAreTheNoteQuestionsInOrder()
    {
        const QList<SuggestedPrompt> prompts = noteChatPrompts();
        QStringList labels;
        for (const SuggestedPrompt &prompt : prompts)
            labels.append(prompt.label);
        QCOMPARE(labels, (QStringList{"Summarize", "Action items", "Key takeaways", "Outline", "Quiz me",
                                      "Explain simply", "Devil's advocate", "Next steps"}));
        QCOMPARE(prompts.at(0).prompt, QStringLiteral("Summarize this note concisely."));
        QCOMPARE(prompts.at(6).prompt, QString::fromUtf8("Play devil's advocate — what are the strongest "
                                                         "counterarguments to the ideas in this note?"));
        QCOMPARE(prompts.at(7).prompt,
                 QStringLiteral("Suggest strategic next steps and follow-up questions based on this note."));
    }

    void questionPromptsTakeOwnFirstThenFillToThree_data()
    {
        // The expected texts are taken from the built-in list, so this table checks choice and
        // order, while the test above checks the wording. It runs after initTestCase(), hence in
        // English.
        const QList<SuggestedPrompt> eight = noteChatPrompts();
        const QString summary = eight.at(0).prompt;
        const QString actions = eight.at(1).prompt;
        const QString takeaways = eight.at(2).prompt;
        const QString outline = eight.at(3).prompt;
        QTest::addColumn<QList<SuggestedPrompt>>("own");
        QTest::addColumn<bool>("hasOverview");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no own questions, no overview") << QList<SuggestedPrompt>() << false
                                                       << QStringList{summary, actions, takeaways};
        // The summary is skipped, not left as a gap: the three places go to the second, third and
        // fourth prompts.
        QTest::newRow("an overview drops the summary") << QList<SuggestedPrompt>() << true
                                                       << QStringList{actions, takeaways, outline};
        QTest::newRow("three own questions only")
            << QList<SuggestedPrompt>{ownAsk("Who pays?"), ownAsk("When is it due?"), ownAsk("Who decides?")} << false
            << QStringList{"Who pays?", "When is it due?", "Who decides?"};
        QTest::newRow("one own question fills up with the built-in ones")
            << QList<SuggestedPrompt>{ownAsk("Who pays?")} << true << QStringList{"Who pays?", actions, takeaways};
        // Blanks are ignored when comparing but kept in the result: the own question stays with
        // its two leading spaces, the built-in twin is dropped, and the filling goes on with
        // takeaways and outline.
        QTest::newRow("an own question equal to a built-in one shows once")
            << QList<SuggestedPrompt>{ownAsk(QStringLiteral("  ") + actions)} << true
            << QStringList{QStringLiteral("  ") + actions, takeaways, outline};
        // The two differ only by a trailing blank, so the first is kept and two places remain for
        // built-in prompts.
        QTest::newRow("own questions repeated show once")
            << QList<SuggestedPrompt>{ownAsk("Who pays?"), ownAsk("Who pays? ")} << false
            << QStringList{"Who pays?", summary, actions};
    }

    void questionPromptsTakeOwnFirstThenFillToThree()
    {
        QFETCH(QList<SuggestedPrompt>, own);
        QFETCH(bool, hasOverview);
        QFETCH(QStringList, expected);
        QCOMPARE(promptTexts(noteQuestionPrompts(own, hasOverview, noteChatPrompts())), expected);
    }

    void burmeseWordsAreSentInBurmese()
    {
        setCurrentAppLocale(QStringLiteral("my"));
        const QList<SuggestedPrompt> prompts = noteChatPrompts();
        // English returns before the first check, because a failing check leaves the function at
        // once and would leave Burmese set.
        setCurrentAppLocale(QStringLiteral("en"));
        QCOMPARE(prompts.size(), 8);
        for (const SuggestedPrompt &prompt : prompts)
            QVERIFY2(prompt.prompt != QStringLiteral("Summarize this note concisely.") && !prompt.prompt.isEmpty(),
                     qPrintable(prompt.icon));
        // U+1021 is a letter of the Burmese script, so the summary is really in that script and
        // not just different from the English.
        QVERIFY(prompts.at(0).prompt.contains(QChar(0x1021)));
    }
};

QTEST_GUILESS_MAIN(TstNoteChatPrompts)
#include "tst_note_chat_prompts.moc"
