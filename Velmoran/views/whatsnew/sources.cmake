# The release notes shown after an update.
# Names are relative to this folder; Velmoran/CMakeLists.txt adds them to the views' module,
# the .cpp files with our warnings.
set(VIEWS_SOURCES
  WhatsNewRules.h
  WhatsNewRules.cpp)
set(VIEWS_QML
  WhatsNewView.qml
  WhatsNewMeasureView.qml
  WhatsNewHeader.qml
  WhatsNewBody.qml
  WhatsNewSection.qml
  WhatsNewFooter.qml)
