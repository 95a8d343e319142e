// Reading the two forms as one, mirroring their values into the grids and journalling their
// locks; the write-back rule every change of a form goes through.
#include "quickadd/QuickFormModel.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

QuickFormModel::QuickFormModel(QuickAddHost& host, QObject* parent)
    : QObject(parent), host_(host) {}

// Brings both homes into one shape, so that the rest of the model seldom needs to know which grid
// it serves. The week draft also supplies its calendar as the fallback for the values; the month
// form has none to give.
std::optional<QuickRaw> QuickFormModel::quickRaw(QuickSurface surface) const {
    if (surface == QuickSurface::week) {
        const std::optional<QuickWeekHome::Draft> draft = host_.weekHome().draft(host_.calendar());
        if (!draft) return std::nullopt;
        return QuickRaw{QuickDisplay::Kind::week(draft->times),
                        draft->title,
                        draft->display,
                        draft->form,
                        draft->failure,
                        draft->isSaving,
                        draft->calendar};
    }
    const std::optional<MonthQuickAdd>& month = host_.monthQuickAdd();
    if (!month) return std::nullopt;
    return QuickRaw{month->kind(),  month->text,     month->display, month->form,
                    month->failure, month->isSaving, std::nullopt};
}

QuickValues QuickFormModel::valuesOf(const std::optional<QuickRaw>& raw) const {
    // The time is read once and serves both the kind and the values, so an empty form cannot fall
    // on two different days around midnight.
    const QDateTime now = host_.now();
    if (!raw) {
        return QuickValues::make(QuickDisplay::Kind::month(now), QString(), std::nullopt, {}, {},
                                 host_.authorization(), std::nullopt, host_.calendar(), now,
                                 host_.defaultDurationMinutes());
    }
    return QuickValues::make(raw->kind, raw->text, raw->display, raw->form.locks, host_.calendars(),
                             host_.authorization(), raw->fallback, host_.calendar(), now,
                             host_.defaultDurationMinutes());
}

QuickValues QuickFormModel::quickValues(QuickSurface surface) const {
    return valuesOf(quickRaw(surface));
}

std::optional<QuickSnapshot> QuickFormModel::quickSnapshot(QuickSurface surface) const {
    std::optional<QuickRaw> raw = quickRaw(surface);
    if (!raw) return std::nullopt;
    // The values and the two flags are worked out before the members of the raw form are moved
    // into the result. Testing the kind or computing the values after those moves would read
    // moved-from data.
    QuickValues values = valuesOf(raw);
    const bool outside = quickOutsideScreen(surface, values);
    const bool isRange = std::holds_alternative<QuickDisplay::Kind::MonthRange>(raw->kind.value);
    return QuickSnapshot{surface,
                         std::move(raw->kind),
                         std::move(raw->text),
                         std::move(raw->display),
                         std::move(raw->form),
                         std::move(values),
                         std::move(raw->failure),
                         raw->isSaving,
                         outside,
                         isRange};
}

bool QuickFormModel::quickOutsideScreen(QuickSurface surface, const QuickValues& values) const {
    if (surface == QuickSurface::week) {
        const std::optional<QuickWeekHome::Draft> draft = host_.weekHome().draft(host_.calendar());
        if (!draft) return false;
        // Only the first day counts for the week, and it is found by equality with an entry of the
        // draft's days. A time later on the same day would not match, so the values must carry the
        // day in the same form as that list.
        return std::find(draft->weekDays.cbegin(), draft->weekDays.cend(), values.first) ==
               draft->weekDays.cend();
    }
    const DateInterval shown = host_.shownInterval();
    // The end of the interval is exclusive: with 1 June to 1 July shown, a last day of 30 June is
    // inside and 1 July is outside. A span that sticks out at either end counts as outside.
    return values.first < shown.start || values.last >= shown.end;
}

// Works from what the home holds at this moment, so it has to run after a change is stored; run
// before, it would mirror the old values.
void QuickFormModel::syncQuickShown(QuickSurface surface) {
    const std::optional<QuickRaw> raw = quickRaw(surface);
    if (!raw) return;
    const QuickValues values = valuesOf(raw);
    if (surface == QuickSurface::week) {
        host_.weekHome().show(values);
        return;
    }
    std::optional<MonthQuickAdd> month = host_.monthQuickAdd();
    if (!month) return;
    month->shownDays = QuickDays{values.first, values.last};
    host_.setMonthQuickAdd(std::move(month));
}

bool QuickFormModel::quickAddHasInput() const {
    // An open month form settles the answer alone: if it is empty, the result is false even when
    // the week draft has a title.
    if (const std::optional<MonthQuickAdd>& month = host_.monthQuickAdd()) {
        return !month->text.isEmpty() || !month->form.locks.isEmpty();
    }
    if (const auto draft = host_.weekHome().draft(host_.calendar())) {
        return !draft->title.isEmpty() || !draft->form.locks.isEmpty();
    }
    return false;
}

void QuickFormModel::journalQuickFormField(const QuickLocks& before, const QuickLocks& after) {
    // The rows, their order and their journal names come from the EnumCases table, so a row
    // missing from that table would not be journalled.
    for (const auto& [row, name] : EnumCases<QuickRow>::cases) {
        const bool locked = after.isLocked(row);
        // Only the presence of a lock is compared. Moving a locked clock from 14:00 to 15:00
        // therefore passes without a line.
        if (before.isLocked(row) == locked) continue;
        host_.journal({{QStringLiteral("t"), QStringLiteral("quickAdd.form")},
                       {QStringLiteral("field"), QString::fromLatin1(name)},
                       {QStringLiteral("locked"),
                        locked ? QStringLiteral("true") : QStringLiteral("false")}});
    }
}

std::vector<CalendarInfo> QuickFormModel::quickCalendarChoices() const {
    // Without an application object there is no main thread to compare with, so the check then
    // passes.
    Q_ASSERT(QCoreApplication::instance() == nullptr ||
             QThread::currentThread() == QCoreApplication::instance()->thread());
    // An empty list here makes the arrow keys hold the highlight at 0 and lets Enter save without
    // choosing a calendar.
    if (host_.authorization() != CalendarAuthorization::fullAccess) return {};
    std::vector<CalendarInfo> choices;
    const std::vector<CalendarInfo>& calendars = host_.calendars();
    std::copy_if(calendars.cbegin(), calendars.cend(), std::back_inserter(choices),
                 [](const CalendarInfo& calendar) { return !calendar.isReadOnly; });
    return choices;
}

// The change is applied to a copy and runs before this returns, so callers may capture their
// locals by reference. When there is no form the change is not called at all, and the caller gets
// no sign of it.
void QuickFormModel::writeForm(QuickSurface surface, const FormChange& change) {
    if (surface == QuickSurface::month) {
        std::optional<MonthQuickAdd> month = host_.monthQuickAdd();
        if (!month) return;
        change(month->form);
        host_.setMonthQuickAdd(std::move(month));
        return;
    }
    QuickWeekHome& week = host_.weekHome();
    std::optional<QuickWeekHome::Draft> draft = week.draft(host_.calendar());
    // A week draft that is being saved takes no change to its form, which keeps the form steady
    // until the save ends.
    if (!draft || draft->isSaving) return;
    change(draft->form);
    week.setForm(draft->form);
}

// The whole set of locks is replaced, so `after` must start from the form's current locks, or the
// other rows would lose theirs. Storing comes first because the mirroring reads the form back from
// its home.
void QuickFormModel::writeLocks(QuickSurface surface, const QuickLocks& before,
                                const QuickLocks& after) {
    writeForm(surface, [&](QuickFormState& form) { form.locks = after; });
    journalQuickFormField(before, after);
    syncQuickShown(surface);
}

}  // namespace velmoran
