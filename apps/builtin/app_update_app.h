#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/model/tovix_system_app.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// "tovix-update": offers a downloaded update on a card next to the mascot,
// "Tovix <version> is ready" with "Update" and "Later". It never looks for
// updates: the updater asks it to show the card and the store to hide it.
// Main thread only.
class AppUpdateSystemApp final : public TovixSystemApp {
 public:
  static constexpr const char* kId = "tovix-update";
  static constexpr const char* kCardSurfaceId = "app-update";

  // Declares a reminder-prompt surface with these actions, attention priority
  // and dismiss policy (the reminder prompt view's declaration).
  using PromptDeclaration = std::function<TovixAppSurfaceDeclaration(
      const std::vector<std::string>& actions, double priority, const std::optional<TovixAppSurfaceDismissPolicy>&)>;

  explicit AppUpdateSystemApp(const PromptDeclaration& declarePrompt);

  std::string id() const override { return kId; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  const SurfaceDeclarations& nativeSurfaces() const override { return surfaces_; }
  void start(const AppRuntimeContext& context) override { context_ = context; }
  void stop() override;
  void onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                       const std::optional<agents::AnyCodable>& payload) override;

  static TovixAppSurfaceContext::Props cardProps(const std::string& version);
  // Whether the card is on its way: false while the app is not running or
  // when the show was refused.
  bool showUpdateCard(const std::string& version);
  void hideUpdateCard();

  // Run when the user chooses "Update"; the store sets it to install the
  // ready update.
  std::function<void()> onUpdate;

 private:
  SurfaceDeclarations surfaces_;
  std::optional<AppRuntimeContext> context_;
  platform::SequenceChecker sequence_{"AppUpdateSystemApp"};
};

}  // namespace tovix::apps
