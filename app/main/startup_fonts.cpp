#include "main/startup_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QSaveFile>
#include <QTimer>

#include <memory>

namespace corvella {

namespace {

// The items whose text is laid out with their font; a control's own font only reaches the text items inside it.
bool laysOutText(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

void collectFonts(QQuickItem *item, QStringList &fonts)
{
    if (fonts.size() >= StartupFonts::kMaxFonts)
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
        collectFonts(child, fonts);
}

QJsonObject readLists(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.read(256 * 1024)).object();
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

StartupFonts::StartupFonts(QString file)
    : m_file(std::move(file))
{
}

QStringList StartupFonts::fontsUnder(QQuickItem *root)
{
    QStringList fonts;
    if (root)
        collectFonts(root, fonts);
    return fonts;
}

QStringList StartupFonts::load(const QString &key) const
{
    QStringList fonts;
    for (const QJsonValue &value : readLists(m_file).value(key).toArray()) {
        if (fonts.size() >= kMaxFonts)
            break;
        if (value.isString())
            fonts.append(value.toString());
    }
    return fonts;
}

bool StartupFonts::save(const QString &key, const QStringList &fonts) const
{
    QJsonObject lists = readLists(m_file);
    lists.insert(key, QJsonArray::fromStringList(fonts.mid(0, kMaxFonts)));
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(lists).toJson(QJsonDocument::Compact));
    return file.commit();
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
