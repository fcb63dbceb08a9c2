// corvella-code-shape: names the sources that leave the shape the project keeps (see shape_check.h).
//
//   corvella-code-shape --root <source root> [--notify-folder <folder>]... <folder>...
//
// Exits with 1 and one line a finding where there is any.

#include "shape_check.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Returns 0 when there are no findings, 1 when there are some and 2 when the root or the folders
// are left out, so a calling script can tell a wrong call from a finding.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Checks the size of sources and functions and where methods live."));
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("The source root."), QStringLiteral("dir"));
    const QCommandLineOption notify(QStringLiteral("notify-folder"),
                                    QStringLiteral("A folder whose QML-facing classes notify by property group."),
                                    QStringLiteral("folder"));
    parser.addOptions({root, notify});
    parser.addPositionalArgument(QStringLiteral("folders"), QStringLiteral("Folders below the root to check."));
    // Reads the arguments from app, and ends the program itself for --help or an unknown option,
    // so nothing below runs then.
    parser.process(app);

    QTextStream out(stdout);
    if (!parser.isSet(root) || parser.positionalArguments().isEmpty()) {
        out << parser.helpText();
        return 2;
    }
    // Only the notify folders come from the command line; the size limits keep the defaults of
    // ShapeLimits. Without --notify-folder the list is empty and the check of changed signals
    // never applies.
    corvella::codeshape::ShapeLimits limits;
    limits.notifyFolders = parser.values(notify);
    const corvella::codeshape::ShapeCheck check(parser.value(root), limits);
    const auto findings = check.run(parser.positionalArguments());
    for (const auto &finding : findings)
        out << finding.text() << '\n';
    if (!findings.isEmpty()) {
        out << "Cut the file or function by responsibility, move methods to their class's own source, give each "
               "property group its own notify signal.\n";
        return 1;
    }
    out << "Every source keeps its shape.\n";
    return 0;
}
