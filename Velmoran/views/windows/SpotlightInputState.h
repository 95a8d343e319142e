// The floating input view's window on the application state: what every input's views share
// (InputViewState) over the floating window's session, and what the card needs beyond it:
// the search mark, the previews-off line, the hashtag completion and the close two seconds
// after a save. QML hands it the state object (`appState`), which implements SpotlightViewHooks.
//
//     SpotlightInputState { id: input; appState: root.appState }
//     input.showsSearch                    // the line reads as a search
//     input.acceptCompletion(1)            // the completion list's second row
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <memory>

#include "views/input/InputViewState.h"
#include "views/windows/SpotlightViewHooks.h"
#include "windows/SpotlightCard.h"

namespace velmoran {

class SpotlightInputState : public InputViewState {
    Q_OBJECT
    QML_ELEMENT
    /// The line reads as a search and its preview is not hidden.
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY showsSearchChanged)
    /// Previews are off and an add preview for the typed line is held back.
    Q_PROPERTY(bool previewSuppressed READ previewSuppressed NOTIFY previewSuppressedChanged)
    /// The completion list's rows; empty while none is open.
    Q_PROPERTY(velmoran::CompletionRows completion READ completion NOTIFY completionChanged)

public:
    explicit SpotlightInputState(QObject* parent = nullptr);
    ~SpotlightInputState() override;

    [[nodiscard]] bool showsSearch() const;
    [[nodiscard]] bool previewSuppressed() const;
    [[nodiscard]] CompletionRows completion() const;
    // The close after a save, while a session is attached.
    [[nodiscard]] SpotlightAutoClose* autoClose() const { return autoClose_.get(); }

    Q_INVOKABLE void acceptCompletion(int index);

Q_SIGNALS:
    void showsSearchChanged();
    void previewSuppressedChanged();
    void completionChanged();

protected:
    [[nodiscard]] Found find(AppStateObject& app) override;
    void attached() override;
    void viewsChanged() override;
    void resultLineFollowed(bool shown) override;

private:
    [[nodiscard]] SpotlightViewHooks* spotlightHooks() const {
        return app() ? spotlightHooks_ : nullptr;
    }

    SpotlightViewHooks* spotlightHooks_ = nullptr;
    std::unique_ptr<SpotlightAutoClose> autoClose_;
};

}  // namespace velmoran
