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
    Q_PROPERTY(QColor textSupporting MEMBER textSupporting CONSTANT)
    Q_PROPERTY(QColor textSupportingStrong MEMBER textSupportingStrong CONSTANT)
    Q_PROPERTY(QColor textFaint MEMBER textFaint CONSTANT)
    Q_PROPERTY(QColor accentText MEMBER accentText CONSTANT)
    Q_PROPERTY(QColor formAccent MEMBER formAccent CONSTANT)
    Q_PROPERTY(QColor errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer CONSTANT)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface CONSTANT)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
public:
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface, tertiary, onTertiary,
        surfaceContainerHighest, outline, background, onBackground, pageBackground, textPrimary, textSecondary;
    // Lines that support a title on cards, sheets and controls (subtitles, descriptions, unchosen labels),
    // and their stronger form for dialog bodies and settings labels.
    QColor textSupporting, textSupportingStrong;
    // The quietest text: section labels of lists.
    QColor textFaint;
    // Teal text and icons on a surface: short labels, the chosen segment.
    QColor accentText;
    // The action colour of the sign-in forms: the focused field, the active code box, their links.
    QColor formAccent;
    // Failure text on a surface, and the tinted box that holds it.
    QColor errorText, errorContainer;
    // A short message drawn against the look (dark on light, light on dark), and its text.
    QColor inverseSurface, onInverseSurface;
    // Status marks: work that went through (a done step, a saved change, back online), and what needs an eye
    // without having failed (offline, a blocked network). Failure is `error`.
    QColor success, warning;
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
    Q_PROPERTY(QColor snackBarSupportingText MEMBER snackBarSupportingText CONSTANT)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground CONSTANT)
    Q_PROPERTY(QColor sheetBackground MEMBER sheetBackground CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor popupShadow MEMBER popupShadow CONSTANT)
    Q_PROPERTY(QColor insetSheetShadow MEMBER insetSheetShadow CONSTANT)
    Q_PROPERTY(QColor raisedEdgeShadow MEMBER raisedEdgeShadow CONSTANT)
    Q_PROPERTY(QColor sheetHandle MEMBER sheetHandle CONSTANT)
    Q_PROPERTY(QColor rowChevron MEMBER rowChevron CONSTANT)
    Q_PROPERTY(QColor iconButtonBackground MEMBER iconButtonBackground CONSTANT)
    Q_PROPERTY(QColor listSelection MEMBER listSelection CONSTANT)
    // The open page's row of the settings list.
    Q_PROPERTY(QColor settingsRowSelection MEMBER settingsRowSelection CONSTANT)
    Q_PROPERTY(QColor calloutBackground MEMBER calloutBackground CONSTANT)
    Q_PROPERTY(QColor segmentTrack MEMBER segmentTrack CONSTANT)
    Q_PROPERTY(QColor segmentThumb MEMBER segmentThumb CONSTANT)
    Q_PROPERTY(QColor settingsSegmentTrack MEMBER settingsSegmentTrack CONSTANT)
    Q_PROPERTY(QColor settingsSegmentThumb MEMBER settingsSegmentThumb CONSTANT)
    Q_PROPERTY(QColor segmentThumbShadow MEMBER segmentThumbShadow CONSTANT)
    Q_PROPERTY(QColor progressActive MEMBER progressActive CONSTANT)
    Q_PROPERTY(QColor progressPending MEMBER progressPending CONSTANT)
    Q_PROPERTY(QColor progressTrack MEMBER progressTrack CONSTANT)
    Q_PROPERTY(QColor progressCurrentText MEMBER progressCurrentText CONSTANT)
    Q_PROPERTY(QColor progressText MEMBER progressText CONSTANT)
    Q_PROPERTY(QColor codeBoxBorder MEMBER codeBoxBorder CONSTANT)
    Q_PROPERTY(QColor googleButtonBackground MEMBER googleButtonBackground CONSTANT)
    Q_PROPERTY(QColor googleButtonForeground MEMBER googleButtonForeground CONSTANT)
    Q_PROPERTY(QColor googleButtonBorder MEMBER googleButtonBorder CONSTANT)
    Q_PROPERTY(QColor googleLogoDisc MEMBER googleLogoDisc CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor splashBackground MEMBER splashBackground CONSTANT)
    Q_PROPERTY(QColor brandPanel MEMBER brandPanel CONSTANT)
    Q_PROPERTY(QColor brandName MEMBER brandName CONSTANT)
    Q_PROPERTY(QColor languageToggleBorder MEMBER languageToggleBorder CONSTANT)
    Q_PROPERTY(QColor featureChipBackground MEMBER featureChipBackground CONSTANT)
    Q_PROPERTY(QColor featureChipBorder MEMBER featureChipBorder CONSTANT)
    Q_PROPERTY(QColor featureChipProgress MEMBER featureChipProgress CONSTANT)
    Q_PROPERTY(QColor featureChipProgressRest MEMBER featureChipProgressRest CONSTANT)
    Q_PROPERTY(QColor illustrationCard MEMBER illustrationCard CONSTANT)
    Q_PROPERTY(QColor illustrationCardBorder MEMBER illustrationCardBorder CONSTANT)
    Q_PROPERTY(QColor illustrationInset MEMBER illustrationInset CONSTANT)
    Q_PROPERTY(QColor illustrationReply MEMBER illustrationReply CONSTANT)
    Q_PROPERTY(QColor illustrationNoteBorder MEMBER illustrationNoteBorder CONSTANT)
    Q_PROPERTY(QColor illustrationPlaceholder MEMBER illustrationPlaceholder CONSTANT)
public:
    QColor appBarBackground, appBarForeground, cardColor, cardShadow, cardBorder, elevatedButtonShadow,
        buttonBackground, outlinedButtonForeground, outlinedButtonBorder, textButtonForeground, fieldFill, fieldHint,
        fieldBorder, fieldFocusedBorder, chipBackground, chipLabel, navBackground, navIndicator, navSelected,
        navUnselected, snackBarBackground, snackBarAction, snackBarText, dialogBackground, sheetBackground, divider;

    // The quieter line under a snack bar's message.
    QColor snackBarSupportingText;
    // Shadows: under prompts and dialogs, under inset sheets, and above a panel raised over the page.
    QColor popupShadow, insetSheetShadow, raisedEdgeShadow;
    // The grip at the top of a sheet and the chevron at the end of a sheet row.
    QColor sheetHandle, rowChevron;
    // The round backdrop of an app bar icon.
    QColor iconButtonBackground;
    // The chosen entry of a list, and a tinted box with a note in a dialog.
    QColor listSelection, calloutBackground;
    QColor settingsRowSelection;
    // Segmented controls: the track and the chosen segment's thumb of the compact toggle and of the settings
    // control; the thumb's soft shadow (none on dark).
    QColor segmentTrack, segmentThumb, settingsSegmentTrack, settingsSegmentThumb, segmentThumbShadow;
    // The progress rail: the running step and bar, steps still to come, the bar's track, the running step's
    // label, and the labels of finished steps with the status line.
    QColor progressActive, progressPending, progressTrack, progressCurrentText, progressText;
    // The outline of an empty or inactive box of a sign-in code.
    QColor codeBoxBorder;
    // The Google sign-in button, in the colours its brand rules give.
    QColor googleButtonBackground, googleButtonForeground, googleButtonBorder;
    // The disc that holds the Google logo on a button of the app's own colour: the logo is only drawn on white.
    QColor googleLogoDisc;
    // The dimming over a screen behind a sheet that opens on it.
    QColor scrim;
    // The start-up screen behind the app icon.
    QColor splashBackground;
    // The welcome screens: the tinted panel with the brand, the brand's name, the language toggle's outline,
    // the feature chips (unchosen fill and outline; the chosen chip's played and remaining part).
    QColor brandPanel, brandName, languageToggleBorder, featureChipBackground, featureChipBorder,
        featureChipProgress, featureChipProgressRest;
    // The welcome illustration: its card and outline, the inset boxes of what went in, the reply bubble, the
    // outline of the made note or map, and the grey bars standing for text.
    QColor illustrationCard, illustrationCardBorder, illustrationInset, illustrationReply, illustrationNoteBorder,
        illustrationPlaceholder;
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
