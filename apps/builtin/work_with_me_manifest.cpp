#include "apps/builtin/work_with_me_manifest.h"

namespace tovix::apps::work_with_me_manifest {
namespace {

TovixAppReactionDeclaration reaction(std::string input, TovixAppRequestLifetime lifetime, std::string when,
                                     std::string guidance) {
  return {std::move(input), lifetime, std::move(when), std::move(guidance), std::nullopt};
}

TovixAppManifest workWithMeManifest() {
  using L = TovixAppRequestLifetime;
  TovixAppManifest m;
  m.id = kAppId;
  m.name = "Work with me";
  m.description = "Start a timed session and your mascot works next to you.";
  m.version = "1.0.0";
  m.runtime = TovixAppRuntime{TovixAppRuntimeKind::nativeSystem, "WorkWithMeRuntime"};
  for (const char* permission :
       {"mascot.action", "mascot.behavior", "surface.panel", "surface.speech", "surface.status"}) {
    m.permissions.push_back({permission});
  }
  m.reactions = {
      reaction("action::rapidWrite", L::held, "While you write", "Fast, absorbed writing."),
      reaction("action::carefulEdit", L::held, "While you edit in the Writing plan", "Slow, careful corrections."),
      reaction("action::relaxedLaptopTyping", L::held, "While you code", "Calm, steady typing on a laptop."),
      reaction("action::readBook", L::held, "While you read", "Quiet reading that turns a page now and then."),
      reaction("action::studyNotes", L::held, "While you study", "Taking notes with focus."),
      reaction("action::tidyUp", L::held, "While you tidy up", "Putting things away, light and busy."),
      reaction("action::exercise", L::held, "While you exercise", "A simple, repeatable workout move."),
      reaction("behavior::focus", L::held, "Any activity without its own pose", "A generic focused working pose."),
      reaction("behavior::rest", L::held, "During breaks", "Settle and rest with you."),
      reaction("behavior::celebrate", L::pulse, "Each switch and the end", "A short, warm cheer."),
  };
  m.timers[kTickTimer] = TovixAppTimerDeclaration{1.0 / 6.0};
  return m;
}

}  // namespace

const TovixAppManifest& manifest() {
  static const TovixAppManifest value = workWithMeManifest();
  return value;
}

const TovixSystemApp::SurfaceDeclarations& surfaces() {
  static const TovixSystemApp::SurfaceDeclarations value = {
      {kPanelSurface, surfaceDeclarationFromJson(nlohmann::json::parse(R"({
        "renderer": "native", "view": "tovix.work-with-me", "actions": ["start", "stop", "close", "again"],
        "interaction": {"pointer": "interactive", "keyboard": "focusable"},
        "attention": {"mode": "background", "priority": 70},
        "multiplicity": {"mode": "one"},
        "keyboard": {"focus": "onOpen", "shortcuts": []},
        "dismiss": {"escape": {"when": "focused", "behavior": "action", "action": "close"}},
        "presentation": {"preset": "panel", "size": {"maxWidth": 320, "maxHeight": 420}}})"))}};
  return value;
}

}  // namespace tovix::apps::work_with_me_manifest
