// The field's fill and, while its line is being analysed, a band sweeping across it, kept
// inside the field's rounded shape. Announces the start of an analysis.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real radius: 0
    /// The field's background; undefined for none.
    property var fill: undefined
    property bool active: false
    readonly property bool reduceMotion: AccessibilityEnvironment.systemReduceMotion

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        visible: root.fill !== undefined
        color: root.fill !== undefined ? root.fill : "transparent"
        antialiasing: true
    }

    AnalysisBand {
        id: band
        objectName: "analysis-band"
        anchors.fill: parent
        visible: root.active
        radius: root.radius
        tint: Theme.analysisBandTint
        // With reduced motion the band stands still in the middle.
        phase: root.reduceMotion ? 0.5 : frames.clockPhase
        enabled: false
        Accessible.ignored: true
    }

    // Redrawn every display frame, only while the band moves.
    FrameAnimation {
        id: frames
        objectName: "analysis-frames"
        property real clockPhase: 0
        running: root.active && !root.reduceMotion && root.visible
        onRunningChanged: if (running) clockPhase = AnalysisGlow.phase()
        onTriggered: clockPhase = AnalysisGlow.phase()
    }

    // Only a start seen on screen is announced, not the value the field was made with.
    property bool made: false
    Component.onCompleted: made = true
    onActiveChanged: if (active && made) AnalysisGlow.announceStart()
}
