#include "main/startup_fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <memory>

namespace corvella {

namespace {

// The items whose text is laid out with their font; a control's own font only reaches the text items inside it.
bool laysOutText(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

void collectFonts(QQuickItem *item, int limit, QStringList &fonts)
{
    if (fonts.size() >= limit)
        return;
    if (laysOutText(item)) {
        const QVariant font = item->property("font");
        if (font.metaType() == QMetaType::fromType<QFont>()) {
            const QString text = font.value<QFont>().toString();
            if (!fonts.contains(text))
                fonts.append(text);
        }
    }
    for (QQuickItem *child : item->childItems())
        collectFonts(child, limit, fonts);
}

// Makes the next font's engine, then hands the rest to the next turn of the event loop.
void warmNext(std::shared_ptr<QStringList> fonts, QPointer<QObject> context)
{
    if (!context || fonts->isEmpty())
        return;
    QFont font;
    if (font.fromString(fonts->takeFirst()))
        QFontMetricsF(font).height();
    QTimer::singleShot(0, context, [fonts, context] { warmNext(fonts, context); });
}

} // namespace

QStringList fontsUnder(QQuickItem *root, int limit)
{
    QStringList fonts;
    if (root)
        collectFonts(root, limit, fonts);
    return fonts;
}

void warmFontEngines(const QStringList &fonts, QObject *context)
{
    if (fonts.isEmpty() || !context)
        return;
    QTimer::singleShot(0, context, [fonts = std::make_shared<QStringList>(fonts), context = QPointer<QObject>(context)] {
        warmNext(fonts, context);
    });
}

} // namespace corvella
