#pragma once
// The principal view of Lumora.saver. The engine makes one per display (and one with the preview
// flag for a small preview). Each shows its display's desktop picture at once, waits until it sits
// in a window with a usable size, then runs one effect plug-in over it with the colour grade and the
// corner logo on top, and forwards every animation tick to the effect. A resize that changes the
// aspect ratio, or a move to another display, rebuilds everything after a short debounce with the
// same effect. Main thread only; all delayed work goes through the main queue. Nothing is kept
// from one run to the next.
//
// Subviews, bottom to top: backdrop, effect view, grade overlay, logo overlay.
#include "saver/host/EffectChoice.h"
#include "saver/host/EffectDiscovery.h"
#include "shared/NorvaBackdropPictureCache.h"

#include "platform/saver/ScreenSaverView.h"

#include <QPointer>
#include <QSizeF>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NorvaSaverView : public platform::ScreenSaverView {
public:
    using Effect = EffectDiscovery::Effect;

    static inline const std::string& shuffleID = EffectChoice::shuffleID;

    // Seconds between two checks whether the view has settled, and the longest wait.
    static constexpr double kSettlePollInterval = 0.04;
    static constexpr double kSettleLimit = 1.5;
    // Seconds a rebuild waits for further size or display changes.
    static constexpr double kRebuildDelay = 0.25;

    NorvaSaverView(const QRectF& frame, bool isPreview);
    ~NorvaSaverView() override;

    // The installed effects, sorted by name; scanned anew at every call.
    static std::vector<Effect> installedEffects();

    void startAnimation() override;
    void stopAnimation() override;
    void animateOneFrame() override;

    void setFrameSize(const QSizeF& size) override;
    void viewDidMoveToWindow() override;
    void layout() override;

    bool hasConfigureSheet() const override { return true; }
    QWidget* configureSheet() override;

private:
    void startWhenSettled(std::int64_t generation, double waited);
    bool isSettled() const;
    void build();
    void addBackdrop();
    void removeBackdrop();
    void loadEffect();
    void teardown();
    std::string buildLine() const;

    std::uint32_t currentDisplay() const;
    bool needsRebuild() const;
    void rebuildIfNeeded(const std::string& reason);
    void rebuildSoon(const std::string& reason);

    void openSettings(QWidget* sender);
    void closeSheet(QWidget* sender);

    QPointer<platform::ScreenSaverView> child_;
    QPointer<platform::View> backdrop_;
    bool running_ = false;
    std::int64_t generation_ = 0;
    std::optional<std::string> effectID_;
    QSizeF builtSize_{0, 0};
    std::uint32_t builtDisplay_ = 0;
    bool rebuildPending_ = false;
    std::unique_ptr<QWidget> sheet_;
    // The pictures decoded in this run; made by each start and dropped by the stop, so no picture
    // outlives the run.
    std::unique_ptr<NorvaBackdrop::PictureCache> pictures_;
};
