#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace corvella::codeshape {

// One place where a source leaves the shape the project keeps: "<path>:<line>: <what>".
struct ShapeFinding
{
    QString path;
    int line = 0;
    QString what;

    QString text() const { return QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what); }
};

struct ShapeLimits
{
    int fileLines = 600;
    int functionLines = 80;
    // Properties that may share one generic `changed` signal in a QML-facing class of the folders below.
    int propertiesOnChanged = 5;
    // Folders (relative to the root) whose QML-facing classes must give their property groups their own signals.
    QStringList notifyFolders;
};

// Checks the sources below a root against the project's shape: no source over the file limit, no function over
// the function limit, no .cpp defining methods of a class that neither its own header nor itself declares, and,
// in the notify folders, no class whose properties mostly notify one generic `changed`.
class ShapeCheck
{
public:
    ShapeCheck(QString root, ShapeLimits limits);

    // Findings for the folders (relative to the root), sorted by path and line.
    QList<ShapeFinding> run(const QStringList &folders) const;

    // The checks of one file, for a source already read; `ownHeader` is the text of the header of the same name
    // beside a .cpp (empty where there is none).
    QList<ShapeFinding> checkSource(const QString &path, const QString &source, const QString &ownHeader) const;

private:
    bool inNotifyFolder(const QString &path) const;

    QString m_root;
    ShapeLimits m_limits;
};

} // namespace corvella::codeshape
