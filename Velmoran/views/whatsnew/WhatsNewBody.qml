// Every release with its sections, newest first; each later release starts with a divider
// and its sub-header. Activated links go to `linkActivated`.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property whatsNewNotes notes

    signal linkActivated(string link)

    width: 440
    implicitHeight: column.height + 32

    Column {
        id: column
        x: 24
        y: 16
        width: 392

        Repeater {
            model: root.notes.releases

            Column {
                id: release

                required property var modelData

                width: column.width

                Item {
                    visible: release.modelData.subheader
                    width: parent.width
                    height: visible ? 24 + 1 : 0
                    SettingsDivider { y: 24 }
                }
                Text {
                    objectName: release.modelData.versionId
                    visible: release.modelData.subheader
                    topPadding: 14
                    bottomPadding: 10
                    width: parent.width
                    text: "<font color=\"" + Theme.ink + "\">"
                          + root.escaped(release.modelData.version) + "</font>"
                          + root.escaped(release.modelData.subheaderRest)
                    textFormat: Text.StyledText
                    font: Theme.semibold13
                    color: Theme.inkSecondary
                    Accessible.role: Accessible.Heading
                    Accessible.name: release.modelData.version + release.modelData.subheaderRest
                }
                Repeater {
                    model: release.modelData.sections

                    Item {
                        id: place

                        required property var modelData
                        required property int index

                        width: release.width
                        height: sectionView.height + sectionView.y

                        WhatsNewSection {
                            id: sectionView
                            y: place.index > 0 ? 14 : 0
                            width: parent.width
                            section: place.modelData
                            onLinkActivated: link => root.linkActivated(link)
                        }
                    }
                }
            }
        }
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
