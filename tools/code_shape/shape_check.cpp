/*
 * Applies the shape limits to source files and gathers what breaks them. run() walks the folders,
 * reads each source with the header beside it and hands both to checkSource(), which works on text
 * alone. There the length is measured on the raw text, while the checks of functions, method
 * owners and signals use the text from codeOnly(), which keeps line breaks so that the line
 * numbers still fit the source.
 */
#include "shape_check.h"

#include "function_spans.h"
#include "source_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace corvella::codeshape {

namespace {

QString readText(const QString &path)
{
    // A file that cannot be opened reads as empty, which counts as 0 lines and gives no findings.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool isCpp(const QString &path)
{
    return path.endsWith(QLatin1String(".cpp")) || path.endsWith(QLatin1String(".h"));
}

int lineCount(const QString &source)
{
    if (source.isEmpty())
        return 0;
    // A last line without a line break still counts: "a\nb" and "a\nb\n" are both 2 lines.
    return int(source.count(QLatin1Char('\n'))) + (source.endsWith(QLatin1Char('\n')) ? 0 : 1);
}

// The class a qualified definition belongs to ("NotesRepository" for "corvella::NotesRepository::load"), or
// empty where the name is not qualified by a class.
QString owningClass(const QString &name, const QStringList &namespaces)
{
    QStringList parts = name.split(QStringLiteral("::"), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return {};
    // Drops the function's own name, then the leading namespaces:
    // "corvella::NotesRepository::load" leaves NotesRepository. For a nested class the outermost
    // one is the answer, so "A::Inner::g" gives A.
    parts.removeLast();
    while (!parts.isEmpty() && (namespaces.contains(parts.first()) || parts.first() == QLatin1String("corvella")
                                || parts.first() == QLatin1String("std")))
        parts.removeFirst();
    return parts.isEmpty() ? QString() : parts.first();
}

} // namespace

ShapeCheck::ShapeCheck(QString root, ShapeLimits limits) : m_root(std::move(root)), m_limits(std::move(limits)) {}

// A file reached through two of the folders is checked, and reported, once for each.
QList<ShapeFinding> ShapeCheck::run(const QStringList &folders) const
{
    QList<ShapeFinding> findings;
    const QDir root(m_root);
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                QStringLiteral("*.qml"), QStringLiteral("*.js")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString absolute = it.next();
            QString header;
            if (absolute.endsWith(QLatin1String(".cpp"))) {
                // Takes off the four characters of ".cpp", so "core/a.cpp" looks for "core/a.h" in
                // the same folder.
                const QString headerPath = absolute.chopped(4) + QStringLiteral(".h");
                if (QFileInfo::exists(headerPath))
                    header = readText(headerPath);
            }
            // The path is made relative to the root because the notify folders are given that way
            // and are compared with its beginning.
            findings += checkSource(root.relativeFilePath(absolute), readText(absolute), header);
        }
    }
    // The directory iterator promises no order, so sorting keeps the output the same from run to
    // run. Findings on the same line of a file have no fixed order between them.
    std::sort(findings.begin(), findings.end(), [](const ShapeFinding &a, const ShapeFinding &b) {
        return a.path != b.path ? a.path < b.path : a.line < b.line;
    });
    return findings;
}

QList<ShapeFinding> ShapeCheck::checkSource(const QString &path, const QString &source, const QString &ownHeader) const
{
    QList<ShapeFinding> findings;
    if (const int lines = lineCount(source); lines > m_limits.fileLines)
        findings.append({path, 1, QStringLiteral("%1 lines, over %2").arg(lines).arg(m_limits.fileLines)});
    // QML and JavaScript sources are checked for length only.
    if (!isCpp(path))
        return findings;

    const QString code = codeOnly(source);
    const SourceOutline outline = outlineOf(code);
    for (const FunctionSpan &function : outline.functions) {
        if (function.lines() > m_limits.functionLines)
            findings.append({path, function.firstLine,
                             QStringLiteral("function %1 is %2 lines, over %3")
                                 .arg(function.name).arg(function.lines()).arg(m_limits.functionLines)});
    }

    if (path.endsWith(QLatin1String(".cpp"))) {
        const SourceOutline header = outlineOf(codeOnly(ownHeader));
        // A class counts as the source's own if its body stands in the .cpp or in its header; a
        // forward declaration has no body and does not count.
        const QStringList classes = outline.classes + header.classes;
        const QStringList namespaces = outline.namespaces + header.namespaces;
        QStringList named;
        for (const FunctionSpan &function : outline.functions) {
            // A method written inside its class body belongs there by its place, so there is no
            // owner to look up.
            if (!function.outsideClass)
                continue;
            const QString owner = owningClass(function.name, namespaces);
            // The list of names already reported keeps it to one finding a class, placed at the
            // first of its methods in the file.
            if (owner.isEmpty() || classes.contains(owner) || named.contains(owner))
                continue;
            named.append(owner);
            findings.append({path, function.firstLine,
                             QStringLiteral("defines methods of %1, which its own header does not declare").arg(owner)});
        }
    }

    if (path.endsWith(QLatin1String(".h")) && inNotifyFolder(path)) {
        static const QRegularExpression onChanged(QStringLiteral(R"(Q_PROPERTY\s*\([^)]*\bNOTIFY\s+changed\b)"));
        const auto count = code.count(onChanged);
        if (count > m_limits.propertiesOnChanged)
            findings.append({path, 1,
                             QStringLiteral("%1 properties notify one generic changed signal, over %2")
                                 .arg(count).arg(m_limits.propertiesOnChanged)});
    }
    return findings;
}

bool ShapeCheck::inNotifyFolder(const QString &path) const
{
    // The closing slash makes the match end at a folder's name: "app/features/home" covers
    // "app/features/home/m.h" but not "app/features/homepage/m.h".
    return std::any_of(m_limits.notifyFolders.cbegin(), m_limits.notifyFolders.cend(), [&path](const QString &folder) {
        return path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    });
}

} // namespace corvella::codeshape
