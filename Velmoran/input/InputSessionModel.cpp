// A reading made with the on-device model's split taken in: the rows it changed are
// highlighted and announced.
#include "input/InputSession.h"

namespace velmoran {
namespace {

// The pointer leads into the given preview, so it is valid just as long as that object lives and
// is unchanged. Null means there is no add.
const std::vector<PreviewRow>* addRows(const std::optional<InputPreview>& preview) {
    if (!preview) return nullptr;
    const auto* add = std::get_if<InputPreview::Add>(&preview->body);
    return add ? &add->rows : nullptr;
}

// Missing rows and a missing row of this kind both give none, so a row that appears or vanishes
// compares as changed.
std::optional<QString> firstValue(const std::vector<PreviewRow>* rows, PreviewRowKind kind) {
    if (!rows) return std::nullopt;
    for (const PreviewRow& row : *rows) {
        if (row.kind == kind) return row.value;
    }
    return std::nullopt;
}

QString rowName(PreviewRowKind kind) {
    switch (kind) {
        case PreviewRowKind::title:
            return QStringLiteral("제목");
        case PreviewRowKind::date:
            return QStringLiteral("날짜");
        case PreviewRowKind::time:
            return QStringLiteral("시간");
        case PreviewRowKind::recurrence:
            return QStringLiteral("반복");
        case PreviewRowKind::calendar:
            return QStringLiteral("캘린더");
        case PreviewRowKind::location:
            return QStringLiteral("장소");
        case PreviewRowKind::notes:
            return QStringLiteral("메모");
    }
    return {};
}

}  // namespace

void InputSession::applyModelResult(const ParsedInput& reading) {
    // A copy, because applyParsed replaces the preview and the old rows are still compared below.
    const std::optional<InputPreview> before = preview();
    result_ = reading;
    applyParsed(std::nullopt, PreviewMotionTracker::Cause::model);
    const std::vector<PreviewRow>* oldRows = addRows(before);
    const std::vector<PreviewRow>* newRows = addRows(preview());
    std::vector<PreviewRowKind> changed;
    // Changes to recurrence, calendar and notes are neither highlighted nor announced.
    for (const PreviewRowKind kind : {PreviewRowKind::title, PreviewRowKind::date,
                                      PreviewRowKind::time, PreviewRowKind::location}) {
        if (firstValue(oldRows, kind) != firstValue(newRows, kind)) changed.push_back(kind);
    }
    // A reading that shows the same four values has still been taken in; it just stays silent.
    if (changed.empty()) return;
    preview_.highlight(changed);
    QStringList names;
    // The names follow the order of the list above, so a changed title is spoken before a changed
    // date.
    for (const PreviewRowKind kind : changed) names.append(rowName(kind));
    services_.announcer->announce(
        QStringLiteral("미리보기가 바뀌었어요: ") + names.join(QStringLiteral(", ")),
        AnnouncementPriority::medium);
}

}  // namespace velmoran
