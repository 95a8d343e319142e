# The quick-add form and the recurrence panel.
# Names are relative to this folder; Velmoran/CMakeLists.txt adds them to the views' module,
# the .cpp files with our warnings.
set(VIEWS_SOURCES
  RecurrenceRecords.h
  RecurrenceViewRules.h
  RecurrenceViewRules.cpp
  RecurrenceRules.h
  RecurrenceRules.cpp
  RecurrenceViewState.h
  RecurrenceViewState.cpp
  QuickFormRules.h
  QuickFormRules.cpp
  QuickFormRecords.h
  QuickFormViewHooks.h
  QuickFormViewState.h
  QuickFormViewState.cpp)
set(VIEWS_QML
  DetailRuleConfirm.qml
  RecurrencePanel.qml
  RecurrenceMenu.qml
  RecurrenceSegments.qml
  RecurrenceTextField.qml
  RecurrenceWeekdayButton.qml
  QuickFormBox.qml
  QuickCalendarList.qml
  QuickFormRowView.qml
  QuickFormValueField.qml
  QuickFormTimeContent.qml
  QuickFormKeyCatcher.qml)
