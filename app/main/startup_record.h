#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace corvella {

// What the screen after the splash needed at the last start, kept in the cache folder so that the next start
// can get it ready while the splash stands: the fonts its text was laid out with ("fonts") and the QML
// documents the GUI thread had to load as the screen was built ("documents"). Kept by case ("signed-in",
// "signed-out"), since each leads to a different screen, and for one version of the app: another version's
// record is read as empty and replaced. What is kept is only ever a hint: a font or a document that has gone
// costs a little time, never correctness.
class StartupRecord
{
public:
    // The most entries a list keeps: a screen uses about twenty fonts and loads fewer documents.
    static constexpr int kMaxEntries = 64;

    // A case's lists, by kind.
    using Lists = QHash<QString, QStringList>;

    // file: the JSON file that holds the lists; version: the app's.
    StartupRecord(QString file, QString version);

    // Every list kept for the case, read at once; none when there is none or the file cannot be read.
    Lists loadCase(const QString &caseName) const;
    // The list kept for the case; empty when there is none or the file cannot be read.
    QStringList load(const QString &caseName, const QString &kind) const;
    // Keeps the given lists (the first kMaxEntries of each) for the case, in one write, beside every other
    // list. False when the file could not be written.
    bool saveCase(const QString &caseName, const Lists &lists) const;
    bool save(const QString &caseName, const QString &kind, const QStringList &entries) const;

private:
    QJsonObject read() const;

    QString m_file;
    QString m_version;
};

} // namespace corvella
