#include "mascot/media/mascot_delivery_fingerprint.h"

#include <array>

#include <nlohmann/json.hpp>

#include "mascot/media/mascot_config_upgrader.h"
#include "platform/crypto.h"
#include "platform/json_encoder_text.h"
#include "platform/json_text.h"
#include "platform/text.h"

namespace tovix::mascot {

namespace {

bool isLink(const std::string& text) {
  static constexpr std::array<std::string_view, 5> kPrefixes = {"http:", "https:", "blob:", "data:", "file:"};
  const std::string head = platform::lowercasedForMatching(std::string_view(text).substr(0, 6));
  for (const auto prefix : kPrefixes) {
    if (head.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

nlohmann::json MascotDeliveryFingerprint::withoutLinks(const nlohmann::json& tree) {
  if (tree.is_string()) return isLink(tree.get_ref<const std::string&>()) ? nlohmann::json("") : tree;
  if (!tree.is_structured()) return tree;
  nlohmann::json blanked = tree;
  for (auto& member : blanked) member = withoutLinks(member);
  return blanked;
}

std::string MascotDeliveryFingerprint::canonicalText(const nlohmann::json& tree) {
  return platform::escapingSlashes(platform::canonicalText(tree));
}

std::optional<std::string> MascotDeliveryFingerprint::of(const TovixAnimationConfig& config) {
  const nlohmann::json encoded = MascotConfigUpgrader::upgrade(config).toJson();
  return platform::sha256Hex(canonicalText(withoutLinks(encoded))).substr(0, 32);
}

}  // namespace tovix::mascot
