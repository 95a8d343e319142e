#include "foundation/Announcer.h"

#include "foundation/Log.h"

namespace velmoran {

void LoggingAnnouncer::announce(const QString& text, AnnouncementPriority priority) {
    // The text can hold event titles and search results: the journal keeps only its kind and
    // length.
    Log::app().log(
        QStringLiteral("announce priority=%1 length=%2")
            .arg(QString::number(static_cast<int>(priority)), QString::number(text.size())));
}

}  // namespace velmoran
