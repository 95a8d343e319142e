// The keyboard stops an open detail card shows, and Tab and Shift-Tab between them.
#include <QThread>

#include "detail/DetailModel.h"

namespace velmoran {
namespace {

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

std::optional<DetailViewStop> DetailViewStop::forField(std::optional<DetailEditField> field) {
    if (!field) return std::nullopt;
    switch (*field) {
        case DetailEditField::title:
            return Kind::title;
        case DetailEditField::date:
            return Kind::date;
        case DetailEditField::time:
        case DetailEditField::allDay:
            return Kind::time;
        case DetailEditField::recurrence:
            return Kind::recurrence;
        case DetailEditField::calendar:
            return Kind::calendar;
        case DetailEditField::location:
            return Kind::location;
        case DetailEditField::url:
            return Kind::url;
        case DetailEditField::note:
            return Kind::note;
    }
    return std::nullopt;
}

QString DetailViewStop::journalName() const {
    switch (kind) {
        case Kind::calendar:
            return QStringLiteral("calendar");
        case Kind::title:
            return QStringLiteral("title");
        case Kind::date:
            return QStringLiteral("date");
        case Kind::time:
            return QStringLiteral("time");
        case Kind::recurrence:
            return QStringLiteral("recurrence");
        case Kind::location:
            return QStringLiteral("location");
        case Kind::url:
            return QStringLiteral("url");
        case Kind::attendees:
            return QStringLiteral("attendees");
        case Kind::note:
            return QStringLiteral("note");
        case Kind::add:
            return QStringLiteral("add-") + rawValue(field);
        case Kind::openCalendar:
            return QStringLiteral("openCalendar");
        case Kind::deletion:
            return QStringLiteral("delete");
        case Kind::cancel:
            return QStringLiteral("cancel");
        case Kind::save:
            return QStringLiteral("save");
        case Kind::close:
            return QStringLiteral("close");
    }
    return {};
}

std::vector<DetailViewStop> DetailModel::visibleViewStops() const {
    using K = DetailViewStop::Kind;
    if (!card_) return {};
    if (card_->removed) return {K::close};
    if (!canEdit()) return {K::openCalendar};
    const EventDetail& detail = card_->detail;
    const std::optional<DetailDraft>& draft = card_->edit;
    const QString location = draft ? draft->values.location : detail.location.value_or(QString());
    const QString url =
        draft ? draft->values.url : (detail.url ? detail.url->toString() : QString());
    const QString notes = draft ? draft->values.notes : detail.notes.value_or(QString());
    const bool changes = hasChanges();

    std::vector<DetailViewStop> stops{K::calendar, K::title, K::date, K::time};
    const bool showsRecurrence = detail.event.isDetached ||
                                 detail.recurrence.kind() != EventDetail::Recurrence::Kind::none ||
                                 detail.event.isRecurring ||
                                 changedFields().contains(DetailEditField::recurrence);
    if (showsRecurrence) stops.emplace_back(K::recurrence);
    if (!isBlank(location)) stops.emplace_back(K::location);
    if (!isBlank(url)) stops.emplace_back(K::url);
    if (!detail.attendees.empty()) stops.emplace_back(K::attendees);
    if (!isBlank(notes)) stops.emplace_back(K::note);
    if (!showsRecurrence && !card_->event.isRecurring) {
        stops.push_back(DetailViewStop::add(DetailEditField::recurrence));
    }
    if (isBlank(location)) stops.push_back(DetailViewStop::add(DetailEditField::location));
    if (isBlank(url)) stops.push_back(DetailViewStop::add(DetailEditField::url));
    if (isBlank(notes)) stops.push_back(DetailViewStop::add(DetailEditField::note));
    if (changes) {
        stops.emplace_back(K::cancel);
        stops.emplace_back(K::save);
    } else {
        stops.emplace_back(K::openCalendar);
        if (canDelete()) stops.emplace_back(K::deletion);
    }
    return stops;
}

bool DetailModel::moveViewStop(bool forward) {
    Q_ASSERT(QThread::currentThread() == thread());
    if (!card_ || card_->confirm || (card_->edit && card_->edit->focus)) return false;
    const std::vector<DetailViewStop> stops = visibleViewStops();
    if (stops.empty()) return false;
    setKeyboardMode(true);
    const auto count = static_cast<qsizetype>(stops.size());
    const auto current =
        viewStop_ ? std::find(stops.begin(), stops.end(), *viewStop_) : stops.end();
    qsizetype index = forward ? 0 : count - 1;
    if (current != stops.end()) {
        const qsizetype at = current - stops.begin();
        index = forward ? (at + 1) % count : (at + count - 1) % count;
    }
    setViewStop(stops[static_cast<size_t>(index)]);
    return true;
}

}  // namespace velmoran
