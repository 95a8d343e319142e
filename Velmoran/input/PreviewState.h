// The preview of one input's reading as the views are handed it: the preview itself and how
// often it was assigned, whether the user hid it, how its rows move from the last one, and the
// rows a model result changed. Main thread only.
//
//     state.follow(shownBefore, next, Cause::typing);  state.set(next);
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "input/InputPreview.h"
#include "input/PreviewMotion.h"

namespace velmoran {

class PreviewState final : public QObject {
    Q_OBJECT
    /// The user hid the preview.
    Q_PROPERTY(bool isPreviewHidden READ isPreviewHidden NOTIFY isPreviewHiddenChanged)
    /// Incremented each time a model result highlights rows.
    Q_PROPERTY(qint64 highlightToken READ highlightToken NOTIFY highlightTokenChanged)

public:
    explicit PreviewState(QObject* parent = nullptr);

    [[nodiscard]] const std::optional<InputPreview>& preview() const { return preview_; }
    // Counts every assignment of the preview, also of an equal one.
    [[nodiscard]] qint64 revision() const { return revision_; }
    [[nodiscard]] bool isPreviewHidden() const { return isPreviewHidden_; }
    [[nodiscard]] const PreviewMotionTracker::Motions& rowMotions() const { return rowMotions_; }
    [[nodiscard]] const std::vector<PreviewRowKind>& highlightedRows() const {
        return highlightedRows_;
    }
    [[nodiscard]] qint64 highlightToken() const { return highlightToken_; }

    // The clock of the rows' motions, in seconds.
    std::function<double()> clock;

    void set(std::optional<InputPreview> preview);
    void setHidden(bool hidden);
    // The rows move from those of `shown`, the preview that was shown, to those of `next`.
    void follow(const std::optional<InputPreview>& shown, const InputPreview& next,
                PreviewMotionTracker::Cause cause);
    // Highlights `rows`, changed by a model result.
    void highlight(std::vector<PreviewRowKind> rows);
    void clearHighlight();

Q_SIGNALS:
    void previewChanged();
    void isPreviewHiddenChanged();
    void rowMotionsChanged();
    void highlightedRowsChanged();
    void highlightTokenChanged();

private:
    std::optional<InputPreview> preview_;
    qint64 revision_ = 0;
    bool isPreviewHidden_ = false;
    PreviewMotionTracker::Motions rowMotions_;
    PreviewMotionTracker motionTracker_;
    std::vector<PreviewRowKind> highlightedRows_;
    qint64 highlightToken_ = 0;
};

}  // namespace velmoran
