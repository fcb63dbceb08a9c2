#include "domain/dictation/data/dictation_clip_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <stdexcept>

namespace corvella {

namespace {

bool dictationClipIdIsSafe(const QString &id)
{
    // A path built from anything else could leave the folder.
    return !QUuid::fromString(id).isNull() && !id.startsWith(QLatin1Char('{'));
}

} // namespace

DictationClipStore::DictationClipStore(QString folder)
    : m_folder(std::move(folder))
{
}

QString DictationClipStore::extensionFor(const QString &mime)
{
    return mime.contains(QLatin1String("flac")) ? QStringLiteral("flac") : QStringLiteral("wav");
}

QString DictationClipStore::pathFor(const QString &id, const QString &mime) const
{
    if (!dictationClipIdIsSafe(id))
        return QString();
    return m_folder + QLatin1Char('/') + id + QLatin1Char('.') + extensionFor(mime);
}

QString DictationClipStore::write(const QString &id, const QString &mime, const QByteArray &audio) const
{
    const QString path = pathFor(id, mime);
    if (path.isEmpty())
        throw std::runtime_error("clip id is not a UUID");
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("clip folder could not be made");
    // QSaveFile writes beside the target, syncs it to disk and renames it over the target on commit, so a
    // stop in between leaves either no clip or the whole one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(audio) != audio.size() || !file.commit())
        throw std::runtime_error(("clip not written: " + file.errorString()).toStdString());
    return path;
}

std::optional<QByteArray> DictationClipStore::read(const DictationEntry &entry) const
{
    if (!entry.audio)
        return std::nullopt;
    QFile file(pathFor(entry.id, entry.mime.value_or(QString())));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void DictationClipStore::remove(const DictationEntry &entry) const
{
    if (!entry.audio)
        return;
    const QString path = pathFor(entry.id, entry.mime.value_or(QString()));
    if (!path.isEmpty())
        QFile::remove(path);
}

void DictationClipStore::sweep(const QSet<QString> &keptIds) const
{
    const QDir folder(m_folder);
    if (!folder.exists())
        return;
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // "<id>.flac", "<id>.wav"; a work file of QSaveFile is "<id>.flac.XXXXXX".
        const QString id = file.fileName().section(QLatin1Char('.'), 0, 0);
        const QString rest = file.fileName().section(QLatin1Char('.'), 1);
        const bool clip = rest == QLatin1String("flac") || rest == QLatin1String("wav");
        if (!clip || !keptIds.contains(id))
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace corvella
