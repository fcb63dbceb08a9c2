#include "core/theme/app_theme.h"

#include <QFont>
#include <QGuiApplication>

namespace corvella {
namespace {

QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

QColor withAlpha(quint32 value, double alpha)
{
    QColor color = QColor::fromRgba(value);
    color.setAlphaF(float(alpha));
    return color;
}

TypeScale typeScale(const QColor &primaryText, const QColor &secondaryText)
{
    // Sizes and the weights the app keeps from the standard material scale.
    TypeScale t;
    t.displayLarge = {57, 700, primaryText};
    t.displayMedium = {45, 700, primaryText};
    t.displaySmall = {36, 700, primaryText};
    t.headlineLarge = {32, 700, primaryText};
    t.headlineMedium = {28, 600, primaryText};
    t.headlineSmall = {24, 600, primaryText};
    t.titleLarge = {22, 600, primaryText};
    t.titleMedium = {16, 500, primaryText};
    t.titleSmall = {14, 500, primaryText};
    t.bodyLarge = {16, 400, primaryText};
    t.bodyMedium = {14, 400, primaryText};
    t.bodySmall = {12, 400, secondaryText};
    t.labelLarge = {14, 600, primaryText};
    t.labelMedium = {12, 500, secondaryText};
    t.labelSmall = {11, 500, secondaryText};
    return t;
}

} // namespace

QString AppTheme::fontFamily()
{
    return QGuiApplication::font().family();
}

QStringList AppTheme::fontFallbacks()
{
    return {QStringLiteral("Noto Sans Myanmar"), QStringLiteral("Pyidaungsu")};
}

ThemeData AppTheme::light()
{
    ThemeData theme;
    theme.dark = false;
    ThemeColors &c = theme.colors;
    c.primary = argb(0xFF36B7B9);
    c.onPrimary = argb(0xFFFFFFFF);
    c.secondary = argb(0xFF1A7278);
    c.onSecondary = argb(0xFFFFFFFF);
    c.error = argb(0xFFEF4444);
    c.onError = argb(0xFFFFFFFF);
    c.surface = argb(0xFFFFFFFF);
    c.onSurface = argb(0xFF0E2238);
    c.tertiary = argb(0xFFF18A35);
    c.onTertiary = argb(0xFF2A1402);
    c.surfaceContainerHighest = argb(0xFFEEF3F7);
    c.outline = argb(0xFFE3EAF0);
    c.background = argb(0xFFFFFFFF);
    c.onBackground = argb(0xFF000000);
    c.pageBackground = argb(0xFFF4F8FA);
    c.textPrimary = argb(0xFF0E2238);
    c.textSecondary = argb(0xFF465F78);

    ComponentColors &k = theme.components;
    k.appBarBackground = argb(0xFFFFFFFF);
    k.appBarForeground = argb(0xFF0E2238);
    k.cardColor = argb(0xFFFFFFFF);
    k.cardShadow = withAlpha(0xFFA7EAEB, 0.3);
    k.cardBorder = argb(0xFFE3EAF0);
    k.elevatedButtonShadow = withAlpha(0xFFA7EAEB, 0.5);
    k.buttonBackground = argb(0xFF1A7278);
    k.outlinedButtonForeground = argb(0xFF1A7278);
    k.outlinedButtonBorder = argb(0xFF1A7278);
    k.textButtonForeground = argb(0xFF1A7278);
    k.fieldFill = argb(0xFFF4F8FA);
    k.fieldHint = argb(0xFF8AA0B4);
    k.fieldBorder = argb(0xFFE3EAF0);
    k.fieldFocusedBorder = argb(0xFF36B7B9);
    k.chipBackground = argb(0xFFF0FBFB);
    k.chipLabel = argb(0xFF1A7278);
    k.navBackground = argb(0xFFFFFFFF);
    k.navIndicator = argb(0xFFF0FBFB);
    k.navSelected = argb(0xFF1A7278);
    k.navUnselected = argb(0xFF8AA0B4);
    k.snackBarBackground = argb(0xFF0E2238);
    k.snackBarAction = argb(0xFF36B7B9);
    k.snackBarText = argb(0xFFFFFFFF);
    k.dialogBackground = argb(0xFFFFFFFF);
    k.sheetBackground = argb(0xFFFFFFFF);
    k.divider = argb(0xFFE3EAF0);

    theme.type = typeScale(c.textPrimary, c.textSecondary);
    return theme;
}

ThemeData AppTheme::dark()
{
    ThemeData theme;
    theme.dark = true;
    ThemeColors &c = theme.colors;
    c.primary = argb(0xFF36B7B9);
    c.onPrimary = argb(0xFF0A1420);
    c.secondary = argb(0xFF1A7278);
    c.onSecondary = argb(0xFFFFFFFF);
    c.error = argb(0xFFEF4444);
    c.onError = argb(0xFFFFFFFF);
    c.surface = argb(0xFF13212F);
    c.onSurface = argb(0xFFEEF3F7);
    c.tertiary = argb(0xFFF18A35);
    c.onTertiary = argb(0xFF2A1402);
    c.surfaceContainerHighest = argb(0xFF172839);
    c.outline = argb(0xFF2F4760);
    c.background = argb(0xFF121212);
    c.onBackground = argb(0xFFFFFFFF);
    c.pageBackground = argb(0xFF0A1420);
    c.textPrimary = argb(0xFFEEF3F7);
    c.textSecondary = argb(0xFF8AA0B4);

    ComponentColors &k = theme.components;
    k.appBarBackground = argb(0xFF13212F);
    k.appBarForeground = argb(0xFFEEF3F7);
    k.cardColor = argb(0xFF13212F);
    k.cardShadow = withAlpha(0xFF000000, 0.3);
    k.cardBorder = argb(0xFF2F4760);
    k.elevatedButtonShadow = withAlpha(0xFFA7EAEB, 0.4);
    k.buttonBackground = argb(0xFF1A7278);
    k.outlinedButtonForeground = argb(0xFF5FD4DA);
    k.outlinedButtonBorder = argb(0xFF36B7B9);
    k.textButtonForeground = argb(0xFF5FD4DA);
    k.fieldFill = argb(0xFF172839);
    k.fieldHint = argb(0xFF465F78);
    k.fieldBorder = argb(0xFF2F4760);
    k.fieldFocusedBorder = argb(0xFF36B7B9);
    k.chipBackground = withAlpha(0xFF239196, 0.2);
    k.chipLabel = argb(0xFF5FD4DA);
    k.navBackground = argb(0xFF13212F);
    k.navIndicator = withAlpha(0xFF239196, 0.2);
    k.navSelected = argb(0xFF36B7B9);
    k.navUnselected = argb(0xFF8AA0B4);
    k.snackBarBackground = argb(0xFF172839);
    k.snackBarAction = argb(0xFF36B7B9);
    k.snackBarText = argb(0xFFEEF3F7);
    k.dialogBackground = argb(0xFF13212F);
    k.sheetBackground = argb(0xFF13212F);
    k.divider = argb(0xFF2F4760);

    theme.type = typeScale(c.textPrimary, c.textSecondary);
    return theme;
}

} // namespace corvella
