/*
 * Gives a clash the forms in which it leaves the program: a fixed word for its kind, an id built
 * on that word, and a map that carries both. The words are part of the stored id, so changing one
 * would change the ids of clashes already kept.
 */
#include "host/dictation/key_clash.h"

namespace corvella {

QString KeyClash::kindName(Kind kind)
{
    switch (kind) {
    case Kind::app:
        return QStringLiteral("app");
    case Kind::maybeApp:
        return QStringLiteral("maybeApp");
    case Kind::remapper:
        return QStringLiteral("remapper");
    case Kind::globeKey:
        return QStringLiteral("globeKey");
    case Kind::macDictation:
        return QStringLiteral("macDictation");
    case Kind::macShortcut:
        return QStringLiteral("macShortcut");
    case Kind::taken:
        return QStringLiteral("taken");
    }
    return QString();
}

QString KeyClash::id() const
{
    // An app named "X" with the key "fn" gives "app:X:fn"; a taken shortcut with neither app nor
    // detail gives "taken::49:6144".
    return kindName(kind) + QLatin1Char(':') + app.value_or(detail.value_or(QString())) + QLatin1Char(':') + key;
}

QVariantMap KeyClash::map(bool kept) const
{
    QVariantMap fields{{QStringLiteral("id"), id()},
                       {QStringLiteral("kind"), kindName(kind)},
                       {QStringLiteral("weight"), weight == Weight::clash ? QStringLiteral("clash") : QStringLiteral("note")},
                       {QStringLiteral("kept"), kept}};
    if (app)
        fields.insert(QStringLiteral("app"), *app);
    if (bundleId)
        fields.insert(QStringLiteral("bundleId"), *bundleId);
    // A detail that is present but empty is still inserted, so the reader can tell it from none.
    if (detail)
        fields.insert(QStringLiteral("detail"), *detail);
    return fields;
}

} // namespace corvella
