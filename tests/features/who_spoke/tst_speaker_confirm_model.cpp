/*
 * Tests SpeakerConfirmModel, which asks whether a voice belongs to the guessed person and saves
 * the name picked. makeModel fills a model in the order QML would, with the context first and
 * completion last. A pick goes through VoiceNameSaver to SlowNamingWrites, whose short wait leaves
 * time to check the busy state and a second pick. The scope, the engine and the writes are shared
 * by the tests, so init resets the writes before each one.
 */
#include "await_task.h"
#include "core/l10n/current_app_locale.h"
#include "domain/who_spoke/app_voice_naming_writes.h"
#include "features/who_spoke/qml/speaker_confirm_model.h"
#include "providers/provider_scope.h"

#include <QJsonArray>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// The note's columns as the sheet's saves reach them: each write a moment long, refused when the test says so.
class SlowNamingWrites final : public VoiceNamingWrites
{
public:
    bool refuse = false;
    int speakerWrites = 0;

    QCoro::Task<std::optional<Note>> writeSpeakers(QString, QJsonArray) override
    {
        // Refused writes are counted too, so a refusal and its retry add up to 2.
        ++speakerWrites;
        co_await QCoro::sleepFor(20ms);
        if (refuse)
            throw std::runtime_error("permission denied");
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Note>> writeCard(QString, QJsonObject) override { co_return std::nullopt; }
    std::optional<Note> loaded(QString) override { return std::nullopt; }
    void publish(const Note &) override { }
    void track(QString, QVariantMap) override { }
    QCoro::Task<> applyRenames(QString, QJsonArray) override { co_return; }
    QCoro::Task<> refresh(QString) override { co_return; }
};

// Six speakers, one more than the guess and four others can show, and a card whose only voice is
// guessed to be Mya.
Note confirmNote()
{
    QList<NoteSpeaker> speakers;
    for (const char *name : {"Aye", "Mya", "Bo", "Cho", "Den", "Ei"})
        speakers << NoteSpeaker{QString::fromLatin1(name), std::nullopt, std::nullopt};
    const QJsonObject card{{"status", "done"},
                           {"voices", QJsonArray{QJsonObject{{"label", "Voice 3"}, {"guess", QJsonObject{{"name", "Mya"}}}}}}};
    return Note(NoteFields{.id = "n1", .speakers = speakers, .whoSpoke = card});
}

} // namespace

class TestSpeakerConfirmModel : public QObject
{
    Q_OBJECT

    ProviderScope m_scope;
    QQmlEngine m_engine;
    // One for the scope's life: the scope makes the saver over it once.
    const std::shared_ptr<SlowNamingWrites> m_writes = std::make_shared<SlowNamingWrites>();

    void makeModel(SpeakerConfirmModel &model)
    {
        // A model made on the stack has no QML context, so it is given the root one; that ties it
        // to the engine the scope is attached to.
        QQmlEngine::setContextForObject(&model, m_engine.rootContext());
        model.setNote(QVariant::fromValue(confirmNote()));
        // The padding is deliberate: the title still has to read "Speaker 3".
        model.setLabel(QStringLiteral(" Voice 3 "));
        model.setGuessed(QStringLiteral("Mya"));
        model.componentComplete();
    }

private slots:
    void initTestCase()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        m_scope.attachTo(&m_engine);
        m_scope.overrideWith(voiceNameSaverProvider, [this](ProviderScope &) {
            return std::make_unique<VoiceNameSaver>(m_writes);
        });
    }

    void init()
    {
        // The saver keeps the same writes object throughout, so its fields are reset and the
        // object is not replaced.
        m_writes->refuse = false;
        m_writes->speakerWrites = 0;
    }

    void showsTheGuessAndFourOthers()
    {
        SpeakerConfirmModel model;
        makeModel(model);
        QCOMPARE(model.title(), QStringLiteral("Is Speaker 3 Mya?"));
        QCOMPARE(model.yesText(), QStringLiteral("Yes, Mya"));
        // Mya is left out as the guess. Of the remaining five the first four are shown in the
        // note's order, and Ei is dropped.
        QCOMPARE(model.otherNames(), (QStringList{"Aye", "Bo", "Cho", "Den"}));
    }

    void aSavedNameClosesTheSheetAndASecondPickWaits()
    {
        SpeakerConfirmModel model;
        makeModel(model);
        QSignalSpy finished(&model, &SpeakerConfirmModel::finished);
        // WHEN the guess is picked twice while the first save runs
        model.pick(QStringLiteral("Mya"), nullptr);
        // A different name, so the test covers any pick made while busy, and not just a repeat of
        // the same one.
        model.pick(QStringLiteral("Aye"), nullptr);
        QVERIFY(model.busy());
        // THEN one save runs, and the sheet closes when it is done
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(m_writes->speakerWrites, 1);
    }

    void aRefusedSaveKeepsTheSheetOpenToTryAgain()
    {
        m_writes->refuse = true;
        SpeakerConfirmModel model;
        makeModel(model);
        QSignalSpy finished(&model, &SpeakerConfirmModel::finished);
        model.pick(QStringLiteral("Mya"), nullptr);
        // A refused save sends no finished signal, so the test waits for busy to clear before it
        // checks that the sheet stayed open.
        QTRY_VERIFY(!model.busy());
        QCOMPARE(finished.size(), 0);
        m_writes->refuse = false;
        // The same model is used again, which shows that a refusal leaves it ready for another
        // pick.
        model.pick(QStringLiteral("Mya"), nullptr);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(m_writes->speakerWrites, 2);
    }
};

QTEST_MAIN(TestSpeakerConfirmModel)
#include "tst_speaker_confirm_model.moc"
