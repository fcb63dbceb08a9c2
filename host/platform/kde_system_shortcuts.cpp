#include "host/platform/kde_system_shortcuts.h"

#include "host/platform/global_hot_keys.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <xkbcommon/xkbcommon.h>

namespace corvella {

namespace {

std::optional<quint32> kdeModifier(const QString &name)
{
    static const QHash<QString, quint32> modifiers{{QStringLiteral("ctrl"), GlobalHotKeys::controlMask},
                                                   {QStringLiteral("alt"), GlobalHotKeys::altMask},
                                                   {QStringLiteral("shift"), GlobalHotKeys::shiftMask},
                                                   {QStringLiteral("meta"), GlobalHotKeys::superMask}};
    const auto found = modifiers.constFind(name.toLower());
    return found == modifiers.cend() ? std::nullopt : std::optional<quint32>(*found);
}

// KDE's short key names where they differ from the keysyms'.
QString keysymName(const QString &kdeName)
{
    static const QHash<QString, QString> names{{QStringLiteral("esc"), QStringLiteral("Escape")},
                                               {QStringLiteral("del"), QStringLiteral("Delete")},
                                               {QStringLiteral("ins"), QStringLiteral("Insert")},
                                               {QStringLiteral("pgup"), QStringLiteral("Prior")},
                                               {QStringLiteral("pgdown"), QStringLiteral("Next")},
                                               {QStringLiteral("enter"), QStringLiteral("Return")}};
    return names.value(kdeName.toLower(), kdeName);
}

} // namespace

KdeSystemShortcuts::KdeSystemShortcuts(QString file)
    : m_file(std::move(file))
{
}

QString KdeSystemShortcuts::userFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kglobalshortcutsrc"));
}

std::optional<KdeSystemShortcuts::Combination> KdeSystemShortcuts::parse(const QString &shortcut)
{
    const QString text = shortcut.trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // The key is what follows the last "+" that joins it to a modifier ("Ctrl++" holds the plus key).
    const qsizetype join = text.endsWith(QLatin1Char('+')) ? text.lastIndexOf(QLatin1Char('+'), -2) : text.lastIndexOf(QLatin1Char('+'));
    Combination parsed;
    if (join > 0) {
        for (const QString &name : text.left(join).split(QLatin1Char('+'))) {
            const std::optional<quint32> modifier = kdeModifier(name);
            if (!modifier)
                return std::nullopt;
            parsed.modifiers |= *modifier;
        }
    }
    const QString key = join >= 0 ? text.mid(join + 1) : text;
    const QString name = key == QLatin1String("+") ? QStringLiteral("plus") : keysymName(key);
    const xkb_keysym_t keysym = xkb_keysym_from_name(name.toUtf8().constData(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (keysym == XKB_KEY_NoSymbol)
        return std::nullopt;
    parsed.keysym = xkb_keysym_to_lower(keysym);
    return parsed;
}

std::optional<QString> KdeSystemShortcuts::nameOf(quint32 keysym, quint32 modifiers) const
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const Combination wanted{xkb_keysym_to_lower(keysym), modifiers};
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.startsWith(QLatin1String("_k_")))
            continue;
        // "active shortcuts,default shortcuts,friendly name"; several active ones are separated by tabs.
        QString active = line.mid(equals + 1).section(QLatin1Char(','), 0, 0);
        active.replace(QLatin1String("\\t"), QLatin1String("\t"));
        for (const QString &shortcut : active.split(QLatin1Char('\t'))) {
            if (parse(shortcut) == wanted)
                return group + QLatin1Char('/') + line.left(equals);
        }
    }
    return std::nullopt;
}

} // namespace corvella
