/*
 * Runs a quiz from its first question to its score. The state is the questions, one pick for each
 * and the index on show; score, texts and choice looks are worked out from these at each read, and
 * runChanged tells the view to read them again. pick fills the slot of the question on show, next
 * moves on only once it is filled, and an index equal to the count means the run is finished.
 * Readers of the current question must rule that case out first.
 */
#include "features/study/quiz_run.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/study/study_rounds.h"

#include <algorithm>

namespace corvella {

namespace {

// Missing keys become empty texts, an empty choice list and answer 0, which is the first choice.
StudyQuestion studyQuestionFromMap(const QVariantMap &map)
{
    StudyQuestion question;
    question.q = map.value(QStringLiteral("q")).toString();
    question.choices = map.value(QStringLiteral("choices")).toStringList();
    question.answer = map.value(QStringLiteral("answer")).toInt();
    question.why = map.value(QStringLiteral("why")).toString();
    // Absent and null both mean no minute; minute 0 is kept as a real one.
    const QVariant minute = map.value(QStringLiteral("minute"));
    if (minute.isValid() && !minute.isNull())
        question.minute = minute.toInt();
    return question;
}

// Counts on from A: 0 gives A, 3 gives D. Only 0 to 25 give letters.
QString choiceLetter(int choice)
{
    return QString(QChar(u'A' + choice));
}

// With pick 2 and answer 0, choice 0 is "right", 2 is "wrong" and the others "dim". The answer is
// tested before the pick, so a correct pick shows as "right".
QString choiceState(int choice, int pick, int answer)
{
    if (pick < 0)
        return QStringLiteral("idle");
    if (choice == answer)
        return QStringLiteral("right");
    return choice == pick ? QStringLiteral("wrong") : QStringLiteral("dim");
}

} // namespace

QuizRun::QuizRun(QObject *parent)
    : QObject(parent)
{
    // The texts are built in the current language at each read, so a change of language only has
    // to make the view read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &QuizRun::runChanged);
}

QVariantList QuizRun::questionMaps() const
{
    QVariantList maps;
    for (const StudyQuestion &question : m_questions) {
        // Without a minute the value is an invalid QVariant, which studyQuestionFromMap reads back
        // as none.
        maps.append(QVariantMap{{QStringLiteral("q"), question.q},
                                {QStringLiteral("choices"), question.choices},
                                {QStringLiteral("answer"), question.answer},
                                {QStringLiteral("why"), question.why},
                                {QStringLiteral("minute"), question.minute ? QVariant(*question.minute) : QVariant()}});
    }
    return maps;
}

void QuizRun::setQuestionMaps(const QVariantList &questions)
{
    QList<StudyQuestion> parsed;
    for (const QVariant &question : questions)
        parsed.append(studyQuestionFromMap(question.toMap()));
    setQuestions(parsed);
}

void QuizRun::setQuestions(const QList<StudyQuestion> &questions)
{
    // Setting an equal list again must not throw away the picks and the place in the run.
    if (questions == m_questions)
        return;
    m_questions = questions;
    // The picks always have the questions' length, so an index valid for one list is valid for the
    // other.
    m_picks = QList<int>(m_questions.size(), -1);
    m_index = 0;
    emit questionsChanged();
    emit runChanged();
}

int QuizRun::score() const
{
    return studyQuizScore(m_questions, m_picks);
}

int QuizRun::answeredCount() const
{
    return int(std::count_if(m_picks.begin(), m_picks.end(), [](int pick) { return pick >= 0; }));
}

QString QuizRun::headTitle() const
{
    if (finished())
        return l10nText(QStringLiteral("Quiz"), QStringLiteral("ဉာဏ်စမ်း"));
    // The index counts from 0, the title from 1: index 0 of 5 reads "1 of 5". The Burmese text
    // puts the total first.
    const QString n = QString::number(m_index + 1);
    const QString of = QString::number(count());
    return l10nText(QStringLiteral("Quiz · ") + n + QStringLiteral(" of ") + of,
                    QStringLiteral("ဉာဏ်စမ်း · ") + of + QStringLiteral(" ခုမှ ") + n);
}

QString QuizRun::headTrailing() const
{
    const int answeredSoFar = answeredCount();
    if (finished() || answeredSoFar < 1)
        return {};
    // The score stands against the questions answered so far: after 3 answers in a quiz of 10, the
    // second figure is 3.
    const QString figures = QString::number(score()) + QStringLiteral(" / ") + QString::number(answeredSoFar);
    return l10nText(QStringLiteral("Score ") + figures, QStringLiteral("ရမှတ် ") + figures);
}

QString QuizRun::questionText() const
{
    return finished() ? QString() : m_questions.at(m_index).q;
}

// A finished run gives -1 like an unanswered question. So answered() is false past the end, which
// keeps pickedRight, explanation and next from reading or moving beyond the last question.
int QuizRun::pickOnShow() const
{
    return finished() ? -1 : m_picks.at(m_index);
}

QVariantList QuizRun::choices() const
{
    if (finished())
        return {};
    const StudyQuestion &question = m_questions.at(m_index);
    const int pick = pickOnShow();
    QVariantList shown;
    for (int i = 0; i < question.choices.size(); ++i) {
        shown.append(QVariantMap{{QStringLiteral("letter"), choiceLetter(i)},
                                 {QStringLiteral("text"), question.choices.at(i)},
                                 {QStringLiteral("state"), choiceState(i, pick, question.answer)},
                                 {QStringLiteral("picked"), i == pick}});
    }
    return shown;
}

bool QuizRun::answered() const
{
    return pickOnShow() >= 0;
}

bool QuizRun::pickedRight() const
{
    return answered() && pickOnShow() == m_questions.at(m_index).answer;
}

QString QuizRun::explanation() const
{
    if (!answered())
        return {};
    const StudyQuestion &question = m_questions.at(m_index);
    std::optional<QString> suffix;
    if (question.minute) {
        const QString n = QString::number(*question.minute);
        suffix = l10nText(QStringLiteral("(minute ") + n + QStringLiteral(" of the lecture)"),
                          QStringLiteral("(သင်ခန်းစာ၏ မိနစ် ") + n + QStringLiteral(")"));
    }
    const QString why = studyWithMinute(question.why, suffix);
    if (pickedRight())
        return l10nText(QStringLiteral("Right: "), QStringLiteral("မှန်ပါသည် - ")) + why;
    // value() gives an empty text when the answer lies outside the choices, where at() would need
    // a valid index.
    const QString right = choiceLetter(question.answer) + QStringLiteral(". ")
        + question.choices.value(question.answer) + QStringLiteral(". ") + why;
    return l10nText(QStringLiteral("Not quite — "), QStringLiteral("မမှန်ပါ — ")) + right;
}

QString QuizRun::nextLabel() const
{
    if (m_index + 1 < count())
        return l10nText(QStringLiteral("Next question"), QStringLiteral("နောက်မေးခွန်း"));
    return l10nText(QStringLiteral("See your score"), QStringLiteral("ရမှတ်ကို ကြည့်မယ်"));
}

QString QuizRun::scoreLabel(int shown) const
{
    const QString n = QString::number(shown);
    const QString of = QString::number(count());
    return l10nText(QStringLiteral("You scored ") + n + QStringLiteral(" of ") + of,
                    of + QStringLiteral(" ခုအနက် ") + n + QStringLiteral(" ခု ရခဲ့သည်"));
}

QString QuizRun::scoreLine() const
{
    if (score() == count())
        return l10nText(QStringLiteral("Every answer right."), QStringLiteral("အဖြေအားလုံး မှန်ပါသည်။"));
    return l10nText(QStringLiteral("Retake it any time."), QStringLiteral("အချိန်မရွေး ပြန်ဖြေနိုင်ပါသည်။"));
}

void QuizRun::pick(int choice)
{
    // finished() comes first because at(m_index) needs a question to be there; the choice is
    // checked against that question's own number of choices.
    if (finished() || answered() || choice < 0 || choice >= m_questions.at(m_index).choices.size())
        return;
    m_picks[m_index] = choice;
    emit runChanged();
}

void QuizRun::next()
{
    if (!answered())
        return;
    // From the last question this makes the index equal to the count, which is the finished state;
    // there answered() is false, so a further call does nothing.
    ++m_index;
    emit runChanged();
}

void QuizRun::retake()
{
    m_picks = QList<int>(m_questions.size(), -1);
    m_index = 0;
    emit runChanged();
}

bool QuizRun::celebrates(bool reducedMotion) const
{
    return studyShowsBurst(score(), count(), reducedMotion);
}

} // namespace corvella
