/*
 * Stores each user's reminders and introduction flag in one box, under keys made of a name and the
 * uid. Reads first move entries without a uid over to the user and then look up the user's key;
 * writes go straight to that key. Storage errors are logged and become a fallback result, so
 * callers get an answer and not an exception. A uid passed in wins over the current one.
 */
#include "domain/reminders/reminder_store.h"

#include "boxes/box_store.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "logging/log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <stdexcept>

namespace corvella {

namespace {

const QString kStoreTag = QStringLiteral("ReminderStore");
const QString kItemsName = QStringLiteral("items");
const QString kIntroName = QStringLiteral("intro_shown");
const QString kSeededName = QStringLiteral("default_seeded");

// "items" for the user "abc" becomes "items_abc"; the bare name is the older key that
// adoptLegacy() looks for.
QString userKey(const QString &name, const QString &uid)
{
    return name + QLatin1Char('_') + uid;
}

void logStoreFailure(const char *operation)
{
    logLine(kStoreTag, QLatin1String(operation) + QStringLiteral(" failed: ") + safeErrorText(std::current_exception()));
}

// Text that isn't a JSON list throws, while a single bad element is only skipped: two good
// reminders and a number give two reminders and a log line counting one skipped.
RecordingReminders decodeReminders(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("stored reminders are not JSON: " + error.errorString().toStdString());
    if (!document.isArray())
        throw std::runtime_error("stored reminders are not a list");
    RecordingReminders reminders;
    int skipped = 0;
    for (const QJsonValue &element : document.array()) {
        const std::optional<RecordingReminder> reminder =
            element.isObject() ? RecordingReminder::fromJson(element.toObject()) : std::nullopt;
        if (reminder)
            reminders.append(*reminder);
        else
            ++skipped;
    }
    if (skipped > 0)
        logLine(kStoreTag, QStringLiteral("skipped %1 unreadable reminder(s)").arg(skipped));
    return reminders;
}

} // namespace

ReminderStore::ReminderStore(BoxStore &boxes, CurrentUid currentUid)
    : m_boxes(boxes)
    , m_currentUid(std::move(currentUid))
{
}

std::optional<QString> ReminderStore::currentUid() const
{
    const std::optional<QString> uid = m_currentUid ? m_currentUid() : std::nullopt;
    // An empty uid counts as signed out, or data would land under a key with nothing after the
    // underscore.
    return uid && !uid->isEmpty() ? uid : std::nullopt;
}

QCoro::Task<Box *> ReminderStore::open()
{
    auto opening = m_boxes.openBox(QString::fromLatin1(boxName));
    co_return co_await std::move(opening);
}

// Hands entries saved without a uid to the first user who reads. They are removed afterwards, so
// the next user doesn't inherit them.
QCoro::Task<void> ReminderStore::adoptLegacy(Box *box, QString uid)
{
    for (const QString &name : {kItemsName, kIntroName, kSeededName}) {
        const std::optional<QJsonValue> legacy = box->get(name);
        if (!legacy)
            continue;
        const QString key = userKey(name, uid);
        const std::optional<QJsonValue> own = box->get(key);
        // The user's own value wins over the older one; an own value of null counts as absent, and
        // an older null is dropped without a copy.
        if (!legacy->isNull() && (!own || own->isNull())) {
            auto copying = box->put(key, *legacy);
            co_await std::move(copying);
        }
        // Removed only after the copy has been awaited, so if the copy throws, the older entry is
        // still there for the next try.
        auto removing = box->remove(name);
        co_await std::move(removing);
    }
}

QCoro::Task<RecordingReminders> ReminderStore::load(std::optional<QString> uid)
{
    // Fixed before the first wait, so a change of user while the box opens can't redirect the
    // read.
    const std::optional<QString> who = uid ? uid : currentUid();
    if (!who)
        co_return RecordingReminders{};
    try {
        auto opening = open();
        Box *box = co_await std::move(opening);
        auto adopting = adoptLegacy(box, *who);
        co_await std::move(adopting);
        // A missing key or a value that isn't a string becomes empty text, which means no
        // reminders and not a decoding error.
        const QString text = box->get(userKey(kItemsName, *who)).value_or(QJsonValue()).toString();
        if (text.isEmpty())
            co_return RecordingReminders{};
        co_return decodeReminders(text);
    } catch (...) {
        logStoreFailure("load");
        co_return RecordingReminders{};
    }
}

QCoro::Task<bool> ReminderStore::save(RecordingReminders reminders, std::optional<QString> uid)
{
    const std::optional<QString> who = uid ? uid : currentUid();
    if (!who)
        co_return false;
    try {
        QJsonArray list;
        for (const RecordingReminder &reminder : reminders)
            list.append(reminder.toJson());
        // The list is stored as JSON text inside one string value, the form decodeReminders()
        // parses.
        const QString text = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
        auto opening = open();
        Box *box = co_await std::move(opening);
        auto writing = box->put(userKey(kItemsName, *who), text);
        co_await std::move(writing);
        co_return true;
    } catch (...) {
        logStoreFailure("save");
        co_return false;
    }
}

QCoro::Task<bool> ReminderStore::everUsed()
{
    try {
        auto opening = open();
        Box *box = co_await std::move(opening);
        // Any entry counts, whichever user or name it belongs to. On failure the answer is true,
        // so the scheduler still withdraws notifications when the box can't be read.
        co_return box->count() > 0;
    } catch (...) {
        logStoreFailure("everUsed");
        co_return true;
    }
}

// Signed out or on failure the answer is true, as if already shown; only a user whose flag is
// missing or false gets false.
QCoro::Task<bool> ReminderStore::introShown()
{
    const std::optional<QString> who = currentUid();
    if (!who)
        co_return true;
    try {
        auto opening = open();
        Box *box = co_await std::move(opening);
        auto adopting = adoptLegacy(box, *who);
        co_await std::move(adopting);
        co_return box->get(userKey(kIntroName, *who)).value_or(QJsonValue(false)).toBool();
    } catch (...) {
        logStoreFailure("introShown");
        co_return true;
    }
}

QCoro::Task<void> ReminderStore::markIntroShown()
{
    const std::optional<QString> who = currentUid();
    if (!who)
        co_return;
    try {
        auto opening = open();
        Box *box = co_await std::move(opening);
        // No adoption is needed before this write: an older flag found later doesn't replace the
        // user's own value.
        auto writing = box->put(userKey(kIntroName, *who), true);
        co_await std::move(writing);
    } catch (...) {
        logStoreFailure("markIntroShown");
    }
}

const Provider<ReminderStore> reminderStoreProvider{"reminderStoreProvider", [](ProviderScope &scope) {
    CurrentUserNotifier *user = &scope.read(currentUserProvider);
    // The user is asked on each call, so one store follows sign-ins and sign-outs.
    return std::make_unique<ReminderStore>(scope.read(boxStoreProvider), [user]() -> std::optional<QString> {
        return user->signedIn() ? std::optional<QString>(user->userId()) : std::nullopt;
    });
}};

} // namespace corvella
