#pragma once

#include <optional>
#include <string>
#include <variant>

#include "mascot/media/mascot_config_fetching.h"
#include "platform/task.h"

namespace tovix::mascot {

// Where a mascot's delivery can be fetched afresh on the web service: a
// marketplace listing, or a mascot the user made in the web editor.
class MascotDeliverySource {
 public:
  struct Marketplace {
    std::string slug;
    std::optional<std::string> listingId;
    friend bool operator==(const Marketplace&, const Marketplace&) = default;
  };
  struct Owner {
    std::string resourceId;
    friend bool operator==(const Owner&, const Owner&) = default;
  };
  using Place = std::variant<Marketplace, Owner>;

  explicit MascotDeliverySource(Place place) : place_(std::move(place)) {}
  static MascotDeliverySource marketplace(std::string slug, std::optional<std::string> listingId = std::nullopt) {
    return MascotDeliverySource(Marketplace{std::move(slug), std::move(listingId)});
  }
  static MascotDeliverySource owner(std::string resourceId) {
    return MascotDeliverySource(Owner{std::move(resourceId)});
  }

  const Place& place() const { return place_; }

  // "owner:<resourceId>", or "marketplace:" followed by the listing id when
  // there is one, else by the slug.
  std::string mascotKey() const;

  // The mascot's current delivery document as compact JSON text; none when
  // the mascot is not found or its listing was replaced. Throws
  // MascotDeliveryFetchError, or the request's own error when it failed. The
  // source and `fetcher` must outlive the task.
  platform::Task<std::optional<std::string>> fetchFreshDelivery(MascotConfigFetching& fetcher) const;

  friend bool operator==(const MascotDeliverySource&, const MascotDeliverySource&) = default;

 private:
  Place place_;
};

}  // namespace tovix::mascot
