// The month slide: each new slide token moves the content in by 16 points from below (next)
// or above (previous) while it fades in; nothing runs when the view first shows.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel views' state.
    required property PanelViewState panel
    /// Seconds into the slide; at rest at its end.
    property real seconds: panel.monthSlideSeconds()

    objectName: "month-slide"

    opacity: panel.slideOpacity(seconds)
    transform: Translate { y: root.panel.slideOffset(root.seconds) }

    NumberAnimation {
        id: slide
        target: root
        property: "seconds"
        from: 0
        to: root.panel.monthSlideSeconds()
        duration: root.panel.monthSlideSeconds() * 1000
    }
    Connections {
        target: root.panel
        function onSlideTokenChanged() { slide.restart() }
    }
}
