// The app's definition of the function through which Qt Gui asks Qt Core for a text's break opportunities
// (every QTextLayout: Qt Quick's Text, Label and text fields alike). The dynamic loader binds Qt Gui's call
// to the first definition in load order, which is this one, in the app library loaded before Qt; it runs
// Qt's own and then corrects the line breaks between Burmese code points (myanmar_line_breaks.h). The
// attribute types come from Qt's private header of the same version, so their layout is the one the
// running Qt uses; a Qt of another minor version gets its own attributes unchanged.
#include "text_layout/myanmar_line_breaks.h"

#include <private/qunicodetools_p.h>

#include <QLibraryInfo>
#include <QVersionNumber>
#include <QtGlobal>

#include <dlfcn.h>

namespace {

using InitCharAttributes = void (*)(QStringView, const QUnicodeTools::ScriptItem *, qsizetype, QCharAttributes *,
                                    QUnicodeTools::CharAttributeOptions);

InitCharAttributes qtInitCharAttributes()
{
    static const InitCharAttributes next = [] {
        // The mangled name of the very function this file defines, looked up after this library.
        void *found = dlsym(RTLD_NEXT, "_ZN13QUnicodeTools18initCharAttributesE11QStringViewPKNS_10ScriptItemExP15"
                                       "QCharAttributes6QFlagsINS_19CharAttributeOptionEE");
        return reinterpret_cast<InitCharAttributes>(found);
    }();
    return next;
}

bool sameQtMinorVersion()
{
    static const bool same = QLibraryInfo::version().majorVersion() == QT_VERSION_MAJOR
                             && QLibraryInfo::version().minorVersion() == QT_VERSION_MINOR;
    return same;
}

} // namespace

QT_BEGIN_NAMESPACE

namespace QUnicodeTools {

Q_DECL_EXPORT void initCharAttributes(QStringView string, const ScriptItem *items, qsizetype numItems,
                                      QCharAttributes *attributes, CharAttributeOptions options)
{
    const InitCharAttributes next = qtInitCharAttributes();
    if (!next)
        qFatal("Qt's line breaker is missing");
    next(string, items, numItems, attributes, options);
    if (!(options & LineBreaks) || !sameQtMinorVersion())
        return;
    for (qsizetype pos = 1; pos < string.size(); ++pos) {
        if (const std::optional<bool> allowed = corvella::myanmarLineBreakBefore(string, pos))
            attributes[pos].lineBreak = *allowed;
    }
}

} // namespace QUnicodeTools

QT_END_NAMESPACE
