/*
 * Holds the people editor's working copy of a note's people and of which voice belongs to whom,
 * until save writes it. Setting the note fills that copy through start(); edits change it and call
 * redraw(), since people and voices are each drawn partly from the other. Assignments map a voice
 * label to a person id, with an empty id for nobody. A voice's sample plays under a timer that
 * pauses it at its end, and edits to the assignments are refused while a save runs.
 */
#include "features/who_spoke/qml/people_editor_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/app_toast.h"
#include "domain/who_spoke/app_voice_naming_writes.h"
#include "domain/who_spoke/voice_sample_player.h"
#include "domain/who_spoke/who_spoke_figures.h"
#include "providers/provider_scope.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

QString voiceFigures(const WhoSpokeVoice &voice)
{
    if (voice.ms < PeopleEditorModel::kLongVoiceMs) {
        const QString turns = QString::number(voice.turns);
        return l10nText(QStringLiteral("under 1 min · ") + turns + QStringLiteral(" turns"),
                        QStringLiteral("1 မိနစ်အောက် · ") + turns + QStringLiteral(" ကြိမ်"));
    }
    // The share is a fraction and is rounded to whole percent: 0.426 is shown as 43%.
    const QString percent = QString::number(std::llround(voice.share * 100));
    const QString minutes = QString::number(roundedMinutes(voice.ms));
    return l10nText(percent + QStringLiteral("% · ") + minutes + QStringLiteral(" min"),
                    percent + QStringLiteral("% · ") + minutes + QStringLiteral(" မိနစ်"));
}

} // namespace

// The timer is a member as well as a child. Members are destroyed before the QObject base, so it
// has left the child list by then and is not deleted twice.
PeopleEditorModel::PeopleEditorModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // A child, so that the editor's tests reach it.
    m_sampleTimer.setParent(this);
    m_sampleTimer.setSingleShot(true);
    // The player is given a start but no end, so this timeout is what ends a sample.
    connect(&m_sampleTimer, &QTimer::timeout, this, [this] {
        stopSample();
        redraw();
    });
    // The figures and the "Same person as" line are built here in the current language, so a
    // switch has to rebuild them.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &PeopleEditorModel::redraw);
}

PeopleEditorModel::~PeopleEditorModel()
{
    close();
}

void PeopleEditorModel::attachTo(ProviderScope &scope)
{
    m_player = &scope.read(voiceSamplePlayerProvider);
    m_scope = &scope;
}

void PeopleEditorModel::componentComplete()
{
    ScopeAttachedObject::componentComplete();
    if (!m_voicesFirst || !m_card)
        return;
    // Once the sheet has laid out its voices; a sheet closed meanwhile takes the timer with it.
    QTimer::singleShot(kScrollDelayMs, this, &PeopleEditorModel::scrollToVoices);
}

QVariant PeopleEditorModel::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void PeopleEditorModel::setNote(const QVariant &note)
{
    // Anything that is not a Note clears the note, and start() then empties the editor.
    m_note = note.canConvert<Note>() ? std::optional<Note>(note.value<Note>()) : std::nullopt;
    start();
}

void PeopleEditorModel::start()
{
    std::optional<WhoSpokeCard> card = m_note ? whoSpokeOf(*m_note) : std::nullopt;
    // A card that is not done or has no voices is treated as no card, so voices() stays empty and
    // the editor works on people alone.
    m_card = card && card->done() && !card->voices.isEmpty() ? card : std::nullopt;
    const NamingStart begun = editorStart(m_card, m_note ? m_note->speakers() : QList<NoteSpeaker>{});
    m_people = begun.people;
    m_assign = begun.assignment;
    m_leftOut.clear();
    m_nextId = 0;
    // With neither people nor voices there would be nothing to edit, so one blank person is
    // offered.
    if (m_people.isEmpty() && !m_card)
        addPerson();
    emit startChanged();
    redraw();
}

bool PeopleEditorModel::canPlay() const
{
    return m_note && !m_note->audioStoragePath().value_or(QString()).isEmpty();
}

void PeopleEditorModel::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

void PeopleEditorModel::redraw()
{
    emit peopleChanged();
    emit voicesChanged();
}

qsizetype PeopleEditorModel::indexOf(const QString &personId) const
{
    for (qsizetype i = 0; i < m_people.size(); ++i) {
        if (m_people.at(i).id == personId)
            return i;
    }
    return -1;
}

// The pointer leads into m_card and holds until start() replaces the card.
const WhoSpokeVoice *PeopleEditorModel::voiceOf(const QString &label) const
{
    if (!m_card)
        return nullptr;
    for (const WhoSpokeVoice &voice : m_card->voices) {
        if (voice.label == label)
            return &voice;
    }
    return nullptr;
}

QVariantList PeopleEditorModel::people() const
{
    QVariantList list;
    for (const EditorPerson &person : m_people) {
        QVariantList dots;
        if (m_card) {
            for (qsizetype i = 0; i < m_card->voices.size(); ++i) {
                // An unassigned voice yields an empty id, so the first test keeps it from matching
                // a person without an id. The colour follows the voice's place in the card, the
                // same index voices() uses.
                if (!person.id.isEmpty() && m_assign.value(m_card->voices.at(i).label) == person.id)
                    dots.append(whoSpokePersonColour(int(i)));
            }
        }
        list.append(QVariantMap{{QStringLiteral("id"), person.id}, {QStringLiteral("name"), person.name},
                                {QStringLiteral("role"), person.role}, {QStringLiteral("dots"), dots}});
    }
    return list;
}

QVariantList PeopleEditorModel::voices() const
{
    QVariantList list;
    if (!m_card)
        return list;
    QList<qsizetype> order;
    for (qsizetype i = 0; i < m_card->voices.size(); ++i)
        order.append(i);
    // Long voices come first and the stable sort keeps the card's order within each group: short
    // A, long B, short C, long D become B, D, A, C. Indexes are sorted instead of voices because
    // the colour depends on the original place.
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        return m_card->voices.at(a).ms >= kLongVoiceMs && m_card->voices.at(b).ms < kLongVoiceMs;
    });
    QHash<QString, QString> firstOfPerson;
    for (const qsizetype at : order) {
        const WhoSpokeVoice &voice = m_card->voices.at(at);
        const QString assigned = m_assign.value(voice.label);
        QVariantList chips;
        for (const EditorPerson &person : m_people) {
            const QString name = person.name.trimmed();
            // A person without a name yet gets no chip, as there would be no text to tap.
            if (!name.isEmpty())
                chips.append(QVariantMap{{QStringLiteral("personId"), person.id}, {QStringLiteral("text"), name},
                                         {QStringLiteral("on"), assigned == person.id}});
        }
        QString sameAs;
        if (!assigned.isEmpty()) {
            const auto first = firstOfPerson.constFind(assigned);
            // With A and B both given to one person, A is shown first and gets no line, while B
            // reads "Same person as A". First means the sorted order above, not the card's.
            if (first != firstOfPerson.constEnd())
                sameAs = l10nText(QStringLiteral("Same person as ") + *first, *first + QStringLiteral(" နဲ့ လူတစ်ယောက်တည်း"));
            else
                firstOfPerson.insert(assigned, voice.label);
        }
        // The note can be read without a test here: start() sets a card only when there is a note.
        list.append(QVariantMap{{QStringLiteral("label"), voice.label},
                                {QStringLiteral("colour"), whoSpokePersonColour(int(at))},
                                {QStringLiteral("figures"), voiceFigures(voice)},
                                {QStringLiteral("quote"), quoteFor(voice.label, m_note->segments())},
                                {QStringLiteral("playing"), m_playing == voice.label},
                                {QStringLiteral("chips"), chips},
                                {QStringLiteral("leaveOut"), voice.ms < kLongVoiceMs},
                                {QStringLiteral("leftOut"), m_leftOut.contains(voice.label)},
                                {QStringLiteral("sameAs"), sameAs}});
    }
    return list;
}

QString PeopleEditorModel::addPerson(const QString &name)
{
    // Ids run n0, n1 and so on. The counter does not step back when a person is removed, so a
    // freed id is not handed out again before the next start().
    const QString id = QStringLiteral("n") + QString::number(m_nextId++);
    m_people.append(EditorPerson{id, name, {}, {}});
    redraw();
    return id;
}

void PeopleEditorModel::setName(const QString &personId, const QString &name)
{
    const qsizetype at = indexOf(personId);
    if (at < 0 || m_people.at(at).name == name)
        return;
    m_people[at].name = name;
    // The chips under the voices carry the names.
    emit voicesChanged();
}

void PeopleEditorModel::setRole(const QString &personId, const QString &role)
{
    const qsizetype at = indexOf(personId);
    // No signal is needed for the voices, since chips carry names but no roles; save reads the
    // role from m_people.
    if (at >= 0)
        m_people[at].role = role;
}

void PeopleEditorModel::removePerson(const QString &personId)
{
    m_people.removeIf([&personId](const EditorPerson &person) { return person.id == personId; });
    // Voices of the removed person go back to nobody. A stale id left here would still be counted
    // as named when saving.
    for (auto it = m_assign.begin(); it != m_assign.end(); ++it) {
        if (it.value() == personId)
            it.value() = QString();
    }
    redraw();
}

void PeopleEditorModel::tapPerson(const QString &label, const QString &personId)
{
    if (m_saving || !voiceOf(label))
        return;
    // Tapping the person already chosen clears the voice; tapping another one moves it. Either way
    // the voice is no longer left out.
    m_assign.insert(label, m_assign.value(label) == personId ? QString() : personId);
    m_leftOut.remove(label);
    redraw();
}

void PeopleEditorModel::newPerson(const QString &label, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (m_saving || trimmed.isEmpty() || !voiceOf(label))
        return;
    QString id;
    for (const EditorPerson &person : m_people) {
        // A name already in the list reuses that person, so typing "Mia" under two voices gives
        // both the same id. The match is exact apart from outer spaces: "mia" adds a second
        // person.
        if (person.name.trimmed() == trimmed) {
            id = person.id;
            break;
        }
    }
    if (id.isEmpty())
        id = addPerson(trimmed);
    m_assign.insert(label, id);
    m_leftOut.remove(label);
    // addPerson has redrawn already, but before the assignment, so the chip's state needs this
    // second one.
    redraw();
}

void PeopleEditorModel::toggleLeftOut(const QString &label)
{
    const WhoSpokeVoice *voice = voiceOf(label);
    if (m_saving || !voice || voice->ms >= kLongVoiceMs)
        return;
    // Cleared in both directions: a voice taken back in returns unassigned, not to its earlier
    // person.
    m_assign.insert(label, QString());
    // remove() reports whether the label was there, which makes this a toggle.
    if (!m_leftOut.remove(label))
        m_leftOut.insert(label);
    redraw();
}

void PeopleEditorModel::play(const QString &label)
{
    const WhoSpokeVoice *voice = voiceOf(label);
    if (m_saving || !voice || !canPlay())
        return;
    // The previous sample's timeout must not cut the new one short.
    m_sampleTimer.stop();
    // A second tap on the playing voice stops it; a tap on another voice moves the player straight
    // to that sample.
    if (m_playing == label) {
        stopSample();
        redraw();
        return;
    }
    if (m_player)
        m_player->playFrom(*m_note, voice->sampleStartMs);
    m_playing = label;
    // The lower bound also covers a sample whose end is not after its start, which would otherwise
    // give the timer zero or a negative time.
    m_sampleTimer.start(int(std::max<qint64>(voice->sampleEndMs - voice->sampleStartMs, kShortestSampleMs)));
    redraw();
}

void PeopleEditorModel::stopSample()
{
    // Pauses nothing unless a sample was started here, so closing the editor leaves other playback
    // of the note alone.
    if (!m_playing)
        return;
    m_playing.reset();
    if (m_player && m_note)
        m_player->pause(m_note->id());
}

void PeopleEditorModel::close()
{
    m_sampleTimer.stop();
    stopSample();
}

QStringList PeopleEditorModel::labelOrder() const
{
    QStringList labels;
    if (m_card) {
        for (const WhoSpokeVoice &voice : m_card->voices)
            labels.append(voice.label);
    }
    if (m_note) {
        for (const NoteSpeaker &speaker : m_note->speakers()) {
            // After the card's voices come the note's speakers that have an assignment entry, each
            // label once: voices A, B and speakers B, C give A, B, C if C has an entry.
            const QString label = speaker.label.value_or(QString());
            if (!label.isEmpty() && m_assign.contains(label) && !labels.contains(label))
                labels.append(label);
        }
    }
    return labels;
}

void PeopleEditorModel::save(QQuickItem *context)
{
    if (m_saving || !m_note || !m_scope)
        return;
    // Stopped before saving is set, because play() refuses taps from then on and the user could no
    // longer stop the sample.
    stopSample();
    setSaving(true);
    redraw();
    QCoro::connect(saveAll(context), this, [] { });
}

QCoro::Task<> PeopleEditorModel::saveAll(QPointer<QQuickItem> context)
{
    QPointer<PeopleEditorModel> self(this);
    const NamingResult result = editorResult(m_people, m_assign, labelOrder());
    int named = 0;
    // Counts voices, not people: two voices given to one person count as two.
    for (const QString &personId : std::as_const(m_assign))
        named += personId.isEmpty() ? 0 : 1;
    QCoro::Task<std::optional<QString>> saving
        = m_scope->read(peopleNamesSaverProvider).save(*m_note, m_card, result, named);
    const std::optional<QString> failure = co_await std::move(saving);
    // A sheet closed meanwhile shows nothing; what was written stays written.
    if (!self)
        co_return;
    if (failure) {
        // Only a failure unlocks the editor, with the edits kept for another try; after success it
        // stays locked while saved goes out.
        setSaving(false);
        redraw();
        if (context)
            AppToast::error(context, *failure);
        co_return;
    }
    if (context)
        AppToast::success(context, l10nText(QStringLiteral("Names saved"), QStringLiteral("နာမည်တွေ သိမ်းပြီးပါပြီ")));
    emit saved();
}

} // namespace corvella
