/*
 * Feeds the after-update flow from the update notifier and turns its decision into a request for
 * the view to open a sheet. Attaching to the provider scope and the view's first frame may come in
 * either order: both lead to startWhenValued, which starts the flow once both have happened and
 * the notifier holds a value. From then on the flow works through the host overrides here, and the
 * view reports the end of the sheet with sheetClosed.
 */
#include "app_update_prompt_model.h"

#include "core/app_update/app_update_provider.h"
#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

// The flow receives this host while the callbacks, the language and the flags, declared after
// m_flow, are not built yet, so its constructor must not call back into the host.
AppUpdatePromptModel::AppUpdatePromptModel(QObject *parent)
    : ScopeAttachedObject(parent)
    , m_flow(*this, [] { return std::make_unique<QtTriageTimer>(); }, this)
{
}

void AppUpdatePromptModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged();
}

void AppUpdatePromptModel::setCanShowCallback(const QJSValue &callback)
{
    m_canShow = callback;
    emit callbacksChanged();
}

void AppUpdatePromptModel::setShownCallback(const QJSValue &callback)
{
    m_shown = callback;
    emit callbacksChanged();
}

void AppUpdatePromptModel::setInWindow(bool inWindow)
{
    if (inWindow == m_inWindow)
        return;
    m_inWindow = inWindow;
    emit inWindowChanged();
}

void AppUpdatePromptModel::attachTo(ProviderScope &scope)
{
    try {
        m_updates = &scope.read(appUpdateProvider);
    } catch (...) {
        logLine(QStringLiteral("AppUpdate"), QStringLiteral("after-update prompt unavailable: ") + currentExceptionText());
        m_updates = nullptr;
        return;
    }
    startWhenValued();
}

void AppUpdatePromptModel::begin()
{
    m_framed = true;
    startWhenValued();
}

// The first value means the update check has read the running build, which the notes are asked against.
void AppUpdatePromptModel::startWhenValued()
{
    if (!m_framed || !m_updates || m_flow.started())
        return;
    if (m_updates->value()) {
        m_flow.begin();
        return;
    }
    // Unique because this slot can run again before there is a value, after a second begin() or a
    // change that still carries none. The connection outlives the start; the started() test above
    // turns later changes away.
    connect(m_updates, &AppUpdateNotifier::valueChanged, this, &AppUpdatePromptModel::startWhenValued,
            Qt::UniqueConnection);
}

void AppUpdatePromptModel::sheetClosed()
{
    m_flow.sheetClosed();
}

QCoro::Task<std::optional<QList<AppReleaseNote>>> AppUpdatePromptModel::notesSinceLastRun()
{
    // Members are read only before the await; afterwards the coroutine touches nothing but its own
    // locals. A notifier that is gone answers with no list at all, which differs from an empty
    // list.
    QPointer<AppUpdateNotifier> updates = m_updates;
    if (!updates)
        co_return std::nullopt;
    QCoro::Task<std::optional<QList<AppReleaseNote>>> asking = updates->notesSinceLastRun();
    std::optional<QList<AppReleaseNote>> notes = co_await std::move(asking);
    co_return notes;
}

void AppUpdatePromptModel::markRunSeen()
{
    if (m_updates)
        m_updates->markRunSeen();
}

QString AppUpdatePromptModel::installedVersion() const
{
    return m_updates && m_updates->value() ? m_updates->value()->installedVersion : QString();
}

bool AppUpdatePromptModel::canShow()
{
    if (!m_canShow.isCallable())
        return false;
    return m_canShow.call().toBool();
}

void AppUpdatePromptModel::shown()
{
    if (m_shown.isCallable())
        m_shown.call();
}

void AppUpdatePromptModel::openSheet(const QList<AppReleaseNote> &notes, const QString &version)
{
    // The language is read when the sheet opens, not when the flow starts; a code such as "my-MM"
    // also gets the Burmese title.
    emit sheetWanted(afterUpdateTitle(version, m_language.startsWith(QLatin1String("my"))), joinedReleaseNotes(notes));
}

} // namespace corvella
