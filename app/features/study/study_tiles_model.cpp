/*
 * Builds the two tile maps on demand and runs what a tap starts. The note id and the scope decide
 * which session list is watched; each change of that list, of the locale or of the making state
 * emits tilesChanged, and the view then reads the tiles afresh. A tap opens the latest set of its
 * kind if the list holds one, otherwise it makes one and opens the result. The optional m_making
 * is both the progress shown on a tile and the lock that refuses further taps.
 */
#include "features/study/study_tiles_model.h"

#include "core/analytics/analytics.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/study/latest_study_set.h"
#include "features/study/practice_sheet.h"
#include "features/study/study_set_making.h"
#include "logging/log.h"

#include <QJsonObject>

namespace corvella {

namespace {

const QString kTilesTag = QStringLiteral("studyTiles");

// Making comes before an existing set, so a tile shows progress even if the list already holds a
// set of its kind.
QString studyTileSubtitle(StudyKind kind, bool making, const std::optional<ChatSession> &latest)
{
    if (making)
        return l10nText(QStringLiteral("Making your set…"), QStringLiteral("အစုံကို ပြုလုပ်နေသည်…"));
    const bool cards = kind == StudyKind::Flashcards;
    if (latest) {
        // Counts on latestStudySet returning only sessions that carry a practice set, since the
        // optional is dereferenced without a test.
        const QString n = QString::number(latest->practice->count());
        return cards ? l10nText(n + QStringLiteral(" cards · practise"), QStringLiteral("ကတ် ") + n + QStringLiteral(" ခု · လေ့ကျင့်ရန်"))
                     : l10nText(n + QStringLiteral(" questions · practise"),
                                QStringLiteral("မေးခွန်း ") + n + QStringLiteral(" ခု · လေ့ကျင့်ရန်"));
    }
    return cards ? l10nText(QStringLiteral("Flip cards to remember the lecture"),
                            QStringLiteral("သင်ခန်းစာကို မှတ်မိစေရန် ကတ်များကို လှန်ကြည့်ပါ"))
                 : l10nText(QStringLiteral("Four choices, the answer explained"),
                            QStringLiteral("ရွေးစရာ လေးခု၊ အဖြေကို ရှင်းပြထားသည်"));
}

} // namespace

StudyTilesModel::StudyTilesModel(QObject *parent)
    : QObject(parent)
{
    // The tile texts are translated at the moment they are read, so a change of language needs
    // only this signal for the view to fetch them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &StudyTilesModel::tilesChanged);
}

StudyTilesModel::StudyTilesModel(ProviderScope &scope, QObject *parent)
    : StudyTilesModel(parent)
{
    m_scope = &scope;
}

StudyTilesModel::~StudyTilesModel()
{
    disconnect(m_sessionsConnection);
}

void StudyTilesModel::componentComplete()
{
    // A scope given to the constructor is kept; otherwise it is looked up now. A note set before
    // completion found no scope to watch through, which is why follow runs again here.
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    follow();
}

void StudyTilesModel::setNote(const QVariant &note)
{
    // A value that does not convert to a Note is ignored and the current note stays.
    if (note.canConvert<Note>())
        setNote(note.value<Note>());
}

void StudyTilesModel::setNote(const Note &note)
{
    m_note = note;
    emit inputsChanged();
    // Compared with m_noteId because m_note has already been replaced. An edited note with the
    // same id keeps its running watch; only another id starts a new one.
    if (m_noteId != note.id()) {
        m_noteId = note.id();
        follow();
    }
}

void StudyTilesModel::setPreviewSets(const QVariantList &sets)
{
    m_previewSets = sets;
    emit tilesChanged();
}

void StudyTilesModel::setPreviewMaking(const QString &kind)
{
    // Writes the same field as a real making, so busy and the refusal of taps behave alike in a
    // preview.
    m_making = studyKindFromName(kind.isEmpty() ? std::nullopt : std::optional<QString>(kind));
    emit tilesChanged();
}

// Moves the watch to the current note. The old connection and watch are dropped first, so a
// missing scope, an empty id or a failed watch leaves no sessions of the previous note behind.
void StudyTilesModel::follow()
{
    disconnect(m_sessionsConnection);
    m_sessions = {};
    if (m_scope && !m_noteId.isEmpty()) {
        try {
            m_sessions = m_scope->watch(noteSessionsProvider, m_noteId);
        } catch (const std::exception &error) {
            // Without the app's environment (a preview) the tiles offer to make sets.
            logLine(kTilesTag, QStringLiteral("the note's sets are unavailable: ") + safeErrorText(error));
        }
    }
    // With no watch the pointer is null and nothing is connected.
    if (NoteConversationsNotifier *sessions = m_sessions.get())
        m_sessionsConnection = connect(sessions, &NoteConversationsNotifier::changed, this, &StudyTilesModel::tilesChanged);
    // Emitted even when nothing is watched, because the previous note's sets have to leave the
    // tiles.
    emit tilesChanged();
}

QList<ChatSession> StudyTilesModel::sessions() const
{
    // Preview sets replace the watched list entirely; they are not merged with it.
    if (!m_previewSets.isEmpty()) {
        QList<ChatSession> made;
        for (const QVariant &set : m_previewSets) {
            ChatSession session;
            // The size before appending serves as the running number: preview-0, preview-1 and so
            // on.
            session.id = QStringLiteral("preview-") + QString::number(made.size());
            session.practice = PracticeSet::tryParse(QJsonObject::fromVariantMap(set.toMap()));
            made.append(session);
        }
        return made;
    }
    // While the list loads, or when it failed, the tiles offer to make sets.
    const NoteConversationsNotifier *sessions = m_sessions.get();
    if (!sessions || !sessions->state().hasValue())
        return {};
    return *sessions->state().value;
}

QVariantMap StudyTilesModel::tileOf(StudyKind kind, const QList<ChatSession> &sessions) const
{
    const std::optional<ChatSession> latest = latestStudySet(sessions, kind);
    // An empty m_making equals no kind, so both tiles read false when nothing is being made.
    const bool making = m_making == kind;
    return {{QStringLiteral("kind"), studyKindName(kind)},
            {QStringLiteral("key"), QStringLiteral("study-") + studyKindName(kind)},
            {QStringLiteral("title"), studyKindTitle(kind)},
            {QStringLiteral("subtitle"), studyTileSubtitle(kind, making, latest)},
            {QStringLiteral("hasSet"), latest.has_value()},
            {QStringLiteral("making"), making},
            {QStringLiteral("count"), latest ? latest->practice->count() : 0}};
}

QVariantList StudyTilesModel::tiles() const
{
    // Read once so that both tiles describe the same state of the list.
    const QList<ChatSession> listed = sessions();
    return {tileOf(StudyKind::Flashcards, listed), tileOf(StudyKind::Quiz, listed)};
}

// Starts the work and returns at once; a name that is no known kind does nothing.
void StudyTilesModel::tap(const QString &kindName, QQuickItem *context)
{
    const std::optional<StudyKind> kind = studyKindFromName(kindName);
    if (kind)
        QCoro::connect(tapAndWait(*kind, context), this, [] { });
}

QCoro::Task<> StudyTilesModel::tapAndWait(StudyKind kind, QPointer<QQuickItem> context)
{
    // Both tiles are inert while a set is being made.
    if (m_making || !m_scope)
        co_return;
    // The model can be destroyed while the set is being made. The guarded pointer turns null then,
    // and no member may be touched after the wait until it has been checked.
    QPointer<StudyTilesModel> self(this);
    QPointer<ProviderScope> scope = m_scope;
    // Copied because the model may move to another note during the wait; the set still opens for
    // the note that was tapped.
    const QString noteId = m_noteId;
    const std::optional<ChatSession> latest = latestStudySet(sessions(), kind);
    scope->read(analyticsProvider)
        .trackDetached(QStringLiteral("study_tile_clicked"), {{QStringLiteral("kind"), studyKindName(kind)},
                                                              {QStringLiteral("existing"), latest.has_value()},
                                                              {QStringLiteral("surface"), m_surface}});
    if (latest) {
        QCoro::connect(openStudySet(context, scope, noteId, latest->id, *latest->practice), this, [] { });
        co_return;
    }
    // Set before the first wait, so a second tap on either tile already meets the check at the
    // top. Changing the note does not clear it.
    m_making = kind;
    emit tilesChanged();
    auto making = makeStudySet(context, scope, kind, noteId);
    const std::optional<MadeStudySet> made = co_await std::move(making);
    if (!self)
        co_return;
    // Cleared for a failure too, which arrives here as an empty result, so the tiles take taps
    // again.
    m_making.reset();
    emit tilesChanged();
    if (made)
        QCoro::connect(openStudySet(context, scope, noteId, made->sessionId, made->set), this, [] { });
}

} // namespace corvella
