// The spoken announcement of keyboard navigation: the text, at high priority, through the
// app's announcer. An empty text is posted all the same.
//
//     postAccessibilityAnnouncement(announcer, spokenTitle(month));   // "2026년 3월"
#pragma once

#include <QString>

namespace velmoran {

class Announcer;

void postAccessibilityAnnouncement(Announcer& announcer, const QString& text);

}  // namespace velmoran
