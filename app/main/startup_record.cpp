/*
 * Stores string lists in one JSON file: the version and the cases at the top level, and under each
 * case its lists by kind. Loading and saving both go through read(), which turns a missing,
 * oversized, malformed or other-version file into an empty object, so callers need no error
 * handling.
 */
#include "main/startup_record.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace corvella {

namespace {

// The file is a few kilobytes; anything much larger is not ours and is read as empty.
constexpr qint64 kMaxFileBytes = 256 * 1024;

// Shares the top level with the case names, so no case may be called "version".
const QString kVersionKey = QStringLiteral("version");

} // namespace

StartupRecord::StartupRecord(QString file, QString version)
    : m_file(std::move(file))
    , m_version(std::move(version))
{
}

QJsonObject StartupRecord::read() const
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    if (record.value(kVersionKey).toString() != m_version)
        return {};
    return record;
}

StartupRecord::Lists StartupRecord::loadCase(const QString &caseName) const
{
    Lists lists;
    const QJsonObject kinds = read().value(caseName).toObject();
    for (auto kind = kinds.begin(); kind != kinds.end(); ++kind) {
        QStringList &entries = lists[kind.key()];
        for (const QJsonValue &value : kind.value().toArray()) {
            // The limit is applied on reading too, whatever the file holds.
            if (entries.size() >= kMaxEntries)
                break;
            if (value.isString())
                entries.append(value.toString());
        }
    }
    return lists;
}

QStringList StartupRecord::load(const QString &caseName, const QString &kind) const
{
    return loadCase(caseName).value(kind);
}

bool StartupRecord::saveCase(const QString &caseName, const Lists &lists) const
{
    // Starts from what is stored so that other cases and kinds survive; after a version change
    // this is empty and the old lists are dropped.
    QJsonObject record = read();
    record.insert(kVersionKey, m_version);
    QJsonObject kinds = record.value(caseName).toObject();
    // A list of 70 entries is stored as its first 64.
    for (auto list = lists.begin(); list != lists.end(); ++list)
        kinds.insert(list.key(), QJsonArray::fromStringList(list.value().mid(0, kMaxEntries)));
    record.insert(caseName, kinds);
    // QSaveFile replaces the old file only on commit, which also returns false if the write before
    // it failed.
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(record).toJson(QJsonDocument::Compact));
    return file.commit();
}

bool StartupRecord::save(const QString &caseName, const QString &kind, const QStringList &entries) const
{
    return saveCase(caseName, {{kind, entries}});
}

} // namespace corvella
