/*
 * Drives the who-spoke tile from the note that the page hands in. setNote stores the note, arms or
 * cancels the delayed reload and then tells the view to read again. While the card is listening,
 * the timer leads to reload, whose result returns only through another setNote, and that call
 * decides whether to wait once more. A tap goes through open, which tries the side column first
 * and otherwise asks the view for the sheet.
 */
#include "features/who_spoke/qml/who_spoke_tile_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/analytics/analytics.h"
#include "core/router/note_column_opener.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/who_spoke/who_spoke.h"
#include "domain/who_spoke/who_spoke_figures.h"
#include "features/who_spoke/qml/who_spoke_sheet_model.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

WhoSpokeTileModel::WhoSpokeTileModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // A child, so that the page's tests reach it.
    m_refreshTimer.setParent(this);
    // One reload per configuration: after it has fired, nothing more is armed until setNote runs
    // again.
    m_refreshTimer.setSingleShot(true);
    // Each new configuration starts a whole 15 seconds: a coarse timer would round the restart away.
    m_refreshTimer.setTimerType(Qt::PreciseTimer);
    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &WhoSpokeTileModel::reload);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &WhoSpokeTileModel::shownChanged);
}

WhoSpokeTileModel::~WhoSpokeTileModel() = default;

void WhoSpokeTileModel::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
}

QVariant WhoSpokeTileModel::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void WhoSpokeTileModel::setNote(const QVariant &note)
{
    // Stored before schedule, which reads it through listening(). A value that is not a Note
    // clears the tile and so also stops a pending reload.
    m_note = note.canConvert<Note>() ? std::optional<Note>(note.value<Note>()) : std::nullopt;
    // Every new note the page hands in is a new configuration: the 15 seconds start anew.
    schedule();
    emit shownChanged();
}

bool WhoSpokeTileModel::shows() const
{
    return m_note && whoSpokeTileShows(*m_note);
}

bool WhoSpokeTileModel::listening() const
{
    const std::optional<WhoSpokeCard> card = m_note ? whoSpokeOf(*m_note) : std::nullopt;
    return card && card->listening();
}

QString WhoSpokeTileModel::title() const
{
    return l10nText(QStringLiteral("Who spoke"), QStringLiteral("ဘယ်သူတွေ ပြောခဲ့လဲ"));
}

QString WhoSpokeTileModel::subtitle() const
{
    if (listening())
        return l10nText(QStringLiteral("Listening for voices…"), QStringLiteral("အသံတွေကို နားထောင်နေပါတယ်…"));
    const std::optional<WhoSpokeCard> card = m_note ? whoSpokeOf(*m_note) : std::nullopt;
    const QString count = QString::number(card ? countedPeople(*card) : 0);
    return l10nText(count + QStringLiteral(" people · open"), QStringLiteral("လူ ") + count + QStringLiteral(" ယောက် · ဖွင့်ရန်"));
}

void WhoSpokeTileModel::schedule()
{
    // Stopped first in either case, so a card that is done listening leaves no reload behind. A
    // listening note set at 0 s and again at 10 s reloads at 25 s, not at 15 s.
    m_refreshTimer.stop();
    if (listening())
        m_refreshTimer.start();
}

void WhoSpokeTileModel::reload()
{
    if (!m_scope || !m_note)
        return;
    // Not waited for: the reloaded note comes back through the page, which hands it to the tile again.
    NotesNotifier &notes = m_scope->read(notesProvider);
    QCoro::connect(notes.edits().refreshOne(m_note->id()), this, [] { });
}

void WhoSpokeTileModel::open(QQuickItem *context)
{
    if (!shows() || listening())
        return;
    // Copied out, so the id stays the tapped note's even if opening the sheet makes the page set
    // another note.
    const QString noteId = m_note->id();
    if (m_scope) {
        // The event's "listening" can be a fixed false, because the check above has already turned
        // away a listening card.
        m_scope->read(analyticsProvider)
            .trackDetached(QStringLiteral("who_spoke_tile_clicked"),
                           {{QStringLiteral("surface"), m_surface}, {QStringLiteral("listening"), false}});
    }
    // Without a scope this returns false too, so the tap still reaches the view through the
    // signal.
    if (!WhoSpokeSheetModel::offerToColumn(m_scope, context, noteId))
        emit sheetRequested(noteId);
}

} // namespace corvella
