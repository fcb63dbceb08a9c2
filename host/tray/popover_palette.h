#pragma once

#include <QColor>
#include <QObject>

namespace corvella {

// The tray panel's colours in the shell's scheme (the app's theme as the app reports it, not the desktop's).
struct PopoverPalette
{
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor hover MEMBER hover CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor brand MEMBER brand CONSTANT)
    Q_PROPERTY(QColor stop MEMBER stop CONSTANT)
    Q_PROPERTY(QColor onTint MEMBER onTint CONSTANT)
    Q_PROPERTY(QColor buttonFill MEMBER buttonFill CONSTANT)

public:
    QColor background;
    QColor text;
    QColor secondaryText;
    QColor divider;
    QColor hover;
    QColor border;
    QColor brand;
    QColor stop;
    QColor onTint;
    QColor buttonFill;

    static PopoverPalette forScheme(bool dark);
};

} // namespace corvella
