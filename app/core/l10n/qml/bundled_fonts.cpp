#include "bundled_fonts.h"

#include "core/theme/app_theme.h"
#include "logging/log.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QResource>

namespace corvella {

namespace {

// Adds one bundled font. An uncompressed resource is handed over where it lies in the program, so that only
// the parts of the font that text uses are read; adding it by file name would copy the whole file to the heap.
int addBundledFont(const QString &file)
{
    const QResource resource(file);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() > 0) {
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    }
    return QFontDatabase::addApplicationFont(file);
}

QStringList addBundledFontFiles()
{
    static const char *const files[] = {
        ":/qt/qml/Corvella/L10n/fonts/NotoSansMyanmar-Regular.ttf",
        ":/qt/qml/Corvella/L10n/fonts/NotoSansMyanmar-Bold.ttf",
    };
    QStringList added;
    for (const char *file : files) {
        const int id = addBundledFont(QString::fromLatin1(file));
        if (id < 0) {
            logLine(QStringLiteral("fonts"), QStringLiteral("could not load ") + QString::fromLatin1(file));
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!added.contains(family))
                added << family;
        }
    }
    return added;
}

} // namespace

QStringList registerBundledFonts()
{
    const BundledFonts fonts = loadBundledFonts();
    useBundledFontFallbacks(fonts);
    return fonts.families;
}

BundledFonts loadBundledFonts()
{
    BundledFonts fonts;
    fonts.families = addBundledFontFiles();
    // Adding fonts empties the font database; resolving a font fills it again, here rather than on the GUI
    // thread at its first text.
    fonts.applicationFamily = QFontInfo(QGuiApplication::font()).family();
    return fonts;
}

void useBundledFontFallbacks(const BundledFonts &fonts)
{
    // A glyph the primary family lacks is looked up in its substitutes before the platform's fallbacks.
    // Listing the Burmese families in the font's families instead would do the same for glyphs, but when
    // the primary name is an alias Qt cannot match, the first listed Burmese family becomes the main face
    // and its tall metrics set the height of every line.
    QFont font = QGuiApplication::font();
    const QString &primary = fonts.applicationFamily;
    QStringList fallbacks = fonts.families;
    for (const QString &family : AppTheme::fontFallbacks()) {
        if (!fallbacks.contains(family, Qt::CaseInsensitive))
            fallbacks << family;
    }
    fallbacks.removeIf([&](const QString &family) { return family.compare(primary, Qt::CaseInsensitive) == 0; });
    QFont::insertSubstitutions(primary, fallbacks);
    if (font.families() != QStringList{primary}) {
        font.setFamilies({primary});
        QGuiApplication::setFont(font);
    }
}

} // namespace corvella
