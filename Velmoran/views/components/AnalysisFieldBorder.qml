// The outline over a field whose line is being analysed. It takes no input: clicks reach
// the field beneath.
import QtQuick
import Velmoran.Views

AnalysisFieldBorderView {
    id: root

    anchors.fill: parent
    outlineColor: Theme.analysisOutline
    sweepColor: Theme.analysisSweep
    reduceMotion: AccessibilityEnvironment.systemReduceMotion
    increasedContrast: AccessibilityEnvironment.increasedContrast
    enabled: false
    Accessible.ignored: true

    phase: frames.clockPhase

    // Redrawn every display frame, only while it turns.
    FrameAnimation {
        id: frames
        property real clockPhase: 0
        running: root.active && !root.reduceMotion && root.visible
        onRunningChanged: if (running) clockPhase = AnalysisGlow.phase()
        onTriggered: clockPhase = AnalysisGlow.phase()
    }
}
