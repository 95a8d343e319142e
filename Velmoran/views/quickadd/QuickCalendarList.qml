// The quick-add form's pop-up of writable calendars under or over its calendar row: the
// heading, one option per calendar, the highlighted one marked. It keeps nothing: the box
// says which option is highlighted and what a click does.
import QtQuick
import Velmoran.Views

CalendarChoiceList {
    objectName: "quick-form-calendar-list"
    idPrefix: "quick-form-calendar-option-"
}
