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

QColor black(double alpha)
{
    return withAlpha(0xFF000000, alpha);
}

QColor white(double alpha)
{
    return withAlpha(0xFFFFFFFF, alpha);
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
    c.textSupporting = argb(0xFF465F78);
    c.textSupportingStrong = argb(0xFF3C5872);
    c.textFaint = argb(0xFF8AA0B4);
    c.accentText = argb(0xFF1A7278);
    c.formAccent = argb(0xFF0F766E);
    c.errorText = argb(0xFFB42318);
    c.errorContainer = withAlpha(0xFFB42318, 0.06);
    c.inverseSurface = argb(0xFF1F2937);
    c.onInverseSurface = argb(0xFFF9FAFB);
    c.success = argb(0xFF10B981);
    c.warning = argb(0xFFF59E0B);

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
    k.snackBarSupportingText = argb(0xFF8AA0B4);
    k.dialogBackground = argb(0xFFFFFFFF);
    k.sheetBackground = argb(0xFFFFFFFF);
    k.divider = argb(0xFFE3EAF0);
    k.popupShadow = black(0.14);
    k.insetSheetShadow = black(0.12);
    k.raisedEdgeShadow = black(0.07);
    k.sheetHandle = argb(0xFFCEDAE5);
    k.rowChevron = argb(0xFFCEDAE5);
    k.iconButtonBackground = black(0.04);
    k.listSelection = withAlpha(0xFF36B7B9, 0.06);
    k.calloutBackground = withAlpha(0xFF36B7B9, 0.09);
    k.segmentTrack = argb(0xFFEEF3F7);
    k.segmentThumb = argb(0xFFFFFFFF);
    k.settingsSegmentTrack = argb(0xFFEEF3F7);
    k.settingsSegmentThumb = argb(0xFFFFFFFF);
    k.segmentThumbShadow = black(0.08);
    k.progressActive = argb(0xFF239196);
    k.progressPending = argb(0xFFCEDAE5);
    k.progressTrack = argb(0xFFD0F4F5);
    k.progressCurrentText = argb(0xFF13212F);
    k.progressText = argb(0xFF3C5872);
    k.codeBoxBorder = argb(0xFFCBD5E1);
    k.googleButtonBackground = argb(0xFFFFFFFF);
    k.googleButtonForeground = argb(0xFF1F1F1F);
    k.googleButtonBorder = argb(0xFF747775);
    k.googleLogoDisc = argb(0xFFFFFFFF);
    k.scrim = black(0.40);
    k.splashBackground = argb(0xFFFFFFFF);
    k.brandPanel = argb(0xFFE6F4F5);
    k.brandName = argb(0xFF1A8F92);
    k.languageToggleBorder = argb(0xFFD5DEE5);
    k.featureChipBackground = argb(0xFFF1F5F8);
    k.featureChipBorder = argb(0xFFDCE4EA);
    k.featureChipProgress = argb(0xFF1F9C9F);
    k.featureChipProgressRest = argb(0xFF7ACFD1);
    k.illustrationCard = argb(0xFFFFFFFF);
    k.illustrationCardBorder = argb(0xFFE3EBF0);
    k.illustrationInset = argb(0xFFF4F8FA);
    k.illustrationReply = argb(0xFFEEF3F7);
    k.illustrationNoteBorder = argb(0xFFCBEDEE);
    k.illustrationPlaceholder = argb(0xFFDDE4EA);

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
    c.textSupporting = argb(0xFFA6B8C9);
    c.textSupportingStrong = argb(0xFFA6B8C9);
    c.textFaint = argb(0xFF465F78);
    c.accentText = argb(0xFF5FD4DA);
    c.formAccent = argb(0xFF5EEAD4);
    c.errorText = argb(0xFFFCA5A5);
    c.errorContainer = withAlpha(0xFFFCA5A5, 0.12);
    c.inverseSurface = argb(0xFFE5E7EB);
    c.onInverseSurface = argb(0xFF111827);
    // Bright enough on both surfaces, so the status marks keep one colour.
    c.success = argb(0xFF10B981);
    c.warning = argb(0xFFF59E0B);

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
    // The bar is dark in both looks.
    k.snackBarSupportingText = argb(0xFF8AA0B4);
    k.dialogBackground = argb(0xFF13212F);
    k.sheetBackground = argb(0xFF13212F);
    k.divider = argb(0xFF2F4760);
    k.popupShadow = black(0.40);
    k.insetSheetShadow = black(0.40);
    k.raisedEdgeShadow = black(0.28);
    k.sheetHandle = argb(0xFF2F4760);
    k.rowChevron = argb(0xFF3C5872);
    k.iconButtonBackground = white(0.06);
    k.listSelection = withAlpha(0xFF36B7B9, 0.12);
    k.calloutBackground = withAlpha(0xFF36B7B9, 0.16);
    k.segmentTrack = white(0.04);
    k.segmentThumb = white(0.08);
    k.settingsSegmentTrack = white(0.05);
    k.settingsSegmentThumb = white(0.10);
    // On dark the thumb stands out by its own brightness.
    k.segmentThumbShadow = QColor(Qt::transparent);
    k.progressActive = argb(0xFF36B7B9);
    k.progressPending = white(0.16);
    k.progressTrack = withAlpha(0xFF36B7B9, 0.16);
    k.progressCurrentText = argb(0xFFFFFFFF);
    k.progressText = argb(0xFFCEDAE5);
    k.codeBoxBorder = argb(0xFF3F4A56);
    k.googleButtonBackground = argb(0xFF131314);
    k.googleButtonForeground = argb(0xFFE3E3E3);
    k.googleButtonBorder = argb(0xFF8E918F);
    k.googleLogoDisc = argb(0xFFFFFFFF);
    k.scrim = black(0.40);
    k.splashBackground = c.pageBackground;
    k.brandPanel = argb(0xFF0E2230);
    k.brandName = argb(0xFF6FD6D8);
    k.languageToggleBorder = white(0.16);
    k.featureChipBackground = white(0.06);
    k.featureChipBorder = white(0.12);
    k.featureChipProgress = argb(0xFF2A9497);
    k.featureChipProgressRest = argb(0xFF4FC5C7);
    k.illustrationCard = white(0.03);
    k.illustrationCardBorder = white(0.08);
    k.illustrationInset = white(0.05);
    k.illustrationReply = argb(0xFF1B2B3A);
    k.illustrationNoteBorder = QColor::fromRgbF(0.21f, 0.72f, 0.73f, 0.35f);
    k.illustrationPlaceholder = white(0.14);

    theme.type = typeScale(c.textPrimary, c.textSecondary);
    return theme;
}

} // namespace corvella
