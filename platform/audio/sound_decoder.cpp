#include "platform/audio/sound_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <memory>
#include <vector>

namespace tovix::platform {
namespace {

struct FormatClose {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFree {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct ResamplerFree {
  void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Converts decoded frames and appends them to `sound`, refusing to grow past
// `maxFrames`.
class Appender {
 public:
  Appender(SwrContext* resampler, PcmSound& sound, std::size_t maxFrames)
      : resampler_(resampler), sound_(sound), maxFrames_(maxFrames) {}

  // False once the sound is longer than allowed. A null frame flushes.
  bool append(const AVFrame* frame) {
    const int inFrames = frame ? frame->nb_samples : 0;
    const int room = swr_get_out_samples(resampler_, inFrames);
    if (room < 0) return false;
    const auto channels = static_cast<std::size_t>(sound_.channels);
    const auto start = sound_.samples.size();
    sound_.samples.resize(start + static_cast<std::size_t>(room) * channels);
    auto* out = reinterpret_cast<std::uint8_t*>(sound_.samples.data() + start);
    const int made = swr_convert(resampler_, &out, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data)
                                                               : nullptr,
                                 inFrames);
    if (made < 0) return false;
    sound_.samples.resize(start + static_cast<std::size_t>(made) * channels);
    return sound_.frames() <= maxFrames_;
  }

 private:
  SwrContext* resampler_;
  PcmSound& sound_;
  std::size_t maxFrames_;
};

}  // namespace

std::optional<PcmSound> SoundDecoder::decode(const std::filesystem::path& file) const {
  AVFormatContext* rawFormat = nullptr;
  if (avformat_open_input(&rawFormat, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
  const std::unique_ptr<AVFormatContext, FormatClose> format(rawFormat);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return std::nullopt;
  const AVCodec* codecType = nullptr;
  const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codecType, 0);
  if (streamIndex < 0 || !codecType) return std::nullopt;

  const std::unique_ptr<AVCodecContext, CodecFree> codec(avcodec_alloc_context3(codecType));
  if (!codec || avcodec_parameters_to_context(codec.get(), format->streams[streamIndex]->codecpar) < 0 ||
      avcodec_open2(codec.get(), codecType, nullptr) < 0) {
    return std::nullopt;
  }
  if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&codec->ch_layout, codec->ch_layout.nb_channels);
  }

  AVChannelLayout outLayout;
  av_channel_layout_default(&outLayout, channels_);
  SwrContext* rawResampler = nullptr;
  const int setUp = swr_alloc_set_opts2(&rawResampler, &outLayout, AV_SAMPLE_FMT_FLT, rate_, &codec->ch_layout,
                                        codec->sample_fmt, codec->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&outLayout);
  const std::unique_ptr<SwrContext, ResamplerFree> resampler(rawResampler);
  // A mono sound plays at full level on both sides, not 3 dB down.
  if (setUp >= 0 && codec->ch_layout.nb_channels == 1) {
    const std::vector<double> everySide(static_cast<std::size_t>(channels_), 1.0);
    swr_set_matrix(resampler.get(), everySide.data(), 1);
  }
  if (setUp < 0 || swr_init(resampler.get()) < 0) return std::nullopt;

  PcmSound sound{rate_, channels_, {}};
  Appender appender(resampler.get(), sound, static_cast<std::size_t>(maxSeconds_ * rate_));
  const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  const std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  if (!packet || !frame) return std::nullopt;

  // Drains every frame the codec has ready; false when the sound got too long
  // or the codec failed.
  const auto receive = [&] {
    for (;;) {
      const int got = avcodec_receive_frame(codec.get(), frame.get());
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      const bool kept = appender.append(frame.get());
      av_frame_unref(frame.get());
      if (!kept) return false;
    }
  };

  while (av_read_frame(format.get(), packet.get()) >= 0) {
    const bool ours = packet->stream_index == streamIndex;
    const bool sent = !ours || avcodec_send_packet(codec.get(), packet.get()) >= 0;
    av_packet_unref(packet.get());
    // A damaged packet is skipped; the rest of the file may still decode.
    if (ours && sent && !receive()) return std::nullopt;
  }
  avcodec_send_packet(codec.get(), nullptr);
  if (!receive() || !appender.append(nullptr)) return std::nullopt;
  if (sound.samples.empty()) return std::nullopt;
  return sound;
}

}  // namespace tovix::platform
