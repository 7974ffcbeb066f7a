#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/outcome.h"
#include "platform/sequence_checker.h"
#include "player/cancellation.h"
#include "player/delivery.h"
#include "player/engine_command.h"
#include "player/link_trust.h"
#include "player/media_loader.h"
#include "player/play_clock.h"
#include "player/player_host.h"
#include "player/sound_output.h"
#include "player/stage.h"
#include "player/stage_host.h"
#include "player/tovix_engine_protocol.h"
#include "player/tovix_json.h"

namespace tovix::player {

class AVStage;

// Plays one mascot: feeds a delivery document's engine with inputs and play
// time, carries out the commands every engine call returns, shows clips on the
// stage's two slots without gaps and reports what happens as events. Owned by
// a shared_ptr and used on the main loop only; every callback that can
// outlive a call holds the player weakly.
class TovixPlayer final : public std::enable_shared_from_this<TovixPlayer> {
 public:
  enum class ClipKind { pose, move, still };
  static std::string_view name(ClipKind kind);

  struct PoseEvent {
    std::string pose;
    bool operator==(const PoseEvent&) const = default;
  };
  struct ClipEvent {
    std::string clip;
    ClipKind kind = ClipKind::pose;
    double rate = 1;
    bool operator==(const ClipEvent&) const = default;
  };
  struct ReactionDoneEvent {
    std::string name;
    bool used = false;
    bool operator==(const ReactionDoneEvent&) const = default;
  };
  struct MovementEvent {
    std::string edge;
    TovixJSON movement;
    double rate = 1;
    double seconds = 0;
    bool operator==(const MovementEvent&) const = default;
  };
  struct ErrorEvent {
    std::string code;
    std::optional<std::string> detail;
    bool operator==(const ErrorEvent&) const = default;
  };
  using Event = std::variant<PoseEvent, ClipEvent, ReactionDoneEvent, MovementEvent, ErrorEvent>;

  struct Position {
    std::optional<std::string> clip;
    double time = 0;
    bool operator==(const Position&) const = default;
  };

  // Inputs that only make sense once the mascot runs; they wait for start.
  class Preview {
   public:
    void showPose(const std::string& pose) const;
    void playMove(const std::string& edge) const;

   private:
    friend class TovixPlayer;
    explicit Preview(TovixPlayer& player) : player_(player) {}
    TovixPlayer& player_;
  };

  // The renewed document's bytes, or the failure; answered on the main loop.
  using DeliveryAnswer = std::function<void(platform::Outcome<std::string>)>;
  using GetDelivery = std::function<void(DeliveryAnswer)>;
  // Builds an engine from a document; throws LoadFailure when it refuses it.
  using EngineMaker = std::function<std::unique_ptr<TovixEngineProtocol>(std::string_view json)>;

  // Everything a player works with. `stage` and `loader` are shared so the
  // application may keep a handle; `random` seeds each engine.
  struct Parts {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<MediaLoader> loader;
    std::shared_ptr<SoundOutput> sounds;
    PlayerHost host;
    std::function<std::uint64_t()> random;
    EngineMaker makeEngine = realEngine;
  };

  static std::unique_ptr<TovixEngineProtocol> realEngine(std::string_view json);

  // A player of a delivery document, booted on the next loop turn of `main`;
  // `getDelivery` is stored without scheduling a renewal before boot.
  static std::shared_ptr<TovixPlayer> create(std::string_view delivery, std::optional<bool> autoPlay, Parts parts,
                                             platform::Executor& main, GetDelivery getDelivery = {});
  // A player of one local clip, booted on the next loop turn of `main`; it
  // reads the clip's length at boot.
  static std::shared_ptr<TovixPlayer> createClipPlayer(const std::filesystem::path& clip,
                                                       std::optional<bool> autoPlay, Parts parts,
                                                       platform::Executor& main);
  // The same players without a scheduled boot: the caller boots.
  static std::shared_ptr<TovixPlayer> make(std::string_view delivery, std::optional<bool> autoPlay, Parts parts);
  static std::shared_ptr<TovixPlayer> makeClipPlayer(const std::filesystem::path& clip, std::optional<bool> autoPlay,
                                                     Parts parts);

  // For make_shared only: the slots are wired by make().
  struct Token {};
  TovixPlayer(Token, std::string_view delivery, std::optional<bool> autoPlay, Parts parts);
  TovixPlayer(Token, const std::filesystem::path& clip, std::optional<bool> autoPlay, Parts parts);
  TovixPlayer(const TovixPlayer&) = delete;
  TovixPlayer& operator=(const TovixPlayer&) = delete;

  std::function<void(const Event&)> onEvent;

  bool sound() const { return sound_; }
  void setSound(bool sound);
  void setGetDelivery(GetDelivery getDelivery);
  std::optional<double> displayPixels() const { return displayPixels_; }
  // The host views; a view that stops hosting removes itself, then calls updateHost().
  StageHosts& hosts() { return hosts_; }
  Stage& stage() { return *parts_.stage; }

  void set(const std::string& name, bool value, bool instant = false);
  void set(const std::string& name, double value, bool instant = false);
  void set(const std::string& name, int value, bool instant = false);
  void fire(const std::string& name, bool instant = false);
  void click();
  void hover(bool on);
  Preview preview() { return Preview(*this); }

  void boot();
  void play();
  void pause();
  void reset();
  Position position() const;
  void destroy();

  // Adopts a renewed document of the same release; true when adopted.
  bool updateDelivery(std::string_view bytes);
  // Renews the signed links at once.
  void refresh();

  void addHost(const std::shared_ptr<StageHost>& host);
  void updateHost();

 private:
  using EngineCall = std::function<std::vector<EngineCommand>(TovixEngineProtocol&, std::uint64_t now)>;
  enum class BeforeStart { replay, defer };

  struct Showing {
    std::string edge;
    bool move = false;
    double rate = 1;
    int token = 0;
    bool poster = false;
    bool ended = false;
    std::optional<std::string> key;
  };

  void readDocument(LinkTrust trust);
  std::unique_ptr<TovixEngineProtocol> seededEngine() const;
  void bootClip();

  // The command loop.
  void call(BeforeStart beforeStart, EngineCall engineCall);
  void send(EngineCall engineCall);
  void execute(const EngineCommand& command);
  void emit(const Event& event);
  void scheduleWake();
  void showPoster();
  void start();
  void applyPause();
  std::uint64_t engineNow() const;
  bool paused() const { return appPaused_ || hostPaused_; }
  void settleFirstFrame();

  // Presentation on the two slots.
  VideoSlot& slot(std::size_t index) { return *parts_.stage->slots()[index]; }
  std::size_t otherSlot() const { return visible_ == 0 ? 1 : 0; }
  void emptyHiddenSlots();
  void show(const std::string& edge, bool move, double rate, bool poster);
  void showStill(const std::string& pose, bool poster);
  void presentStill(std::shared_ptr<const StillPicture> picture, const Showing& showing);
  void swap(std::size_t index, const Showing& showing);
  void announce(const Showing& showing);
  void reportShown(const Showing& showing);
  void clipFailed(const Showing& showing, std::size_t index);
  void slotEnded(std::size_t index);
  void wireSlots();

  // Look-ahead and hosts.
  void preload(const std::string& edge);
  void markUnplayable(const std::string& edge);
  void prepareNext();
  std::optional<Delivery::FileChoice> fileFor(const std::string& edge) const;

  // Edge sounds and voices.
  void playSound(const std::string& edge);
  void stopSounds(bool onlyLooping);
  bool voiceOn(const std::string& edge) const;
  void muteVoices();

  // Renewal of signed links.
  void scheduleRefresh();
  void refreshIn(double seconds);
  void answerRefresh(platform::Outcome<std::string> answer);

  // `action(player, args...)` while the player lives and is not destroyed.
  template <class Action>
  auto weakly(Action action) {
    return [weak = weak_from_this(), action = std::move(action)](auto&&... args) {
      const auto self = weak.lock();
      if (self && !self->destroyed_) action(*self, std::forward<decltype(args)>(args)...);
    };
  }

  Parts parts_;
  bool sound_ = true;
  GetDelivery getDelivery_;
  std::optional<double> displayPixels_;
  StageHosts hosts_;
  AVStage* avStage_ = nullptr;
  std::string json_;
  std::optional<std::filesystem::path> clip_;
  std::optional<Delivery> delivery_;
  std::unique_ptr<TovixEngineProtocol> engine_;
  std::optional<ErrorEvent> refusal_;
  PlayClock clock_;
  bool autoPlay_ = true;
  bool booted_ = false;
  bool firstFrameReady_ = false;
  bool started_ = false;
  bool appPaused_ = false;
  bool hostPaused_ = false;
  bool stopped_ = false;
  bool destroyed_ = false;
  std::vector<EngineCall> beforeStart_;
  std::vector<EngineCall> afterStart_;
  std::vector<EngineCall> held_;
  std::vector<EngineCall> queue_;
  bool draining_ = false;
  std::optional<Cancellation> wake_;
  std::optional<Cancellation> refreshTimer_;
  std::array<std::optional<Showing>, 2> shows_;
  std::optional<std::size_t> visible_;
  std::optional<Showing> still_;
  int token_ = 0;
  int current_ = 0;
  std::set<std::string> failed_;
  int soundToken_ = 0;
  std::map<int, bool> pendingSounds_;
  std::optional<std::string> loopAhead_;
  platform::SequenceChecker sequence_{"TovixPlayer"};
};

}  // namespace tovix::player
