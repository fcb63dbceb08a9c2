#pragma once

#include "domain/study/models/study_question.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace corvella {

// One run through a quiz: a pick per question (none at first), the question on show, the score, the look of
// each choice once a question is answered and its explanation. A quiz keeps no memory: a new view starts
// with no picks.
class QuizRun : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Lists of maps {q, choices, answer, why, minute}.
    Q_PROPERTY(QVariantList questions READ questionMaps WRITE setQuestionMaps NOTIFY questionsChanged)

    Q_PROPERTY(int index READ index NOTIFY runChanged)
    Q_PROPERTY(int count READ count NOTIFY runChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY runChanged)
    Q_PROPERTY(int score READ score NOTIFY runChanged)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY runChanged)
    // "study-q-<index>": a new value is a new question entering.
    Q_PROPERTY(QString questionKey READ questionKey NOTIFY runChanged)
    Q_PROPERTY(QString headTitle READ headTitle NOTIFY runChanged)
    // "Score s / n" once a question is answered, else empty.
    Q_PROPERTY(QString headTrailing READ headTrailing NOTIFY runChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY runChanged)
    // One map per choice: letter, text, state ("idle", "right", "wrong" or "dim") and picked.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY runChanged)
    Q_PROPERTY(bool answered READ answered NOTIFY runChanged)
    Q_PROPERTY(bool pickedRight READ pickedRight NOTIFY runChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY runChanged)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY runChanged)
    Q_PROPERTY(QString scoreLine READ scoreLine NOTIFY runChanged)

public:
    explicit QuizRun(QObject *parent = nullptr);

    QVariantList questionMaps() const;
    void setQuestionMaps(const QVariantList &questions);
    void setQuestions(const QList<StudyQuestion> &questions);

    int index() const { return m_index; }
    int count() const { return int(m_questions.size()); }
    bool finished() const { return m_index >= m_questions.size(); }
    int score() const;
    int answeredCount() const;
    QString questionKey() const { return QStringLiteral("study-q-") + QString::number(m_index); }
    QString headTitle() const;
    QString headTrailing() const;
    QString questionText() const;
    QVariantList choices() const;
    bool answered() const;
    bool pickedRight() const;
    QString explanation() const;
    QString nextLabel() const;
    QString scoreLine() const;
    QList<int> picks() const { return m_picks; }

    // Picks a choice of the question on show; an answered question keeps its pick.
    Q_INVOKABLE void pick(int choice);
    Q_INVOKABLE void next();
    // Every pick emptied, back to the first question.
    Q_INVOKABLE void retake();
    Q_INVOKABLE QString scoreLabel(int shown) const;
    // Whether the score card celebrates the round.
    Q_INVOKABLE bool celebrates(bool reducedMotion) const;

signals:
    void questionsChanged();
    void runChanged();

private:
    int pickOnShow() const;

    QList<StudyQuestion> m_questions;
    // -1 for a question not answered yet.
    QList<int> m_picks;
    int m_index = 0;
};

} // namespace corvella
