#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvella::tools {

// Serves moc's output from a cache shared between clones, the way ccache serves the compiler's. CMake's moc step
// runs moc on every header again in a fresh clone, although the header, moc's options and what moc reads are the
// same as in the clone that filled the cache; that was more than half of a warm build's CPU time.
//
// An entry is found by moc's identity, its arguments (paths below the source root written relative to it) and
// the header's contents. It holds the files moc wrote, what moc printed and every file moc's dependency list
// names, and it is used only while each of those is unchanged: by content below the source root, by size and time
// for the installed headers outside it.
class MocCache {
public:
    MocCache(QString sourceRoot, QString moc, QStringList arguments, QString cacheDir);

    // Whether the arguments are of the form this understands (one header, an output file and a dependency list);
    // anything else runs moc as it is.
    bool understandsArguments() const;
    // Writes the outputs from the cache when its entry is current; false when moc has to run.
    bool serveFromCache() const;
    // Runs moc, keeps its outputs when it succeeds, and returns its exit status.
    int runAndStore() const;

private:
    QByteArray key() const;
    QString entryDir() const;
    bool entryIsCurrent(const QString &entry) const;
    bool storeEntry(const QByteArray &errors) const;
    QByteArray dependencyManifest() const;
    QByteArray toThisClone(const QByteArray &text) const;
    QByteArray toAnyClone(const QByteArray &text) const;

    QString root_;
    QString moc_;
    QStringList arguments_;
    QString cacheDir_;
    QString header_;
    QString output_;
    bool dependencyList_ = false;
    bool json_ = false;
    bool unknownForm_ = false;
};

} // namespace corvella::tools
