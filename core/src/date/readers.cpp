/*
 * Turns scanned text into the date readings that callers use: a plain timing, a date field, or an
 * event to add with its title. Each entry point runs the date engine through one helper and hands
 * its error back unchanged. The two field readers answer a text without timing with an empty
 * optional, while the add readers still return a reading, so a title survives without a date.
 * Nothing is kept between calls.
 */
#include "date/readers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "date/expression.h"

namespace core::date {
namespace {

bool has_alarm(std::span<const nlp::Piece> pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [](const nlp::Piece& piece) {
        return std::holds_alternative<nlp::Alarm>(piece.kind);
    });
}

struct Read {
    DateReading reading;
    std::vector<Assumption> assumptions;
};

// The engine appends its guesses to a list as it goes, so they travel with the reading; on an
// error, those gathered so far are dropped with it.
Result<Read> run_engine(std::span<const nlp::Piece> pieces, const DateContext& context) {
    Read result;
    auto reading = parse_date_expression(pieces, context, result.assumptions);
    if (!reading) return std::move(reading).error();
    result.reading = std::move(*reading);
    return result;
}

// Without a timing the two flags keep their defaults, but the repetition is still carried: 3일마다
// alone has a rule and no first day.
parse::AddReading add_reading(std::string title, Read read) {
    parse::AddReading add;
    add.title = std::move(title);
    add.assumptions = std::move(read.assumptions);
    add.timing = std::move(read.reading.timing);
    if (add.timing) {
        add.timeSpecified = read.reading.timeSpecified;
        add.durationSpecified = read.reading.durationSpecified;
    }
    add.recurrence = std::move(read.reading.recurrence);
    return add;
}

}  // namespace

// Only the timing and its two flags leave here; the assumptions and any repetition rule are
// dropped.
Result<std::optional<TimingReading>> parse_date_text(const parse::RuleInput& input) {
    const nlp::Scan scan = nlp::scan_pieces(input.text);
    auto result = run_engine(scan.pieces, input.date_context);
    if (!result) return std::move(result).error();
    const DateReading& reading = result->reading;
    if (!reading.timing) return std::optional<TimingReading>{};
    return std::optional(
        TimingReading{*reading.timing, reading.timeSpecified, reading.durationSpecified});
}

Result<std::optional<DateField>> parse_date_field(const parse::RuleInput& input) {
    const nlp::Scan scan = nlp::scan_pieces(input.text);
    auto result = run_engine(scan.pieces, input.date_context);
    if (!result) return std::move(result).error();
    DateReading& reading = result.value().reading;
    if (!reading.timing) return std::optional<DateField>{};
    // The resolved timing no longer tells whether a day was said or filled in, so the slots are
    // collected again from the same pieces. A day on either side is enough to set dateSpecified.
    const DateSlots slots = collect_date_slots(scan.pieces);
    DateField field;
    field.timing = std::move(*reading.timing);
    field.dateSpecified = slots.start.day || (slots.end && slots.end->day);
    field.timeSpecified = reading.timeSpecified;
    field.durationSpecified = reading.durationSpecified;
    field.assumptions = std::move(result.value().assumptions);
    return std::optional(std::move(field));
}

Result<parse::AddReading> read_add_pieces(std::span<const nlp::Piece> pieces,
                                          const DateContext& context, std::string title) {
    auto result = run_engine(pieces, context);
    if (!result) return std::move(result).error();
    Read& engine = result.value();
    // Pushed after the engine's own assumptions, because the list keeps the order in which they
    // were made. The alarm changes nothing else in the reading.
    if (has_alarm(pieces)) engine.assumptions.push_back(Assumption::unsupportedAlarm);
    return add_reading(std::move(title), std::move(engine));
}

Result<parse::AddReading> read_add_layout(const nlp::LineLayout& layout,
                                          const DateContext& context) {
    // Scanned even when the date text supplies the timing, since the alarm check below needs these
    // pieces.
    const nlp::Scan body = nlp::scan_pieces(layout.body);
    std::optional<Read> chosen;
    if (layout.date_text) {
        const nlp::Scan dates = nlp::scan_pieces(*layout.date_text);
        auto result = run_engine(dates.pieces, context);
        if (!result) return std::move(result).error();
        // A date text without timing is dropped whole, with its assumptions and any rule, and the
        // body is read instead. An error in the date text ends the call and does not fall back.
        if (result->reading.timing) chosen = std::move(result.value());
    }
    if (!chosen) {
        auto result = run_engine(body.pieces, context);
        if (!result) return std::move(result).error();
        // Taken with or without a timing, so chosen always holds a reading from here on.
        chosen = std::move(result.value());
    }
    // Only the body's alarm words count; those of the date lines are not looked at.
    if (has_alarm(body.pieces)) chosen->assumptions.push_back(Assumption::unsupportedAlarm);
    parse::AddReading add = add_reading(layout.title, std::move(*chosen));
    add.location = layout.location;
    add.notes = layout.notes;
    return add;
}

}  // namespace core::date
