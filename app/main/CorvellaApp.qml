import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvella.Main
import Corvella.Theme
import Corvella.AppRouter
import Corvella.Widgets

// The root view: the app's title, look and language, with every routed page wrapped in the gate chain.
ApplicationWindow {
    id: window
    objectName: "CorvellaApp"
    title: RootViewModel.appName
    width: 1200
    height: 800
    minimumWidth: 420
    minimumHeight: 640
    visible: true

    Binding { target: AppTheme; property: "dark"; value: RootViewModel.darkChrome }
    Binding { target: AppTheme; property: "textScale"; value: RootViewModel.textScale }

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.colors.primary
    Material.accent: AppTheme.colors.primary
    Material.background: AppTheme.colors.pageBackground
    Material.foreground: AppTheme.colors.textPrimary
    font: AppTheme.bodyMedium.font

    color: AppTheme.colors.pageBackground
    Behavior on color {
        ColorAnimation { duration: AppTheme.switchDuration; easing.type: Easing.Linear }
    }

    GateChain {
        anchors.fill: parent
        AppRouterView { anchors.fill: parent }
    }

    // Toasts and undo offers of every page, above the pages and below dialogs and sheets.
    SnackBarHost { anchors.fill: parent }
}
