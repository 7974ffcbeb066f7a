#include "player/software_av1.h"

#include <dav1d/dav1d.h>

#include <cerrno>
#include <cstring>

#include "player/av1_error.h"

namespace tovix::player {
namespace {

constexpr int kTryAgain = DAV1D_ERR(EAGAIN);

struct PictureOwner {
  Dav1dPicture picture{};
  ~PictureOwner() { dav1d_picture_unref(&picture); }
};

}  // namespace

std::unique_ptr<SoftwareAV1> SoftwareAV1::make() {
  Dav1dSettings settings;
  dav1d_default_settings(&settings);
  settings.n_threads = 2;
  settings.max_frame_delay = 1;
  Dav1dContext* context = nullptr;
  if (dav1d_open(&context, &settings) != 0 || !context) return nullptr;
  return std::unique_ptr<SoftwareAV1>(new SoftwareAV1(context));
}

SoftwareAV1::~SoftwareAV1() { dav1d_close(&context_); }

std::optional<DecodedFrame> SoftwareAV1::decode(const std::vector<std::uint8_t>& sample,
                                                const std::vector<std::uint8_t>&) {
  Dav1dData data{};
  std::uint8_t* buffer = dav1d_data_create(&data, sample.size());
  if (!buffer) throw AV1Exception(AV1Error::decoder);
  std::memcpy(buffer, sample.data(), sample.size());

  std::optional<DecodedFrame> latest;
  do {
    const int rc = dav1d_send_data(context_, &data);
    if (rc < 0 && rc != kTryAgain) {
      dav1d_data_unref(&data);
      throw AV1Exception(AV1Error::decoder);
    }
    try {
      if (auto picture = takePicture()) latest = std::move(picture);
    } catch (...) {
      dav1d_data_unref(&data);
      throw;
    }
  } while (data.sz > 0);
  return latest ? std::move(latest) : takePicture();
}

std::optional<DecodedFrame> SoftwareAV1::takePicture() {
  auto owner = std::make_shared<PictureOwner>();
  const int rc = dav1d_get_picture(context_, &owner->picture);
  if (rc == kTryAgain) return std::nullopt;
  if (rc != 0) throw AV1Exception(AV1Error::decoder);
  const Dav1dPicture& picture = owner->picture;
  if (picture.p.bpc != 8 || picture.p.layout != DAV1D_PIXEL_LAYOUT_I420) throw AV1Exception(AV1Error::decoder);

  const int w = picture.p.w;
  const int h = picture.p.h;
  DecodedFrame frame;
  frame.planes = {
      {static_cast<const std::uint8_t*>(picture.data[0]), w, h, picture.stride[0]},
      {static_cast<const std::uint8_t*>(picture.data[1]), (w + 1) / 2, (h + 1) / 2, picture.stride[1]},
      {static_cast<const std::uint8_t*>(picture.data[2]), (w + 1) / 2, (h + 1) / 2, picture.stride[1]},
  };
  frame.keep = std::move(owner);
  return frame;
}

void SoftwareAV1::flush() { dav1d_flush(context_); }

}  // namespace tovix::player
