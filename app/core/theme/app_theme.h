#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>

namespace corvella {

// The colour roles of one look.
struct ThemeColors
{
    Q_GADGET
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor onError MEMBER onError CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor tertiary MEMBER tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor onBackground MEMBER onBackground CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
public:
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface, tertiary, onTertiary,
        surfaceContainerHighest, outline, background, onBackground, pageBackground, textPrimary, textSecondary;
};

// Colours of the components whose look differs from the roles.
struct ComponentColors
{
    Q_GADGET
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT)
    Q_PROPERTY(QColor cardColor MEMBER cardColor CONSTANT)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder CONSTANT)
    Q_PROPERTY(QColor elevatedButtonShadow MEMBER elevatedButtonShadow CONSTANT)
    Q_PROPERTY(QColor buttonBackground MEMBER buttonBackground CONSTANT)
    Q_PROPERTY(QColor outlinedButtonForeground MEMBER outlinedButtonForeground CONSTANT)
    Q_PROPERTY(QColor outlinedButtonBorder MEMBER outlinedButtonBorder CONSTANT)
    Q_PROPERTY(QColor textButtonForeground MEMBER textButtonForeground CONSTANT)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill CONSTANT)
    Q_PROPERTY(QColor fieldHint MEMBER fieldHint CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder CONSTANT)
    Q_PROPERTY(QColor fieldFocusedBorder MEMBER fieldFocusedBorder CONSTANT)
    Q_PROPERTY(QColor chipBackground MEMBER chipBackground CONSTANT)
    Q_PROPERTY(QColor chipLabel MEMBER chipLabel CONSTANT)
    Q_PROPERTY(QColor navBackground MEMBER navBackground CONSTANT)
    Q_PROPERTY(QColor navIndicator MEMBER navIndicator CONSTANT)
    Q_PROPERTY(QColor navSelected MEMBER navSelected CONSTANT)
    Q_PROPERTY(QColor navUnselected MEMBER navUnselected CONSTANT)
    Q_PROPERTY(QColor snackBarBackground MEMBER snackBarBackground CONSTANT)
    Q_PROPERTY(QColor snackBarAction MEMBER snackBarAction CONSTANT)
    Q_PROPERTY(QColor snackBarText MEMBER snackBarText CONSTANT)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground CONSTANT)
    Q_PROPERTY(QColor sheetBackground MEMBER sheetBackground CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
public:
    QColor appBarBackground, appBarForeground, cardColor, cardShadow, cardBorder, elevatedButtonShadow,
        buttonBackground, outlinedButtonForeground, outlinedButtonBorder, textButtonForeground, fieldFill, fieldHint,
        fieldBorder, fieldFocusedBorder, chipBackground, chipLabel, navBackground, navIndicator, navSelected,
        navUnselected, snackBarBackground, snackBarAction, snackBarText, dialogBackground, sheetBackground, divider;
};

// One style of the type scale: size in logical pixels before the user's text scale, weight, colour.
struct TextStyle
{
    double size = 14;
    int weight = 400;
    QColor color;
};

// The standard material type scale with the app's colours and weights.
struct TypeScale
{
    TextStyle displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium, headlineSmall, titleLarge,
        titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall, labelLarge, labelMedium, labelSmall;
};

struct ThemeData
{
    bool dark = false;
    ThemeColors colors;
    ComponentColors components;
    TypeScale type;
};

// The two looks of the app, built on every call.
class AppTheme
{
public:
    static ThemeData light();
    static ThemeData dark();

    // The one family every text style asks for: the application font's. Start-up makes it a concrete
    // family, so a line of Latin text is exactly as tall as this family makes it.
    static QString fontFamily();
    // Burmese glyphs the primary family lacks are drawn with these. They are registered at start-up as
    // the primary family's substitutes, never listed in a text style's families: a family listed there
    // can end up setting the height of every line, Latin ones included.
    static QStringList fontFallbacks();
    // Bottom sheets never grow wider than this.
    static constexpr double maxSheetWidth = 640;
    static constexpr int switchDurationMs = 200;
};

} // namespace corvella
