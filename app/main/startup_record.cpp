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

QStringList StartupRecord::load(const QString &caseName, const QString &kind) const
{
    QStringList entries;
    for (const QJsonValue &value : read().value(caseName).toObject().value(kind).toArray()) {
        if (entries.size() >= kMaxEntries)
            break;
        if (value.isString())
            entries.append(value.toString());
    }
    return entries;
}

bool StartupRecord::save(const QString &caseName, const QString &kind, const QStringList &entries) const
{
    QJsonObject record = read();
    record.insert(kVersionKey, m_version);
    QJsonObject lists = record.value(caseName).toObject();
    lists.insert(kind, QJsonArray::fromStringList(entries.mid(0, kMaxEntries)));
    record.insert(caseName, lists);
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(record).toJson(QJsonDocument::Compact));
    return file.commit();
}

} // namespace corvella
