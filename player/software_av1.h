#pragma once

#include <memory>

#include "player/av1_backend.h"

struct Dav1dContext;

namespace tovix::player {

// Decodes with dav1d: two worker threads and a frame delay of 1, so each
// sample in gives its picture out. Accepts 8-bit 4:2:0 pictures only; the
// frames it yields share the picture's memory with dav1d.
class SoftwareAV1 final : public AV1Backend {
 public:
  // None when dav1d cannot be opened.
  static std::unique_ptr<SoftwareAV1> make();
  ~SoftwareAV1() override;
  SoftwareAV1(const SoftwareAV1&) = delete;
  SoftwareAV1& operator=(const SoftwareAV1&) = delete;

  std::optional<DecodedFrame> decode(const std::vector<std::uint8_t>& sample,
                                     const std::vector<std::uint8_t>& format) override;
  void flush() override;

 private:
  explicit SoftwareAV1(Dav1dContext* context) : context_(context) {}
  std::optional<DecodedFrame> takePicture();

  Dav1dContext* context_;
};

}  // namespace tovix::player
