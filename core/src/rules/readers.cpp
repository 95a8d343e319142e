/*
 * Runs the date expression engine over scanned pieces and shapes its reading into a timing, a date
 * field or an add. The public readers go through run_engine, which keeps the reading together with
 * the assumptions made for it; an engine error is returned at once and ends the read. The two text
 * readers switch off carried repeats first and need a timing to give a value. The two add readers
 * pass the context on as it is, add the alarm assumption after the engine's own and finish in
 * add_reading.
 */
#include "rules/readers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "date/expression.h"

namespace core::rules {
namespace {

bool has_alarm(std::span<const scan::Piece> pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [](const scan::Piece& piece) {
        return std::holds_alternative<scan::Alarm>(piece.kind);
    });
}

struct Read {
    date::DateReading reading;
    std::vector<Assumption> assumptions;
};

Result<Read> run_engine(std::span<const scan::Piece> pieces, const date::DateContext& context) {
    Read result;
    // The engine writes into the list inside result, so result has to exist before the call; on an
    // error that list is dropped with it.
    auto reading = date::parse_date_expression(pieces, context, result.assumptions);
    if (!reading) return std::move(reading).error();
    result.reading = std::move(*reading);
    return result;
}

AddReading add_reading(std::string title, Read read) {
    AddReading add;
    add.title = std::move(title);
    add.assumptions = std::move(read.assumptions);
    add.timing = std::move(read.reading.timing);
    // Without a timing both flags keep their false default, whatever the engine reported, as
    // AddReading promises.
    if (add.timing) {
        add.time_specified = read.reading.time_specified;
        add.duration_specified = read.reading.duration_specified;
    }
    // Set outside the test above, so a recurrence read without a timing still reaches the add.
    add.recurrence = std::move(read.reading.recurrence);
    return add;
}

// A timing alone carries no repetition rule.
date::DateContext without_repeats(date::DateContext context) {
    context.repeats_carried = false;
    return context;
}

}  // namespace

Result<std::optional<TimingReading>> parse_date_text(const RuleInput& input) {
    const scan::Scan scan = scan::scan_pieces(input.text);
    auto result = run_engine(scan.pieces, without_repeats(input.date_context));
    if (!result) return std::move(result).error();
    const date::DateReading& reading = result->reading;
    // No timing is a success holding an empty optional, which a caller must tell apart from an
    // error.
    if (!reading.timing) return std::optional<TimingReading>{};
    return std::optional(
        TimingReading{*reading.timing, reading.time_specified, reading.duration_specified});
}

Result<std::optional<DateField>> parse_date_field(const RuleInput& input) {
    const scan::Scan scan = scan::scan_pieces(input.text);
    auto result = run_engine(scan.pieces, without_repeats(input.date_context));
    if (!result) return std::move(result).error();
    date::DateReading& reading = result.value().reading;
    if (!reading.timing) return std::optional<DateField>{};
    const date::DateSlots slots = date::collect_date_slots(scan.pieces, false);
    DateField field;
    field.timing = std::move(*reading.timing);
    // A day counts as given at the start, at the end or as the beginning of a recurrence. The end
    // slot may be missing, so it is tested before its day is read.
    field.dateSpecified = slots.start.day || slots.recurrence_from || (slots.end && slots.end->day);
    field.timeSpecified = reading.time_specified;
    field.durationSpecified = reading.duration_specified;
    field.assumptions = std::move(result.value().assumptions);
    return std::optional(std::move(field));
}

Result<AddReading> read_add_pieces(std::span<const scan::Piece> pieces,
                                   const date::DateContext& context, std::string title) {
    auto result = run_engine(pieces, context);
    if (!result) return std::move(result).error();
    Read& engine = result.value();
    if (has_alarm(pieces)) engine.assumptions.push_back(Assumption::unsupportedAlarm);
    return add_reading(std::move(title), std::move(engine));
}

Result<AddReading> read_add_layout(const LineLayout& layout, const date::DateContext& context) {
    // Scanned up front because the alarm check below needs the body's pieces even when the date
    // comes from another line.
    const scan::Scan body = scan::scan_pieces(layout.body);
    std::optional<Read> chosen;
    if (layout.date_text) {
        const scan::Scan dates = scan::scan_pieces(*layout.date_text);
        auto result = run_engine(dates.pieces, context);
        if (!result) return std::move(result).error();
        // A date text without a timing is dropped whole, its assumptions and recurrence included,
        // and the next source starts with a fresh Read.
        if (result->reading.timing) chosen = std::move(result.value());
    }
    if (!chosen && layout.dated_line) {
        const scan::Scan dated = scan::scan_pieces(*layout.dated_line);
        auto result = run_engine(dated.pieces, context);
        if (!result) return std::move(result).error();
        chosen = std::move(result.value());
    }
    // After this block chosen holds a value, so the code below can dereference it untested.
    if (!chosen) {
        auto result = run_engine(body.pieces, context);
        if (!result) return std::move(result).error();
        chosen = std::move(result.value());
    }
    // Only the body's alarm words count; those of the date lines are not looked at.
    if (has_alarm(body.pieces)) chosen->assumptions.push_back(Assumption::unsupportedAlarm);
    AddReading add = add_reading(layout.title, std::move(*chosen));
    add.location = layout.location;
    add.notes = layout.notes;
    return add;
}

}  // namespace core::rules
