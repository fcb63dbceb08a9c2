/*
 * Gathers the update record, the host updater's phase and the recorder's state into one snapshot,
 * and derives from it what the card, the rail button and the status block show. Signals from the
 * three sources run follow(), which takes the snapshot anew; preview() fills the same fields by
 * hand. Both end in rebuild(), as does a language change, and rebuild() emits the one signal that
 * all properties share. Starting an update reads the notifier itself rather than the snapshot.
 */
#include "app_update_views_model.h"

#include "core/app_update/app_update_provider.h"
#include "core/app_update/app_update_start.h"
#include "core/app_update/mac_updater.h"
#include "core/l10n/app_localizations.h"
#include "core/recording_strip/recording_state.h"
#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

AppUpdateViewsModel::AppUpdateViewsModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

void AppUpdateViewsModel::setLanguage(const QString &language)
{
    if (language == m_language.code)
        return;
    // The card's texts are stored ready-made in one language, so they must be built again; the
    // signal from rebuild() also announces the language property.
    m_language.code = language;
    rebuild();
}

bool AppUpdateViewsModel::offered() const
{
    return m_info && m_info->hasUpdate();
}

QString AppUpdateViewsModel::railTooltip() const
{
    // Tests the same flag as railBadge(), so the tooltip and the badge agree.
    if (m_content.urgent)
        return m_language.burmese() ? QStringLiteral("အပ်ဒိတ် လုပ်ပေးပါ") : QStringLiteral("Please update");
    return m_language.burmese() ? QStringLiteral("ဗားရှင်းအသစ် ရပါပြီ") : QStringLiteral("Update available");
}

QString AppUpdateViewsModel::statusTitle() const
{
    return m_info ? updateStatusTitle(*m_info, QDateTime::currentDateTime(), m_language) : QString();
}

QString AppUpdateViewsModel::statusLine() const
{
    if (!m_info)
        return {};
    return updateStatusLine(*m_info, deviceWord(lookupAppLocalizations(m_language.code)), m_language);
}

void AppUpdateViewsModel::attachTo(ProviderScope &scope)
{
    // The views sit in the sidebar and a settings page: a part that cannot be made leaves them empty.
    try {
        m_updates = &scope.read(appUpdateProvider);
        m_recording = &scope.read(recordingStateProvider);
        m_updater = &scope.read(appUpdaterProvider);
    } catch (...) {
        // A failed read can come after earlier ones succeeded, so all three pointers are cleared:
        // the model follows every source or none, and nothing is connected yet.
        logLine(QStringLiteral("AppUpdate"), QStringLiteral("update views unavailable: ") + currentExceptionText());
        m_updates = nullptr;
        m_recording = nullptr;
        m_updater = nullptr;
        return;
    }
    // Null when the host's updater is of another kind; follow() then keeps the phase at idle.
    m_macUpdater = dynamic_cast<MacUpdater *>(m_updater);
    connect(m_updates, &AppUpdateNotifier::valueChanged, this, &AppUpdateViewsModel::follow);
    connect(m_recording, &RecordingStateNotifier::stateChanged, this, &AppUpdateViewsModel::follow);
    if (m_macUpdater)
        connect(m_macUpdater, &MacUpdater::phaseChanged, this, &AppUpdateViewsModel::follow);
    // The signals tell only of later changes, so the values already present are taken here.
    follow();
}

void AppUpdateViewsModel::follow()
{
    m_info = m_updates ? m_updates->value() : std::nullopt;
    m_phase = m_macUpdater ? m_macUpdater->phase() : MacUpdaterPhase::idle;
    // Every status other than idle counts as recording, and a missing notifier counts as not
    // recording.
    m_recordingNow = m_recording && m_recording->state().status != RecordingStatus::idle;
    rebuild();
}

void AppUpdateViewsModel::rebuild()
{
    // offered() must come first: it is false for an empty record, which keeps *m_info from being
    // read without a value. With no update the content returns to its defaults, so no text of an
    // earlier offer stays behind.
    m_content = offered() ? updateCardContent(*m_info, m_phase, m_recordingNow, QDateTime::currentDateTime(), m_language)
                          : UpdateCardContent{};
    emit changed();
}

void AppUpdateViewsModel::preview(const QVariantMap &record)
{
    AppUpdateInfo info;
    info.storedState = appUpdateStateFromWire(record.value(QStringLiteral("state")).toString());
    info.installedVersion = record.value(QStringLiteral("installed")).toString();
    // Without "latest" the version stays unset rather than becoming an empty string; likewise a
    // missing or unreadable "asksFrom" below leaves no date.
    if (record.contains(QStringLiteral("latest")))
        info.latestVersion = record.value(QStringLiteral("latest")).toString();
    const QDateTime asksFrom = QDateTime::fromString(record.value(QStringLiteral("asksFrom")).toString(), Qt::ISODate);
    if (asksFrom.isValid())
        info.asksFrom = asksFrom;
    m_info = info;
    m_phase = macUpdaterPhaseFromHost(record.value(QStringLiteral("phase")).toString());
    m_recordingNow = record.value(QStringLiteral("recording")).toBool();
    rebuild();
}

void AppUpdateViewsModel::startUpdate()
{
    // Uses the notifier's record, so with only a preview the button does nothing.
    if (!m_updates || !m_updates->value())
        return;
    // A failure shows nothing: without an updater or a usable link there is nothing more the button can do.
    QCoro::connect(runUpdate(*m_updates->value()), this, [] { });
}

// Takes the record by value: the coroutine can outlast a change of the notifier's value.
// Exceptions end here in the log, so the caller's continuation has no failure to handle.
QCoro::Task<> AppUpdateViewsModel::runUpdate(AppUpdateInfo info)
{
    try {
        QCoro::Task<bool> starting = startAppUpdate(std::move(info), false, m_updater, UrlOpener{});
        co_await std::move(starting);
    } catch (...) {
        logLine(QStringLiteral("AppUpdate"), QStringLiteral("update failed: ") + currentExceptionText());
    }
}

} // namespace corvella
