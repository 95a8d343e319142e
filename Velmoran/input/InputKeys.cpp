/*
 * Decides where Tab leads around the preview card and which key hints the card shows. Both answers
 * come from the arguments alone, and the caller has to act on the returned target. Tab walks the
 * rows of an add preview in their own order, without the calendar row when that is not allowed.
 */
#include "input/InputKeys.h"

#include <algorithm>

namespace velmoran::InputKeys {
namespace {

std::vector<PreviewRowKind> candidateRows(const InputPreview::Add& add, bool allowsCalendar) {
    std::vector<PreviewRowKind> kinds;
    for (const PreviewRow& row : add.rows) {
        if (row.kind == PreviewRowKind::calendar && !allowsCalendar) continue;
        kinds.push_back(row.kind);
    }
    return kinds;
}

TabTarget row(PreviewRowKind kind) { return {TabTarget::Row{kind}}; }

}  // namespace

TabTarget tabTarget(bool completionShown, const std::optional<InputPreview>& preview,
                    std::optional<PreviewRowKind> editing, bool backwards, bool allowsCalendar) {
    // A backward Tab leaves the shown completion alone and goes on to the rows.
    if (completionShown && !backwards) return {TabTarget::AcceptCompletion{}};
    const auto* add = preview ? std::get_if<InputPreview::Add>(&preview->body) : nullptr;
    if (!add) return {TabTarget::NotHandled{}};
    const std::vector<PreviewRowKind> rows = candidateRows(*add, allowsCalendar);
    if (rows.empty()) return {TabTarget::None{}};

    if (editing) {
        const auto at = std::find(rows.cbegin(), rows.cend(), *editing);
        // The edited row can be absent from the candidates, for example the calendar row when it
        // is not allowed; it then has no neighbour and editing ends.
        if (at == rows.cend()) return {TabTarget::None{}};
        // With the rows title, date and time, going back from time gives date, while going back
        // from title or forward from time ends the editing.
        if (backwards)
            return at == rows.cbegin() ? TabTarget{TabTarget::None{}} : row(*std::prev(at));
        const auto next = std::next(at);
        return next == rows.cend() ? TabTarget{TabTarget::None{}} : row(*next);
    }
    if (backwards) return row(rows.back());
    // The preview's preferred row is used only if it is among the candidates, else the first one
    // is taken.
    if (preview->firstEditRow &&
        std::find(rows.cbegin(), rows.cend(), *preview->firstEditRow) != rows.cend()) {
        return row(*preview->firstEditRow);
    }
    return row(rows.front());
}

std::vector<std::pair<QString, QString>> previewHints(const std::optional<InputPreview>& preview,
                                                      bool editing) {
    if (!preview) return {};
    const std::pair<QString, QString> cancel{QStringLiteral("esc"), QStringLiteral("취소")};
    if (std::holds_alternative<InputPreview::Search>(preview->body)) {
        return {{QStringLiteral("Ctrl+↩"), QStringLiteral("일정으로 추가")}, cancel};
    }
    if (!std::holds_alternative<InputPreview::Add>(preview->body)) return {cancel};
    if (editing) return {{QStringLiteral("⇥"), QStringLiteral("다음 항목")}, cancel};
    return {{QStringLiteral("⇥"), QStringLiteral("눌러서 고치기")},
            {QStringLiteral("Ctrl+↩"), QStringLiteral("검색으로 바꾸기")},
            cancel};
}

}  // namespace velmoran::InputKeys
