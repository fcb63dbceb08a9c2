/*
 * Backs a sheet that checks one guessed voice name: it builds the sheet's texts from the note,
 * label and guess, and saves the name picked. One textsChanged signal serves all the texts, so a
 * new note, label, guess or app language makes bindings read them again. pick starts the save
 * coroutine with m_busy as its lock; success emits finished, failure unlocks and shows a toast.
 * pick does nothing until attachTo has supplied the scope.
 */
#include "features/who_spoke/qml/speaker_confirm_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/app_toast.h"
#include "domain/who_spoke/app_voice_naming_writes.h"
#include "domain/who_spoke/people_editor.h"
#include "domain/who_spoke/voice_name_saver.h"
#include "domain/who_spoke/voice_naming.h"
#include "providers/provider_scope.h"

namespace corvella {

SpeakerConfirmModel::SpeakerConfirmModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this,
            &SpeakerConfirmModel::textsChanged);
}

SpeakerConfirmModel::~SpeakerConfirmModel() = default;

void SpeakerConfirmModel::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
}

QVariant SpeakerConfirmModel::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void SpeakerConfirmModel::setNote(const QVariant &note)
{
    // A value that cannot convert to a Note clears the note; otherNames is then empty, and pick
    // and someoneElse do nothing.
    m_note = note.canConvert<Note>() ? std::optional<Note>(note.value<Note>()) : std::nullopt;
    emit textsChanged();
}

void SpeakerConfirmModel::setLabel(const QString &label)
{
    if (m_label == label)
        return;
    m_label = label;
    emit textsChanged();
}

void SpeakerConfirmModel::setGuessed(const QString &guessed)
{
    if (m_guessed == guessed)
        return;
    m_guessed = guessed;
    emit textsChanged();
}

QString SpeakerConfirmModel::title() const
{
    const QString voice = voiceDisplayName(m_label);
    const QString name = m_guessed.trimmed();
    return l10nText(QStringLiteral("Is ") + voice + u' ' + name + u'?', voice + QStringLiteral(" က ") + name + QStringLiteral(" လား?"));
}

QString SpeakerConfirmModel::subtitle() const
{
    return l10nText(QStringLiteral("Guessed from the talk — check once and it stays."),
                    QStringLiteral("ပြောတာကို နားထောင်ပြီး ခန့်မှန်းထားတာပါ — တစ်ခါ စစ်ပေးရင် ဒီအတိုင်း ရှိနေပါမယ်။"));
}

QString SpeakerConfirmModel::yesText() const
{
    const QString name = m_guessed.trimmed();
    return l10nText(QStringLiteral("Yes, ") + name, QStringLiteral("ဟုတ်တယ်၊ ") + name);
}

QStringList SpeakerConfirmModel::otherNames() const
{
    return m_note ? confirmOtherNames(m_note->speakers(), m_guessed) : QStringList{};
}

QString SpeakerConfirmModel::someoneElseText() const
{
    return l10nText(QStringLiteral("Someone else…"), QStringLiteral("တခြားလူ…"));
}

void SpeakerConfirmModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void SpeakerConfirmModel::pick(const QString &name, QQuickItem *context)
{
    if (m_busy || !m_note || !m_scope)
        return;
    // Locked before the task starts, since a QCoro task runs at once up to its first suspension; a
    // second tap then stops at the check above.
    setBusy(true);
    QCoro::connect(save(name, context), this, [] { });
}

QCoro::Task<> SpeakerConfirmModel::save(QString name, QPointer<QQuickItem> context)
{
    // This object may be destroyed during the await, so self is checked before members are touched
    // again.
    QPointer<SpeakerConfirmModel> self(this);
    const std::optional<WhoSpokeCard> card = whoSpokeOf(*m_note);
    bool saved = false;
    // Without a card nothing is written and saved stays false, which ends in the same error toast
    // as a refused save.
    if (card) {
        QCoro::Task<bool> saving = m_scope->read(voiceNameSaverProvider).save(*m_note, *card, m_label, name);
        saved = co_await std::move(saving);
    }
    if (!self)
        co_return;
    if (saved) {
        // m_busy stays true here, so neither pick nor someoneElse gets through while the sheet
        // closes.
        emit finished();
        co_return;
    }
    setBusy(false);
    if (context)
        AppToast::error(context, l10nText(QStringLiteral("Couldn’t save the names. Try again."),
                                          QStringLiteral("နာမည်တွေကို သိမ်းလို့ မရပါဘူး။ ထပ်ကြိုးစားကြည့်ပါ။")));
}

void SpeakerConfirmModel::someoneElse(QQuickItem *context)
{
    if (m_busy || !m_note)
        return;
    // Copied before finished is emitted, so a handler that changes the note cannot alter what the
    // editor opens with.
    const Note note = *m_note;
    emit finished();
    if (m_scope)
        m_scope->read(peopleEditorProvider).show(context, note);
}

} // namespace corvella
