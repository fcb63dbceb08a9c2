/*
 * Drives the notification preferences page, showing a fixed set of switches from one stored row
 * and writing each change back. Completion reads the page's blocks and session objects from the
 * provider scope, and attach stores the latter and starts the load. Two free coroutines do the
 * waiting on the store and return to the page only if it still exists. Each column tracks what is
 * shown, what was last accepted, whether a write is running and which value waits behind it;
 * setValue, startWrite and finishWrite move a column through these states.
 */
#include "features/settings/qml/notification_prefs_state.h"

#include "core/errors/log_safe_text.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "domain/settings/first_run/push_permission.h"
#include "domain/settings/providers/notification_page_blocks.h"
#include "features/settings/qml/notification_prefs_store.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QJsonObject>

namespace corvella {

namespace {

const QString kPrefsTag = QStringLiteral("NotificationPrefs");

// The column name serves as database column, hash key and the name QML passes to setValue. Texts
// are raw UTF-8 in English and Burmese, converted when rows are built.
struct PrefKind
{
    const char *column;
    const char *icon;
    const char *titleEn;
    const char *titleMy;
    const char *subtitleEn;
    const char *subtitleMy;
};

// The order here is the order on the page. A new kind also needs its column in the store's select
// list; otherwise the load finds no value for it and the switch stays on.
const PrefKind kPrefKinds[] = {
    {"push_social", "chat-bubble", "Replies & mentions", "ပြန်စာနဲ့ ဖော်ပြခံရမှုများ",
     "Replies to your posts, accepted answers, request updates",
     "သင့်ပို့စ်တွေအတွက် ပြန်စာများ၊ လက်ခံအဖြေများနဲ့ တောင်းဆိုမှု အပ်ဒိတ်များ"},
    {"push_announcements", "megaphone", "Announcements", "ကြေညာချက်များ", "Product news and important updates",
     "ထုတ်ကုန်သတင်းနဲ့ အရေးကြီး အပ်ဒိတ်များ"},
    {"push_marketing", "price-tag", "Offers & tips", "ကမ်းလှမ်းမှုနဲ့ သုံးနည်းလေးများ", "Promotions, discounts, and feature tips",
     "ပရိုမိုးရှင်း၊ လျှော့ဈေးနဲ့ လုပ်ဆောင်ချက် အသုံးပြုနည်းလေးများ"},
    {"email_marketing", "envelope", "Marketing emails", "ကြော်ငြာ အီးမေးလ်များ", "Occasional emails about offers and news",
     "ကမ်းလှမ်းမှုနဲ့ သတင်းတွေအကြောင်း တစ်ခါတစ်ရံ ပို့တဲ့ အီးမေးလ်များ"},
};

// The prefix alone decides whether the system permission applies: "push_social" can be blocked,
// "email_marketing" cannot.
bool isPushColumn(const QString &column)
{
    return column.startsWith(QLatin1String("push_"));
}

} // namespace

QCoro::Task<> loadNotificationPrefs(QPointer<NotificationPrefsState> page)
{
    // Store and user id are copied into the coroutine before the first wait, while the page is
    // known to exist; the shared pointer keeps the store alive if the page closes during the load.
    const std::shared_ptr<NotificationPrefsStore> store = page->m_store;
    const QString userId = page->userId();
    std::optional<QJsonObject> row;
    bool failed = false;
    // Without a user or store nothing is asked and this does not count as a failure: loading ends
    // with the switches as they were.
    if (!userId.isEmpty() && store) {
        try {
            QCoro::Task<std::optional<QJsonObject>> loading = store->load(userId);
            row = co_await std::move(loading);
        } catch (...) {
            logLine(kPrefsTag, QStringLiteral("load failed: ") + logSafeText(currentExceptionText()));
            failed = true;
        }
    }
    if (!page)
        co_return;
    if (row) {
        // Only real booleans are taken. On a first load, a row with push_social false and
        // push_marketing null turns the first off and leaves the second on.
        for (auto it = page->m_columns.begin(); it != page->m_columns.end(); ++it) {
            const QJsonValue stored = row->value(it.key());
            // A change made meanwhile is newer than what was read.
            if (!stored.isBool() || it->writing || it->waiting)
                continue;
            it->shown = stored.toBool();
            it->accepted = it->shown;
        }
    }
    page->m_loadFailed = failed;
    page->m_loading = false;
    emit page->loadChanged();
    emit page->rowsChanged();
}

// The arguments are taken by value because the coroutine outlives the call that started it, and
// references could dangle after a suspension.
QCoro::Task<> writeNotificationPref(QPointer<NotificationPrefsState> page, QString column, bool value)
{
    const std::shared_ptr<NotificationPrefsStore> store = page->m_store;
    const QString userId = page->userId();
    bool ok = true;
    try {
        QCoro::Task<> writing = store->write(userId, column, value);
        co_await std::move(writing);
    } catch (...) {
        logLine(kPrefsTag, QStringLiteral("write of ") + column + QStringLiteral(" failed: ") + logSafeText(currentExceptionText()));
        // A failure becomes a flag instead of leaving the coroutine, so finishWrite still runs and
        // clears the writing mark; otherwise later changes of this column would only ever wait.
        ok = false;
    }
    if (page)
        page->finishWrite(column, value, ok);
}

const QStringList &NotificationPrefsState::columns()
{
    static const QStringList names = [] {
        QStringList all;
        for (const PrefKind &kind : kPrefKinds)
            all << QString::fromLatin1(kind.column);
        return all;
    }();
    return names;
}

NotificationPrefsState::NotificationPrefsState(QObject *parent)
    : QObject(parent)
{
    // Each known column gets its entry here, switched on by default. Later code relies on this:
    // setValue ignores names without an entry, and the lookups in startWrite and finishWrite add
    // none.
    for (const QString &column : columns())
        m_columns.insert(column, Column{});
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NotificationPrefsState::rowsChanged);
}

NotificationPrefsState::~NotificationPrefsState() = default;

void NotificationPrefsState::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    try {
        // The blocks come first so that they are shown even when a session read below throws. In
        // that case loading ends without a store, and setValue turns every change back.
        const NotificationPageBlocks &blocks = scope->read(notificationPageBlocksProvider);
        m_banner = blocks.permissionBanner();
        m_reminders = blocks.recordingReminders();
        emit blocksChanged();
        attach(std::make_shared<BackendNotificationPrefsStore>(scope->read(supabaseClientProvider)),
               &scope->read(currentUserProvider), &scope->read(pushPermissionProvider));
    } catch (...) {
        logLine(kPrefsTag, QStringLiteral("page without a session: ") + currentExceptionText());
        m_loading = false;
        emit loadChanged();
    }
}

void NotificationPrefsState::attach(std::shared_ptr<NotificationPrefsStore> store, CurrentUserNotifier *user,
                                    PushPermissionController *permission)
{
    m_store = std::move(store);
    m_user = user;
    m_permission = permission;
    if (m_permission)
        connect(m_permission, &PushPermissionController::statusChanged, this, &NotificationPrefsState::rowsChanged);
    emit rowsChanged();
    // Comes last because the load takes the store and user from the members set above.
    load();
}

void NotificationPrefsState::load()
{
    // Dropping the task object does not stop a QCoro coroutine; it runs on by itself and checks
    // the guarded pointer after its wait.
    [[maybe_unused]] QCoro::Task<> loading = loadNotificationPrefs(QPointer<NotificationPrefsState>(this));
}

void NotificationPrefsState::retry()
{
    // The flags are reset before load, which can finish at once when there is no user; the other
    // order would leave the page loading.
    m_loading = true;
    m_loadFailed = false;
    emit loadChanged();
    load();
}

QString NotificationPrefsState::userId() const
{
    return m_user ? m_user->userId() : QString();
}

bool NotificationPrefsState::pushBlocked() const
{
    return m_permission && m_permission->status() == PushPermissionStatus::disabled;
}

bool NotificationPrefsState::value(const QString &column) const
{
    // A name without an entry yields a default Column and therefore reads as on.
    return m_columns.value(column).shown;
}

QVariantList NotificationPrefsState::rows() const
{
    const AppLocalizations &l10n = lookupAppLocalizations(viewLanguageCode());
    QVariantList list;
    for (const PrefKind &kind : kPrefKinds) {
        const QString column = QString::fromLatin1(kind.column);
        const bool push = isPushColumn(column);
        // "on" keeps the user's choice even when "blocked" is true, so a blocked push row can
        // still report on.
        list.append(QVariantMap{
            {QStringLiteral("column"), column},
            {QStringLiteral("icon"), QString::fromLatin1(kind.icon)},
            {QStringLiteral("title"), l10n.text(QString::fromUtf8(kind.titleEn), QString::fromUtf8(kind.titleMy))},
            {QStringLiteral("subtitle"), l10n.text(QString::fromUtf8(kind.subtitleEn), QString::fromUtf8(kind.subtitleMy))},
            {QStringLiteral("on"), value(column)},
            {QStringLiteral("push"), push},
            {QStringLiteral("blocked"), push && pushBlocked()},
        });
    }
    return list;
}

void NotificationPrefsState::setValue(const QString &column, bool on)
{
    auto it = m_columns.find(column);
    if (it == m_columns.end())
        return;
    if (userId().isEmpty() || !m_store || (isPushColumn(column) && pushBlocked())) {
        // The switch goes back to what it showed.
        emit rowsChanged();
        return;
    }
    // A repeat of the shown value is dropped only when no write is running; during one it becomes
    // the waiting value.
    if (it->shown == on && !it->writing)
        return;
    it->shown = on;
    emit rowsChanged();
    if (it->writing) {
        // Only the latest change is kept. Tapping off, on, off during one slow write sends off at
        // once and off again afterwards; the on is never sent.
        it->waiting = on;
        return;
    }
    startWrite(column, on);
}

void NotificationPrefsState::startWrite(const QString &column, bool value)
{
    // Marked before the coroutine starts, since that may finish without suspending and clear the
    // mark; setting it afterwards would leave the column busy.
    m_columns[column].writing = true;
    [[maybe_unused]] QCoro::Task<> writing = writeNotificationPref(QPointer<NotificationPrefsState>(this), column, value);
}

void NotificationPrefsState::finishWrite(const QString &column, bool value, bool ok)
{
    Column &state = m_columns[column];
    state.writing = false;
    if (ok)
        state.accepted = value;
    // A waiting change goes out whether or not this write succeeded, and without a message. After
    // a failure the switch is left alone, as it already shows the newer value.
    if (state.waiting) {
        const bool next = *state.waiting;
        // Emptied before the next write, whose own finishWrite could otherwise find the same value
        // and send it again.
        state.waiting.reset();
        startWrite(column, next);
        return;
    }
    const AppLocalizations &l10n = lookupAppLocalizations(viewLanguageCode());
    if (ok) {
        emit saved(l10n.text("Saved", "သိမ်းပြီးပါပြီ"));
        return;
    }
    // If off was accepted and a later on fails, the switch returns to off.
    state.shown = state.accepted;
    emit rowsChanged();
    emit saveFailed(l10n.text("Couldn't save that change. Check your connection and try again.",
                              "ပြောင်းထားတာကို သိမ်းလို့ မရပါ။ အင်တာနက်ကို စစ်ပြီး ထပ်စမ်းကြည့်ပါ။"));
}

void NotificationPrefsState::askPermission()
{
    if (!m_permission)
        return;
    QPointer<PushPermissionController> permission = m_permission;
    // The controller is a parameter, not a capture: captures live in the temporary lambda, gone
    // after this statement, while parameters are kept in the coroutine frame. A changed status
    // reaches the rows through statusChanged.
    [[maybe_unused]] QCoro::Task<> asking = [](QPointer<PushPermissionController> controller) -> QCoro::Task<> {
        try {
            co_await controller->enable();
        } catch (...) {
            logLine(QStringLiteral("PushPermission"), QStringLiteral("enable failed: ") + logSafeText(currentExceptionText()));
        }
    }(permission);
}

} // namespace corvella
