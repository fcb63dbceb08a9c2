/*
 * Keeps the release notes behind the updates page and turns them into model rows. load() picks the
 * cursor, raises the generation and starts loadReleasePage, which fetches one page and appends it
 * to m_notes if that generation is still current. rebuild() then folds the notes, adds headings
 * and status, fills the model and emits listChanged, so a change to the notes or flags has to end
 * there. attach() sets the source before the first load, which needs its platform key.
 */
#include "features/settings/qml/whats_new_state.h"

#include "core/app_update/app_update_provider.h"
#include "core/errors/log_safe_text.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/release_list_source.h"
#include "features/settings/qml/whats_new_rules.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QString kWhatsNewTag = QStringLiteral("WhatsNew");

QString releaseLanguage()
{
    // A code that begins with "my", with or without a region, asks for "my" and any other for
    // "en"; month headings use the view's own code instead.
    return viewLanguageCode().startsWith(QLatin1String("my")) ? QStringLiteral("my") : QStringLiteral("en");
}

QVariantMap entryRow(const ReleaseEntry &entry, const QString &heading, ReleaseInstallStatus status,
                     const AppLocalizations &l10n)
{
    const AppReleaseNote &note = entry.note;
    QString statusName;
    QString statusLabel;
    if (status == ReleaseInstallStatus::installed) {
        statusName = QStringLiteral("installed");
        statusLabel = l10n.text("You have this", "ဒီဗားရှင်း သုံးနေတယ်");
    } else if (status == ReleaseInstallStatus::readyToInstall) {
        statusName = QStringLiteral("ready");
        statusLabel = l10n.text("Ready to install", "ရနိုင်ပြီ");
    }
    // A grouped note is keyed by its group alone, so folding in more platforms leaves the key as
    // it is. Otherwise the parts are joined, with -1 for an unknown build, as in
    // "windows/1.4.2/-1".
    const QString key = note.groupId.value_or(note.platform.value_or(QString()) + QLatin1Char('/') + note.version
                                              + QLatin1Char('/') + QString::number(note.build.value_or(-1)));
    return {{QStringLiteral("key"), key},
            {QStringLiteral("heading"), heading},
            {QStringLiteral("title"), note.title.value_or(QString())},
            {QStringLiteral("versionLine"), releaseVersionLine(note, l10n)},
            {QStringLiteral("chips"), releasePlatformChips(entry, l10n)},
            {QStringLiteral("status"), statusName},
            {QStringLiteral("statusLabel"), statusLabel},
            {QStringLiteral("notes"), note.notes.value_or(QString())},
            {QStringLiteral("slug"), note.learnPostSlug.value_or(QString())}};
}

} // namespace

QCoro::Task<> loadReleasePage(QPointer<WhatsNewState> page, quint64 generation, std::optional<QDateTime> before,
                              std::optional<QString> platform)
{
    QPointer<ReleaseListSource> source = page->m_source;
    QList<AppReleaseNote> notes;
    bool ok = true;
    try {
        // Thrown so that a missing source ends like a failed fetch: logged, with m_failed set.
        if (!source)
            throw std::runtime_error("no release list");
        QCoro::Task<QList<AppReleaseNote>> fetching = source->fetch(before, releaseLanguage(), platform);
        notes = co_await std::move(fetching);
    } catch (...) {
        logLine(kWhatsNewTag, QStringLiteral("release list failed: ") + logSafeText(currentExceptionText()));
        ok = false;
    }
    // If load 3 is answered after setAllApps() started load 4, appending its notes would mix one
    // platform's list into that of all apps and end the loading state too early.
    if (!page || page->m_generation != generation)
        co_return;
    page->m_loading = false;
    if (ok) {
        // A full page is taken to mean that more may follow. If exactly 40 notes exist, the next
        // fetch brings none and this turns false.
        page->m_hasMore = notes.size() >= WhatsNewState::kPageSize;
        page->m_notes.append(notes);
    } else {
        page->m_failed = true;
    }
    page->rebuild();
}

WhatsNewState::WhatsNewState(QObject *parent)
    : QObject(parent)
    , m_entries(new ReleaseEntriesModel(this))
{
    // Headings and labels are localised while the rows are built, so a language change rebuilds
    // them from the notes already held.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &WhatsNewState::rebuild);
}

// Defined here because the unique_ptr member needs the complete ReleaseListSource to delete it,
// and the header only declares that type.
WhatsNewState::~WhatsNewState() = default;

void WhatsNewState::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    try {
        m_ownSource = std::make_unique<AppReleaseListSource>(scope->read(appUpdateProvider));
        attach(m_ownSource.get());
    } catch (...) {
        logLine(kWhatsNewTag, QStringLiteral("page without the update check: ") + currentExceptionText());
    }
}

void WhatsNewState::attach(ReleaseListSource *source)
{
    m_source = source;
    // Install status is worked out from the source's info, so new info needs new rows but no
    // fetch.
    if (m_source)
        connect(m_source, &ReleaseListSource::infoChanged, this, &WhatsNewState::rebuild);
    if (m_started)
        return;
    m_started = true;
    load(true);
}

void WhatsNewState::setAllApps(bool on)
{
    if (m_allApps == on)
        return;
    m_allApps = on;
    // The notes held were fetched for the other mode, so the list starts again from the newest
    // page.
    load(true);
}

QString WhatsNewState::footer() const
{
    // The order matters: an empty list still loading must not read as "empty", and after a failed
    // load m_hasMore can still be true, so "failed" comes before "more".
    if (m_loading)
        return QStringLiteral("loading");
    if (m_failed)
        return QStringLiteral("failed");
    if (m_notes.isEmpty())
        return QStringLiteral("empty");
    if (m_hasMore)
        return QStringLiteral("more");
    return {};
}

void WhatsNewState::showOlder()
{
    load(false);
}

void WhatsNewState::tryAgain()
{
    load(true);
}

void WhatsNewState::refresh()
{
    QPointer<WhatsNewState> self(this);
    QPointer<ReleaseListSource> source = m_source;
    // The pointers are parameters, not captures: parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the end of this statement.
    [[maybe_unused]] QCoro::Task<> refreshing = [](QPointer<WhatsNewState> page, QPointer<ReleaseListSource> from) -> QCoro::Task<> {
        if (from)
            co_await from->refresh();
        if (page)
            page->load(true);
    }(self, source);
}

void WhatsNewState::load(bool reset)
{
    // Asking again while an older page is on its way would repeat the same cursor and, by raising
    // the generation, discard the first reply.
    if (!reset && m_loading && !m_notes.isEmpty())
        return;
    std::optional<QDateTime> before;
    if (!reset && !m_notes.isEmpty()) {
        before = m_notes.constLast().liveAt;
        // Without a live time there is no older page to ask for: asking without a cursor would bring the
        // newest page again.
        if (!before) {
            m_hasMore = false;
            rebuild();
            return;
        }
    }
    const quint64 generation = ++m_generation;
    const QString platformKey = m_source ? m_source->platformKey() : QStringLiteral("macos");
    m_loading = true;
    m_failed = false;
    if (reset) {
        m_notes.clear();
        m_hasMore = true;
    }
    // Shows the loading footer, and after a reset the emptied list, before the fetch begins.
    rebuild();
    const std::optional<QString> platform = m_allApps ? std::nullopt : std::optional<QString>(platformKey);
    // A QCoro task starts at once and runs on when its handle is dropped, so nothing here waits
    // for the reply.
    [[maybe_unused]] QCoro::Task<> loading = loadReleasePage(QPointer<WhatsNewState>(this), generation, before, platform);
}

void WhatsNewState::rebuild()
{
    const AppLocalizations &l10n = lookupAppLocalizations(viewLanguageCode());
    const QString language = viewLanguageCode();
    const QString platformKey = m_source ? m_source->platformKey() : QString();
    const std::optional<AppUpdateInfo> info = m_source ? m_source->info() : std::nullopt;
    QList<QVariantMap> rows;
    QString previous;
    bool first = true;
    for (const ReleaseEntry &entry : foldReleaseNotes(m_notes, m_allApps)) {
        const QString label = releaseMonthHeading(entry.note.liveAt, language);
        // A heading opens each run of entries with the same month: March, March, February gives
        // true, false, true. The first entry gets one whatever its label.
        const bool heading = first || label != previous;
        rows.append(entryRow(entry, heading ? label : QString(), releaseInstallStatus(entry, m_allApps, platformKey, info), l10n));
        rows.last().insert(QStringLiteral("hasHeading"), heading);
        previous = label;
        first = false;
    }
    m_entries->setRows(std::move(rows));
    emit listChanged();
}

} // namespace corvella
