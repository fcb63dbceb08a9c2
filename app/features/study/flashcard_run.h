#pragma once

#include "domain/study/models/study_card.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

class MissedCardMemory;

// One run through a flashcard set: the round's order, the card on show and its face, its drag, the cards
// known this round and those still being learned, which the device remembers for the set and puts first the
// next time it opens. The view animates; the run decides. While a card flies out, drags and sorting do
// nothing (a tap still turns the card).
class FlashcardRun : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString sessionId READ sessionId WRITE setSessionId NOTIFY inputsChanged)
    // Lists of maps {q, a, minute}.
    Q_PROPERTY(QVariantList cards READ cardMaps WRITE setCardMaps NOTIFY inputsChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY inputsChanged)

    Q_PROPERTY(int index READ index NOTIFY roundChanged)
    Q_PROPERTY(int total READ total NOTIFY roundChanged)
    Q_PROPERTY(int knew READ knew NOTIFY roundChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY roundChanged)
    // The card on show: q, a, minuteLine (empty without a minute).
    Q_PROPERTY(QVariantMap card READ card NOTIFY roundChanged)
    // "study-card-<position>-<card>": a new value is a new card entering.
    Q_PROPERTY(QString cardKey READ cardKey NOTIFY roundChanged)
    Q_PROPERTY(QString headTitle READ headTitle NOTIFY roundChanged)
    Q_PROPERTY(double progress READ progress NOTIFY roundChanged)
    // Cards of this round still being learned, once it is over.
    Q_PROPERTY(int missedInRound READ missedInRound NOTIFY roundChanged)
    Q_PROPERTY(QString scoreLine READ scoreLine NOTIFY roundChanged)
    Q_PROPERTY(QString againMissedLabel READ againMissedLabel NOTIFY roundChanged)

    Q_PROPERTY(bool flipped READ flipped NOTIFY cardChanged)
    Q_PROPERTY(double dragX READ dragX WRITE setDragX NOTIFY cardChanged)
    Q_PROPERTY(bool flinging READ flinging NOTIFY cardChanged)
    Q_PROPERTY(QString flipLabel READ flipLabel NOTIFY cardChanged)

public:
    explicit FlashcardRun(QObject *parent = nullptr);
    // For code that is not a view: the memory is given, and start() begins the run.
    FlashcardRun(MissedCardMemory *memory, QObject *parent = nullptr);
    ~FlashcardRun() override;

    void classBegin() override { }
    void componentComplete() override;

    QString sessionId() const { return m_sessionId; }
    void setSessionId(const QString &sessionId);
    QVariantList cardMaps() const;
    void setCardMaps(const QVariantList &cards);
    void setCards(const QList<StudyCard> &cards);
    bool reducedMotion() const { return m_reducedMotion; }
    void setReducedMotion(bool reduced);

    int index() const { return m_index; }
    int total() const { return int(m_order.size()); }
    int knew() const { return m_knew; }
    bool finished() const { return m_index >= m_order.size(); }
    QVariantMap card() const;
    QString cardKey() const;
    QString headTitle() const;
    double progress() const;
    int missedInRound() const;
    QString scoreLine() const;
    QString againMissedLabel() const;
    QList<int> order() const { return m_order; }
    QList<int> missed() const { return m_missed; }

    bool flipped() const { return m_flipped; }
    double dragX() const { return m_dragX; }
    // The view's animations move the card through this.
    void setDragX(double dragX);
    bool flinging() const { return m_flinging; }
    QString flipLabel() const;

    // The round from its first card, the memory read once; its answer applies only before the first sort.
    void start();
    // The stored memory as it arrives.
    void applyStoredMissed(const QStringList &stored);

    Q_INVOKABLE void toggleFlip();
    Q_INVOKABLE void dragBy(double dx);
    // The drag let go at this velocity (px/s): the card flies out or springs back.
    Q_INVOKABLE void release(double velocity);
    // Sorts the card, flying it out first unless motion is reduced.
    Q_INVOKABLE void flick(bool knew);
    // The fly-out ended (done or stopped): the card is sorted.
    Q_INVOKABLE void finishFlyOut();
    Q_INVOKABLE void restart(bool onlyMissed);
    Q_INVOKABLE QString scoreLabel(int shown) const;
    // Whether the score card celebrates the round.
    Q_INVOKABLE bool celebrates(bool reducedMotion) const;

signals:
    void inputsChanged();
    void roundChanged();
    void cardChanged();
    // The view flies the card out to this side (1 right, -1 left) and then calls finishFlyOut.
    void flyOut(int direction);
    // The view brings the card back to rest.
    void springBack();

private:
    QCoro::Task<> loadMissed(QPointer<MissedCardMemory> memory);
    void mark(bool knew);

    QPointer<MissedCardMemory> m_memory;
    QString m_sessionId;
    QList<StudyCard> m_cards;
    bool m_reducedMotion = false;
    bool m_started = false;
    QList<int> m_order;
    int m_index = 0;
    int m_knew = 0;
    bool m_flipped = false;
    double m_dragX = 0;
    bool m_flinging = false;
    bool m_flingKnew = false;
    // In the order the cards were missed.
    QList<int> m_missed;
};

} // namespace corvella
