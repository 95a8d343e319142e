# The small windows: the floating input window, the notices and the about panel.
# Names are relative to this folder; Velmoran/CMakeLists.txt adds them to the views' module,
# the .cpp files with our warnings.
set(VIEWS_SOURCES
  WindowViewItems.h
  WindowViewItems.cpp
  SpotlightViewHooks.h
  SpotlightInputState.h
  SpotlightInputState.cpp)
set(VIEWS_QML
  SpotlightRootView.qml
  LicenseView.qml
  AboutView.qml)
