// The small pieces of time the detail card, the time pickers and the input's notes share.
#pragma once

#include <QString>

namespace velmoran {

// A length of time: "45분", "1시간", "1시간 30분", "24시간".
QString durationText(int minutes);

}  // namespace velmoran
