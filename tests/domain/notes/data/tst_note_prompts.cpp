/*
 * Checks which actions a note offers for its category and how an action is found again by its key.
 * Two key lists hold the expected sets, and the data functions pair them with categories, using an
 * empty optional for a note without one. The first test compares the offered set and its order;
 * the second looks up single keys, including keys the category does not offer. The tests share no
 * changing state.
 */
#include "domain/notes/data/note_prompts.h"
#include "optional_text_metatype.h"

#include <QSet>
#include <QTest>

using namespace corvella;

namespace {

// Order is kept, so comparing the keys also checks the order in which the actions are offered.
QStringList keysOf(const QList<NoteAction> &actions)
{
    QStringList keys;
    for (const NoteAction &action : actions)
        keys << action.key;
    return keys;
}

const QStringList meetingKeys{"detailed-summary", "concise-summary", "generate-tasks", "project-update",
                              "follow-up-email", "formal-minutes"};
// The first two keys also stand in the meeting list, so such a key alone does not tell which set
// an action came from.
const QStringList generalKeys{"detailed-summary", "concise-summary", "study-guide", "quiz-me", "explain-simply",
                              "next-steps"};

} // namespace

class TestNotePrompts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsFollowTheCategory_data()
    {
        QTest::addColumn<std::optional<QString>>("category");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << std::optional<QString>() << meetingKeys;
        QTest::newRow("meeting") << std::optional<QString>("meeting") << meetingKeys;
        QTest::newRow("interview") << std::optional<QString>("interview") << meetingKeys;
        QTest::newRow("podcast") << std::optional<QString>("podcast") << meetingKeys;
        QStringList lecture = generalKeys;
        // A lecture offers the general set without the quiz, five actions in the same order.
        lecture.removeAll("quiz-me");
        QTest::newRow("lecture") << std::optional<QString>("lecture") << lecture;
        QTest::newRow("memo") << std::optional<QString>("memo") << generalKeys;
    }
    void setsFollowTheCategory()
    {
        QFETCH(std::optional<QString>, category);
        QFETCH(QStringList, keys);
        const QList<NoteAction> actions = noteActionsForCategory(category);
        QCOMPARE(keysOf(actions), keys);
        QSet<QString> icons;
        for (const NoteAction &action : actions)
            icons.insert(action.icon);
        // The set drops duplicates, so the sizes match when no two actions of a category share an
        // icon.
        QCOMPARE(icons.size(), actions.size());
    }

    void lookupFallsBackAcrossSets_data()
    {
        QTest::addColumn<std::optional<QString>>("category");
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<QString>("promptStart");
        QTest::newRow("offered") << std::optional<QString>("memo") << std::optional<QString>("study-guide")
                                 << "Turn this into a study guide";
        // An action left out of the offered set can still be looked up by its key.
        QTest::newRow("not offered for a lecture")
            << std::optional<QString>("lecture") << std::optional<QString>("quiz-me") << "Generate 5 quiz questions";
        QTest::newRow("meeting action for a memo")
            << std::optional<QString>("memo") << std::optional<QString>("formal-minutes") << "Reformat this conversation";
        // Both sets have this key, so the start of the prompt shows that the memo's own set is
        // searched first.
        QTest::newRow("the category's own wording first")
            << std::optional<QString>("memo") << std::optional<QString>("detailed-summary")
            << "Write a detailed, thorough summary of this note";
        QTest::newRow("no key") << std::optional<QString>("memo") << std::optional<QString>() << "";
        QTest::newRow("unknown key") << std::optional<QString>() << std::optional<QString>("dance") << "";
    }
    void lookupFallsBackAcrossSets()
    {
        QFETCH(std::optional<QString>, category);
        QFETCH(std::optional<QString>, key);
        QFETCH(QString, promptStart);
        const std::optional<NoteAction> action = noteActionForKey(category, key);
        // An empty promptStart in a row means that no action must be found; without this check a
        // missing action would skip the prompt comparison and pass.
        QCOMPARE(action.has_value(), !promptStart.isEmpty());
        if (action)
            QVERIFY2(action->prompt.startsWith(promptStart), qPrintable(action->prompt));
    }
};

QTEST_GUILESS_MAIN(TestNotePrompts)
#include "tst_note_prompts.moc"
