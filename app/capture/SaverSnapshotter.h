#pragma once
// Left-Shift snapshots while the screen saver runs. The controller arms when the screen saver
// starts (or the engine is found running) and one of the two settings is on: it listens for left
// Shift and, with pictures on, keeps each display's newest frame (SaverFrameKeeper). It records
// which effect each display shows and the pottery effect's latest vessel profile from the running
// saver's notifications. A press (at most one per 1.5 s) hands PNG pictures and STL vessel models
// to a background writer; disarming on the screen saver's stop or the engine's end undoes it all.
//
// A left-Shift press also ends the screen saver, so its stop follows the press: on "didstop" the
// presses already sent by the display are handled first, then the controller disarms.
//
// Main thread only.
#include "app/capture/SaverFrameKeeper.h"
#include "app/capture/SaverSnapshotServices.h"
#include "app/capture/SnapshotPictures.h"
#include "app/capture/VesselModel.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class SaverSnapshotter : public QObject {
    Q_OBJECT
public:
    static constexpr double kPressGuardSeconds = 1.5;
    static constexpr double kProfileFreshSeconds = 8.0;

    // The process's controller on the system's services.
    static SaverSnapshotter& shared();

    explicit SaverSnapshotter(SaverSnapshotServices services, QObject* parent = nullptr);
    ~SaverSnapshotter() override;

    // Observes the screen saver's start and stop, the saver's effect and profile notifications and
    // the engine's launch and end, and arms at once when the engine already runs. Once.
    void start();

    void arm(const std::string& reason);
    void disarm(const std::string& reason);
    // The screen saver stopped: handles the presses already sent, then disarms.
    void screenSaverStopped();

    // The objects of "com.norvaworks.savers.effectStarted" and "...potteryProfile":
    // "<display id>\t<effect name or profile>".
    void effectStarted(const QString& object);
    void profileReceived(const QString& object);

    // One press: collects the pictures and vessel models and hands them to the writer.
    void fire(const QDateTime& date, const std::string& folder);
    void fire();

    bool isArmed() const { return armed_; }
    const SaverFrameKeepers& keepers() const { return keepers_; }

    // The chosen effect's name from the settings file ("com.x.effect.quicksilver" -> "Quicksilver"),
    // "Shuffle" when it is "shuffle", absent or unreadable.
    static QString fallbackEffectName();

private:
    struct ProfileRecord {
        SaverSnapshot::Profile pts;
        double at = 0;
    };
    struct StlJob {
        std::uint32_t display = 0;
        SaverSnapshot::Profile pts;
    };

    void startStreams();
    void handOver(std::uint64_t generation, SaverFrameKeepers keepers);
    void stopKeepers();
    static void write(std::vector<StlJob> stlJobs, std::vector<SaverSnapshot::PngJob> pngJobs,
                      SaverSnapshot::EffectNames names, QString fallbackName, QDateTime date, std::string folder);

    SaverSnapshotServices services_;
    SaverFrameKeepers keepers_;
    std::unique_ptr<SnapshotKeyListener> tap_;
    SaverSnapshot::EffectNames effectNames_;
    std::map<std::uint32_t, ProfileRecord> profiles_;
    bool armed_ = false;
    std::uint64_t generation_ = 0;  // counts arms and disarms: a stream start hands over only to its own arming
    double firedAt_ = -1e300;
    bool started_ = false;
};
