#include "player/mp4_track.h"

#include <algorithm>
#include <optional>

#include "player/iso_box.h"

namespace tovix::player {
namespace {

// Tables never claim more samples than this, whatever their counts say.
constexpr std::uint64_t kMaxSamples = 1u << 20;

using Bytes = std::span<const std::uint8_t>;

// A full box's reader, past its version and flags; the version comes back.
ByteReader fullBox(Bytes payload, std::uint8_t& version) {
  ByteReader reader(payload);
  version = reader.u8();
  reader.skip(3);
  return reader;
}

std::optional<Bytes> path(Bytes bytes, std::initializer_list<std::string_view> names) {
  for (auto name : names) {
    auto box = IsoBox::child(bytes, name);
    if (!box) return std::nullopt;
    bytes = box->payload;
  }
  return bytes;
}

void readMediaHeader(Bytes mdhd, Mp4Track& track) {
  std::uint8_t version = 0;
  ByteReader reader = fullBox(mdhd, version);
  if (version == 1) {
    reader.skip(16);
    track.timescale = reader.u32();
    track.duration = reader.u64();
  } else {
    reader.skip(8);
    track.timescale = reader.u32();
    track.duration = reader.u32();
  }
  if (!reader.ok()) track.timescale = 0, track.duration = 0;
}

void readSampleDescription(Bytes stsd, Mp4Track& track) {
  std::uint8_t version = 0;
  ByteReader reader = fullBox(stsd, version);
  if (reader.u32() == 0 || !reader.ok()) return;
  auto entries = IsoBox::children(stsd.subspan(8));
  if (entries.empty()) return;
  const IsoBox& entry = entries.front();
  track.sampleEntry.assign(entry.type, 4);
  if (track.handler != "vide") return;
  // A visual sample entry: 6 reserved bytes, the data reference index, 16
  // bytes of pre-defined and reserved fields, then width and height; its
  // child boxes follow 78 bytes in.
  ByteReader visual(entry.payload);
  visual.skip(24);
  track.width = visual.u16();
  track.height = visual.u16();
  if (!visual.ok() || entry.payload.size() < 78) return;
  if (auto config = IsoBox::child(entry.payload.subspan(78), "av1C")) {
    track.configuration.assign(config->payload.begin(), config->payload.end());
  }
}

std::vector<std::uint32_t> sampleSizes(Bytes stsz) {
  std::uint8_t version = 0;
  ByteReader reader = fullBox(stsz, version);
  const std::uint32_t constant = reader.u32();
  const std::uint64_t count = reader.u32();
  if (!reader.ok() || count > kMaxSamples) return {};
  if (constant != 0) return std::vector<std::uint32_t>(count, constant);
  if (count * 4 > reader.remaining()) return {};
  std::vector<std::uint32_t> sizes(count);
  for (auto& size : sizes) size = reader.u32();
  return sizes;
}

std::vector<std::uint64_t> chunkOffsets(Bytes stbl) {
  const auto stco = IsoBox::child(stbl, "stco");
  const auto co64 = stco ? std::nullopt : IsoBox::child(stbl, "co64");
  if (!stco && !co64) return {};
  const std::size_t width = stco ? 4 : 8;
  std::uint8_t version = 0;
  ByteReader reader = fullBox(stco ? stco->payload : co64->payload, version);
  const std::uint64_t count = reader.u32();
  if (!reader.ok() || count * width > reader.remaining()) return {};
  std::vector<std::uint64_t> offsets(count);
  for (auto& offset : offsets) offset = stco ? reader.u32() : reader.u64();
  return offsets;
}

// Places each sample in the file from the sample-to-chunk runs; false when
// the tables disagree or a sample lies outside the file.
bool placeSamples(Bytes stsc, const std::vector<std::uint64_t>& chunks, std::vector<Mp4Sample>& samples,
                  std::uint64_t fileSize) {
  std::uint8_t version = 0;
  ByteReader reader = fullBox(stsc, version);
  const std::uint64_t runs = reader.u32();
  if (!reader.ok() || runs * 12 > reader.remaining()) return false;
  struct Run {
    std::uint64_t firstChunk, samplesPerChunk;
  };
  std::vector<Run> table(runs);
  for (auto& run : table) {
    run.firstChunk = reader.u32();
    run.samplesPerChunk = reader.u32();
    reader.skip(4);
    if (run.firstChunk == 0) return false;
  }
  std::size_t next = 0;
  for (std::size_t r = 0; r < table.size() && next < samples.size(); ++r) {
    const std::uint64_t last = r + 1 < table.size() ? table[r + 1].firstChunk - 1 : chunks.size();
    if (table[r].firstChunk > last + 1 || last > chunks.size()) return false;
    for (std::uint64_t chunk = table[r].firstChunk; chunk <= last && next < samples.size(); ++chunk) {
      std::uint64_t offset = chunks[chunk - 1];
      for (std::uint64_t i = 0; i < table[r].samplesPerChunk && next < samples.size(); ++i) {
        Mp4Sample& sample = samples[next++];
        if (offset > fileSize || sample.size > fileSize - offset) return false;
        sample.offset = offset;
        offset += sample.size;
      }
    }
  }
  return next == samples.size();
}

bool timeSamples(Bytes stts, std::optional<IsoBox> ctts, std::vector<Mp4Sample>& samples) {
  std::uint8_t version = 0;
  ByteReader reader = fullBox(stts, version);
  std::uint64_t entries = reader.u32();
  std::size_t next = 0;
  std::int64_t time = 0;
  while (entries-- > 0 && next < samples.size()) {
    const std::uint32_t count = reader.u32();
    const std::uint32_t delta = reader.u32();
    if (!reader.ok()) return false;
    for (std::uint32_t i = 0; i < count && next < samples.size(); ++i) {
      samples[next++].time = time;
      time += delta;
    }
  }
  if (next != samples.size()) return false;
  if (!ctts) return true;
  ByteReader offsets = fullBox(ctts->payload, version);
  entries = offsets.u32();
  next = 0;
  while (entries-- > 0 && next < samples.size()) {
    const std::uint32_t count = offsets.u32();
    const std::uint32_t raw = offsets.u32();
    if (!offsets.ok()) return false;
    const std::int64_t shift = version == 0 ? std::int64_t{raw} : std::int64_t{static_cast<std::int32_t>(raw)};
    for (std::uint32_t i = 0; i < count && next < samples.size(); ++i) samples[next++].time += shift;
  }
  return true;
}

std::vector<Mp4Sample> readSamples(Bytes stbl, std::uint64_t fileSize) {
  const auto stsz = IsoBox::child(stbl, "stsz");
  const auto stsc = IsoBox::child(stbl, "stsc");
  const auto stts = IsoBox::child(stbl, "stts");
  if (!stsz || !stsc || !stts) return {};
  const auto sizes = sampleSizes(stsz->payload);
  std::vector<Mp4Sample> samples(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) samples[i].size = sizes[i];
  if (!placeSamples(stsc->payload, chunkOffsets(stbl), samples, fileSize) ||
      !timeSamples(stts->payload, IsoBox::child(stbl, "ctts"), samples)) {
    return {};
  }
  return samples;
}

}  // namespace

std::vector<Mp4Track> Mp4Track::read(std::span<const std::uint8_t> moov, std::uint64_t fileSize) {
  std::vector<Mp4Track> tracks;
  for (const auto& trak : IsoBox::children(moov)) {
    if (!trak.is("trak")) continue;
    const auto mdia = path(trak.payload, {"mdia"});
    if (!mdia) continue;
    Mp4Track track;
    if (auto hdlr = IsoBox::child(*mdia, "hdlr"); hdlr && hdlr->payload.size() >= 12) {
      track.handler.assign(reinterpret_cast<const char*>(hdlr->payload.data()) + 8, 4);
    }
    if (auto mdhd = IsoBox::child(*mdia, "mdhd")) readMediaHeader(mdhd->payload, track);
    if (auto stbl = path(*mdia, {"minf", "stbl"})) {
      if (auto stsd = IsoBox::child(*stbl, "stsd")) readSampleDescription(stsd->payload, track);
      track.samples = readSamples(*stbl, fileSize);
    }
    tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace tovix::player
