# The first-run guide.
# Names are relative to this folder; Velmoran/CMakeLists.txt adds them to the views' module,
# the .cpp files with our warnings.
set(VIEWS_SOURCES
  OnboardingRules.h
  OnboardingRules.cpp
  OnboardingGuide.h
  OnboardingGuide.cpp
  OnboardingCards.h
  OnboardingCards.cpp)
set(VIEWS_QML
  OnboardingView.qml
  OnboardingBottomBar.qml
  OnboardingProgressView.qml
  MoonDot.qml
  OnboardingPrimaryButton.qml
  OnboardingQuietButton.qml
  OnboardingStepContent.qml
  OnboardingHeading.qml
  OnboardingWelcomeArt.qml
  OnboardingHowList.qml
  OnboardingYoursCard.qml
  OnboardingCalendarCards.qml)
