# The feedback and bug-report form.
# Names are relative to this folder; Velmoran/CMakeLists.txt adds them to the views' module,
# the .cpp files with our warnings.
set(VIEWS_SOURCES
  FeedbackFormRules.h
  FeedbackFormRules.cpp
  FeedbackForm.h
  FeedbackFormTypes.h
  FeedbackForm.cpp)
set(VIEWS_QML
  FeedbackFormView.qml
  FeedbackMessageArea.qml
  FeedbackContactField.qml
  FeedbackSendButton.qml
  FeedbackSpinner.qml)
