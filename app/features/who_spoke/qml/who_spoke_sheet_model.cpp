/*
 * Turns one note into the texts, rows, donut shares and timeline stretches that the who-spoke
 * sheet binds to. A note reaches showNote either from the loaded list through followList or from
 * setSample, and showNote rebuilds the card and the person rows before it emits contentChanged.
 * The getters compute from that stored state on each read, so the one signal refreshes them
 * together. The scope and the note id may come in either order, since attachTo and setNoteId both
 * end in followList.
 */
#include "features/who_spoke/qml/who_spoke_sheet_model.h"

#include "core/analytics/analytics.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/note_column_opener.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/who_spoke/people_editor.h"
#include "domain/who_spoke/speaker_naming.h"
#include "domain/who_spoke/who_spoke_figures.h"
#include "providers/provider_scope.h"

#include <cmath>

namespace corvella {

namespace {

// Below this a row reads "under 1 min": 59999 ms does, while 60000 ms goes on to roundedMinutes.
constexpr qint64 kSheetMinuteMs = 60000;

QString peopleCount(qsizetype count)
{
    const QString n = QString::number(count);
    return l10nText(n + QStringLiteral(" people"), QStringLiteral("လူ ") + n + QStringLiteral(" ယောက်"));
}

QString rowDetail(const PersonRow &row)
{
    const QString turns = QString::number(row.turns);
    if (row.ms < kSheetMinuteMs)
        return l10nText(QStringLiteral("under 1 min · ") + turns + QStringLiteral(" turns"),
                        QStringLiteral("1 မိနစ်အောက် · ") + turns + QStringLiteral(" ကြိမ်"));
    const QString minutes = QString::number(roundedMinutes(row.ms));
    return l10nText(minutes + QStringLiteral(" min · ") + turns + QStringLiteral(" turns"),
                    minutes + QStringLiteral(" မိနစ် · ") + turns + QStringLiteral(" ကြိမ်"));
}

} // namespace

WhoSpokeSheetModel::WhoSpokeSheetModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The texts are picked by language when they are read, so a change of language only has to
    // make the bindings read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &WhoSpokeSheetModel::contentChanged);
}

WhoSpokeSheetModel::~WhoSpokeSheetModel() = default;

bool WhoSpokeSheetModel::offerToColumn(const QPointer<ProviderScope> &scope, QQuickItem *context, const QString &noteId)
{
    if (!scope)
        return false;
    // Recorded before the column is tried, so the opening counts even when open returns false.
    // Without a scope nothing is recorded.
    scope->read(analyticsProvider).trackDetached(QStringLiteral("who_spoke_opened"));
    const QVariantMap view{{QStringLiteral("component"), QStringLiteral("qrc:/qt/qml/Corvella/WhoSpoke/WhoSpokeSheet.qml")},
                           {QStringLiteral("properties"), QVariantMap{{QStringLiteral("noteId"), noteId},
                                                                      {QStringLiteral("insideColumn"), true}}},
                           {QStringLiteral("key"), QStringLiteral("who-spoke:") + noteId}};
    return scope->read(noteColumnOpenerProvider).open(context, view);
}

std::optional<Note> WhoSpokeSheetModel::liveNote(NotesNotifier &notes, const QString &noteId)
{
    return notes.listedNote(noteId);
}

void WhoSpokeSheetModel::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
    // A sample set before the scope arrives leaves m_notes null and unconnected. One set later is
    // kept by the check in followList instead.
    if (m_sample)
        return;
    m_notes = &scope.read(notesProvider);
    connect(m_notes, &NotesNotifier::stateChanged, this, &WhoSpokeSheetModel::followList);
    // The list may already hold the note; the connection alone would leave the sheet empty until
    // the next change.
    followList();
}

void WhoSpokeSheetModel::setNoteId(const QString &noteId)
{
    if (m_noteId == noteId)
        return;
    m_noteId = noteId;
    followList();
}

void WhoSpokeSheetModel::setSample(const QVariant &note)
{
    // Set before showNote, so that whoever reacts to its contentChanged already sees a sample, and
    // the request for names it may queue stops in maybeSuggest.
    m_sample = note.canConvert<Note>();
    if (m_sample)
        showNote(note.value<Note>());
}

void WhoSpokeSheetModel::followList()
{
    if (m_notes && !m_sample)
        showNote(liveNote(*m_notes, m_noteId));
}

void WhoSpokeSheetModel::showNote(std::optional<Note> note)
{
    // The order matters: the card is read from the new note and the rows from both, and the signal
    // comes last because bindings may read at once. Without a note or a card the rows are emptied,
    // so none of an earlier note remain.
    m_note = std::move(note);
    m_card = m_note ? whoSpokeOf(*m_note) : std::nullopt;
    m_rows = hasCard() ? personRows(*m_card, m_note->speakers()) : QList<PersonRow>{};
    emit contentChanged();
    if (hasCard() && !m_asked && !m_card->namesSuggestedAt)
        // After the sheet has drawn the card, as a build would.
        QMetaObject::invokeMethod(this, &WhoSpokeSheetModel::maybeSuggest, Qt::QueuedConnection);
}

void WhoSpokeSheetModel::maybeSuggest()
{
    // Checked again because this runs later, from the event loop: the note may have changed or a
    // sample come in. Two showNote calls in a row can also queue it twice, and the second run then
    // finds m_asked set.
    if (m_asked || m_sample || !hasCard() || m_card->namesSuggestedAt)
        return;
    // Set before the request, since each later list change passes through showNote, which would
    // queue another request while the card still has no namesSuggestedAt.
    m_asked = true;
    // The naming part asks the backend and reloads the note; the sheet follows the list to the guesses.
    if (m_scope)
        m_scope->read(speakerNamingProvider).maybeSuggestNames(*m_note);
}

QString WhoSpokeSheetModel::title() const
{
    return l10nText(QStringLiteral("Who spoke"), QStringLiteral("ဘယ်သူတွေ ပြောခဲ့လဲ"));
}

bool WhoSpokeSheetModel::anyNamed() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const PersonRow &row) { return !row.name.isEmpty(); });
}

QString WhoSpokeSheetModel::countText() const
{
    const QString n = QString::number(m_rows.size());
    // One named row is enough to switch the wording: three rows with one name read "3 people",
    // three with only guesses or no names "3 voices". No rows at all give "0 voices".
    if (anyNamed())
        return peopleCount(m_rows.size());
    return l10nText(n + QStringLiteral(" voices"), QStringLiteral("အသံ ") + n + QStringLiteral(" ခု"));
}

QString WhoSpokeSheetModel::explanation() const
{
    // A guess counts only while its row has no name. One open guess outranks the confirmed names:
    // with one person named and another guessed, the sheet still asks for the check.
    const bool anyGuessed = std::any_of(m_rows.begin(), m_rows.end(),
                                        [](const PersonRow &row) { return row.name.isEmpty() && row.guess; });
    if (anyGuessed)
        return l10nText(QStringLiteral("Names with ? are guesses from what people called each other. Check them once and they stay."),
                        QStringLiteral("? ပါတဲ့ နာမည်တွေက အချင်းချင်း ခေါ်ကြတာကို ကြည့်ပြီး ခန့်မှန်းထားတာပါ။ တစ်ခါ စစ်ပေးရင် ဒီအတိုင်း ရှိနေပါမယ်။"));
    if (anyNamed())
        return l10nText(QStringLiteral("The names are in the transcript and the minutes."),
                        QStringLiteral("နာမည်တွေက စာသားမှတ်တမ်းနဲ့ အစည်းအဝေးမှတ်တမ်းထဲမှာ ပါပါတယ်။"));
    return l10nText(QStringLiteral("Play each voice and give it a name — the transcript and the minutes use it."),
                    QStringLiteral("အသံတစ်ခုချင်းစီကို ဖွင့်နားထောင်ပြီး နာမည်ပေးပါ — စာသားမှတ်တမ်းနဲ့ အစည်းအဝေးမှတ်တမ်းက အဲဒီနာမည်ကို သုံးပါမယ်။"));
}

QVariantList WhoSpokeSheetModel::rows() const
{
    QVariantList list;
    for (const PersonRow &row : m_rows) {
        // value(0) yields an empty string for a row without labels, where at(0) would be out of
        // range.
        const QString label = row.labels.value(0);
        // Each percentage is rounded by itself, so they need not add up to 100: three equal shares
        // show 33% each, 99 in all. segments() passes the shares unrounded.
        list.append(QVariantMap{{QStringLiteral("name"), row.name},
                                {QStringLiteral("guess"), row.guess.value_or(QString())},
                                {QStringLiteral("label"), label},
                                {QStringLiteral("detail"), rowDetail(row)},
                                {QStringLiteral("percent"), QString::number(std::llround(row.share * 100)) + u'%'},
                                {QStringLiteral("colour"), whoSpokePersonColour(row.colorSlot)}});
    }
    return list;
}

QVariantList WhoSpokeSheetModel::segments() const
{
    QVariantList list;
    for (const PersonRow &row : m_rows)
        list.append(QVariantMap{{QStringLiteral("share"), row.share},
                                {QStringLiteral("colour"), whoSpokePersonColour(row.colorSlot)}});
    return list;
}

QString WhoSpokeSheetModel::centreMinutes() const
{
    const QString minutes = QString::number(roundedMinutes(m_card ? m_card->totalMs : 0));
    return l10nText(minutes + QStringLiteral(" min"), minutes + QStringLiteral(" မိနစ်"));
}

QString WhoSpokeSheetModel::centrePeople() const
{
    return peopleCount(m_rows.size());
}

bool WhoSpokeSheetModel::showsStrip() const
{
    return hasCard() && m_card->totalMs > 0 && !m_card->timeline.isEmpty();
}

QVariantList WhoSpokeSheetModel::stretches() const
{
    QVariantList list;
    if (!showsStrip())
        return list;
    // Indexed by the entry's voice number. With three colours, voice 1 takes the second one, while
    // voice 5 fails the range check below and is used as the slot itself.
    const QList<int> colours = voiceColourIndexes(*m_card, m_rows);
    for (const WhoSpokeStretch &entry : m_card->timeline) {
        // A voice the card does not list keeps the colour of its own position.
        const int slot = entry.voice >= 0 && entry.voice < colours.size() ? colours.at(entry.voice) : entry.voice;
        list.append(QVariantMap{{QStringLiteral("start"), double(entry.startMs)},
                                {QStringLiteral("end"), double(entry.endMs)},
                                {QStringLiteral("colour"), whoSpokePersonColour(slot)}});
    }
    return list;
}

QString WhoSpokeSheetModel::clockEnd() const
{
    return whoSpokeClock(m_card ? m_card->totalMs : 0);
}

QString WhoSpokeSheetModel::buttonText() const
{
    if (anyNamed())
        return l10nText(QStringLiteral("Change names"), QStringLiteral("နာမည်တွေ ပြောင်းမယ်"));
    return l10nText(QStringLiteral("Who is who"), QStringLiteral("ဘယ်သူက ဘယ်သူလဲ"));
}

QString WhoSpokeSheetModel::closeText() const
{
    return l10nText(QStringLiteral("Close"), QStringLiteral("ပိတ်မယ်"), "who-spoke sheet");
}

void WhoSpokeSheetModel::openEditor(QQuickItem *context)
{
    if (m_scope && m_note)
        m_scope->read(peopleEditorProvider).show(context, *m_note, true);
}

} // namespace corvella
