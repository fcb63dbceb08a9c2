import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvella.Main
import Corvella.Theme

// The root view: the app's title, look and language, around its pages.
//
// The app opens it before its start-up steps are through, with only the splash's colour: it imports only
// what that needs, so that the window is on screen about as soon as an empty one would be, and the pages
// (with the modules they import) follow once the steps are through. It shows once the stored look is known,
// or with its pages at the latest; once only, so that what hides it later (the host, when the app starts
// with only its panel item) is not undone.
ApplicationWindow {
    id: window
    objectName: "CorvellaApp"

    // Whether the pages are made; the start-up sets it once its steps are through.
    property bool pagesShown: true
    property bool shownOnce: false

    title: RootViewModel.appName
    width: 1200
    height: 800
    minimumWidth: 420
    minimumHeight: 640
    visible: false
    function showOnceReady() {
        if (!shownOnce && (pagesShown || RootViewModel.appearanceSettled)) {
            shownOnce = true
            visible = true
        }
    }
    onPagesShownChanged: showOnceReady()
    Connections {
        target: RootViewModel
        function onAppearanceChanged() { window.showOnceReady() }
    }
    Component.onCompleted: showOnceReady()

    Binding { target: AppTheme; property: "dark"; value: RootViewModel.darkChrome }
    Binding { target: AppTheme; property: "textScale"; value: RootViewModel.textScale }

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.colors.primary
    Material.accent: AppTheme.colors.primary
    Material.background: AppTheme.colors.pageBackground
    Material.foreground: AppTheme.colors.textPrimary
    font: AppTheme.bodyMedium.font

    // Before its pages the window wears the splash's colour, which the splash then covers alike.
    color: pagesShown ? AppTheme.colors.pageBackground : AppTheme.components.splashBackground
    Behavior on color {
        ColorAnimation { duration: AppTheme.switchDuration; easing.type: Easing.Linear }
    }

    Loader {
        objectName: "AppPages"
        anchors.fill: parent
        focus: true
        active: window.pagesShown
        source: "AppPages.qml"
    }
}
