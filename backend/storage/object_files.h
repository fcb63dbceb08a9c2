#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvella::backend {

// Stored object bytes, kept under DIR/objects/<bucket>/<sha-256 of the object path>, so that no path from a
// request ever names a file.
class ObjectFiles
{
public:
    explicit ObjectFiles(const QString &dataDir) : m_dataDir(dataDir) {}
    bool write(const QString &bucket, const QString &objectPath, const QByteArray &bytes);
    std::optional<QByteArray> read(const QString &bucket, const QString &objectPath) const;
    void remove(const QString &bucket, const QString &objectPath);
    void removeAll();
    // The file holding an object's bytes, for readers such as FFmpeg that take a file (it may not exist).
    QString pathOf(const QString &bucket, const QString &objectPath) const { return filePath(bucket, objectPath); }

private:
    QString filePath(const QString &bucket, const QString &objectPath) const;
    QString m_dataDir;
};

} // namespace corvella::backend
