// The notice that neither a configured command nor the desktop's handler of calendar files
// was there to open a day in. Only its close button, or an open that finds a program, takes
// it away.
import QtQuick
import Velmoran.Views

NoticeBanner {
    id: root

    /// The banners' state.
    required property NoticeBannerState banners

    objectName: "calendar-app-notice"
    text: root.banners.calendarAppText

    NoticeCloseButton {
        objectName: "calendar-app-notice-close"
        anchors.verticalCenter: parent.verticalCenter
        onClicked: root.banners.closeCalendarAppNotice()
    }
}
