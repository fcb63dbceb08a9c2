/*
 * Connects one note's map to the services around it: recording, player, to-dos, command bus and
 * router. The constructor subscribes to the recording and the to-dos and merges their signals into
 * changed(), while the player is fetched at the first play. Playing and promoting are coroutines
 * that may outlast the screen, so they test the links and the view again after waiting. A missing
 * session or router is logged and treated as absent.
 */
#include "features/notes/map/qml/note_map_screen_links.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/widgets/app_toast.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "features/notes/map/note_map_kinds.h"
#include "domain/note_maps/map_commands.h"
#include "features/notes/player/note_player_controller.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "router/router.h"

namespace corvella {

namespace {

const QString kMapLinksTag = QStringLiteral("NoteMap");

} // namespace

NoteMapScreenLinks::NoteMapScreenLinks(ProviderScope &scope, const Note &note, QObject *owner)
    : m_scope(&scope)
    , m_registration(scope, owner, true)
    , m_noteId(note.id())
{
    // Without a note id there is nothing to look up: no recording or to-dos are watched, and
    // player() returns null.
    if (!m_noteId.isEmpty()) {
        m_localAudio = scope.watch(localAudioEntryProvider, m_noteId);
        connect(m_localAudio.get(), &RevisionReadSignals::stateChanged, this, &NoteMapScreenLinks::changed);
        try {
            m_promotions = scope.watch(notePromotionsProvider, m_noteId);
            connect(m_promotions.get(), &NotePromotionsNotifier::changed, this, &NoteMapScreenLinks::changed);
        } catch (...) {
            // A scope without a session (a preview's) has no to-dos; the map then offers adding as never done.
            logLine(kMapLinksTag, QStringLiteral("to-dos unavailable: ") + currentExceptionText());
        }
    }
}

NoteMapScreenLinks::~NoteMapScreenLinks() = default;

bool NoteMapScreenLinks::hasLocalAudio() const
{
    const LocalAudioEntryRead *entry = m_localAudio.get();
    // Two levels are tested: whether the read has delivered a value yet, and whether that value
    // holds a recording.
    return entry && entry->state().value && entry->state().value->has_value();
}

NotePlayerController *NoteMapScreenLinks::player()
{
    // The watch is made at the first request and kept in m_player, so later plays reuse the same
    // controller.
    if (!m_player.get() && m_scope && !m_noteId.isEmpty())
        m_player = m_scope->watch(notePlayerProvider, m_noteId);
    return m_player.get();
}

const NotePromotions *NoteMapScreenLinks::promotions() const
{
    const NotePromotionsNotifier *notifier = m_promotions.get();
    if (!notifier || !notifier->state().value)
        return nullptr;
    // The pointer leads into the notifier's own state, so use it at once and do not keep it across
    // a change.
    return &*notifier->state().value;
}

QCoro::Task<> NoteMapScreenLinks::playFrom(qint64 startMs, QPointer<QQuickItem> view)
{
    // The screen can close during the wait below. After that, neither this object nor the view may
    // be touched untested.
    QPointer<NoteMapScreenLinks> self(this);
    NotePlayerController *controller = player();
    if (!controller)
        co_return;
    const NoteSeekResult result = co_await controller->seekAndPlay(std::chrono::milliseconds(startMs));
    if (!self || !view)
        co_return;
    // Downloading and failure each get a toast; playing gets none, since the sound itself is the
    // answer.
    if (result == NoteSeekResult::downloading) {
        AppToast::success(view, l10nText(QStringLiteral("Getting the recording — it plays from %1 when it lands."),
                                         QStringLiteral("အသံဖိုင်ကို ယူနေတယ် — ရောက်တာနဲ့ %1 ကနေ ဖွင့်ပေးမယ်။"))
                                    .arg(noteMapClock(startMs)));
    } else if (result != NoteSeekResult::playing) {
        AppToast::error(view, l10nText(QStringLiteral("This recording is no longer available to play."),
                                       QStringLiteral("ဒီအသံဖိုင်ကို ဖွင့်လို့ မရတော့ပါဘူး။")));
    }
}

// Note and leaf are taken by value because the coroutine can outlive the caller's copies.
QCoro::Task<> NoteMapScreenLinks::promote(Note note, MapLeaf leaf, QPointer<QQuickItem> view)
{
    QPointer<NoteMapScreenLinks> self(this);
    // Only action items become to-dos; addTodo does not check the kind and relies on this.
    if (!m_scope || leaf.kind != MapLeafKind::action)
        co_return;
    const std::optional<QString> folderId = note.folderId();
    const QString noteId = note.id();
    const QList<PromotionRecord> items{PromotionRecord{leaf.itemId, leaf.owner, leaf.text}};
    std::exception_ptr failure;
    try {
        QCoro::Task<> promoting = m_scope->read(tasksProvider).promoteFromNote(folderId, items, noteId);
        co_await std::move(promoting);
    } catch (...) {
        // The failure is kept for later so that both outcomes pass the same test that the screen
        // still exists.
        failure = std::current_exception();
    }
    // A failure is the to-dos' to explain; the panel keeps offering the item.
    if (!self || !view)
        co_return;
    if (failure)
        AppToast::error(view, friendlyErrorMessage(failure));
    else
        AppToast::success(view, l10nText(QStringLiteral("Added to To-do"), QStringLiteral("ဆောင်ရွက်ရန်ထဲ ထည့်ပြီးပါပြီ")));
}

Router *NoteMapScreenLinks::router() const
{
    // A scope without the app's router (a preview's) has no pages to pop or to lie on top.
    try {
        return m_scope ? &m_scope->read(appRouterProvider).router() : nullptr;
    } catch (...) {
        logLine(kMapLinksTag, QStringLiteral("no router: ") + currentExceptionText());
        return nullptr;
    }
}

bool NoteMapScreenLinks::mapOnTop() const
{
    const Router *pages = router();
    // The path prefix decides, so a map opened for another note counts too.
    return pages && pages->topPage().location.startsWith(QLatin1String("/note-map"));
}

void NoteMapScreenLinks::pop()
{
    Router *pages = router();
    // On the first page, or without a router, this does nothing.
    if (pages && pages->canPop())
        pages->pop();
}

} // namespace corvella
