#include "layering/layering_breaks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace tovix::layering {
namespace {

using ::testing::UnorderedElementsAre;

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string lines(const std::vector<std::string>& breaks) {
  std::string text;
  for (const auto& line : breaks) text += "\n  " + line;
  return text;
}

TEST(LayeringBreaksTest, ReportsEveryKindOfBreak) {
  const auto order = LayerOrder::parse(
      "platform\n"
      "engine only:\n"
      "ui view-kit\n"
      "server headless\n"
      "dashboard\n");
  const auto graph = LibraryGraph::parse(
      "tovix_platform platform\n"
      "tovix_engine engine\n"
      "tovix_ui ui tovix_platform\n"
      "tovix_server server tovix_dashboard\n"
      "tovix_dashboard dashboard tovix_ui tovix_server\n"
      "tovix_extra extra tovix_platform\n");
  const std::map<std::string, std::vector<SourceFile>> folders{
      {"engine",
       {{"engine/clip.cpp", "#include \"engine/clip.h\"\n#include <vector>\n  #  include \"platform/log.h\"\n"}}},
      {"server",
       {{"server/port.h", "#pragma once\n#include \"platform/log.h\"\n#include \"dashboard/constants.h\"\n"}}},
      {"dashboard", {{"dashboard/page.cpp", "#include \"server/port.h\"\n#include \"scratch/notes.h\"\n"}}},
  };
  const FolderReader read = [&folders](const std::string& folder) {
    const auto found = folders.find(folder);
    return found == folders.end() ? std::vector<SourceFile>{} : found->second;
  };

  EXPECT_THAT(
      layeringBreaks(order, graph, read),
      UnorderedElementsAre(
          "tovix_extra: its folder extra has no place in layers.txt",
          "tovix_server in the headless folder server reaches a view kit: tovix_server -> tovix_dashboard -> tovix_ui",
          "the libraries link in a cycle: tovix_server -> tovix_dashboard -> tovix_server",
          "engine/clip.cpp:3 includes \"platform/log.h\": engine may not include platform, as it includes only "
          "what layers.txt names",
          "server/port.h:3 includes \"dashboard/constants.h\": server may not include dashboard, which layers.txt "
          "lists after it",
          "dashboard/page.cpp:2 includes \"scratch/notes.h\", whose folder has no place in layers.txt"));
}

// The build's own libraries and sources against layering/layers.txt.
TEST(LayeringBreaksTest, TheTreeKeepsItsLayers) {
  const auto order = LayerOrder::parse(fileText(TOVIX_SOURCE_DIR "/layering/layers.txt"));
  const auto graph = LibraryGraph::parse(fileText(TOVIX_LIBRARY_GRAPH));
  ASSERT_NE(graph.find("tovix_server"), nullptr) << "the build wrote no library graph to " TOVIX_LIBRARY_GRAPH;
  const auto breaks = layeringBreaks(order, graph, folderReaderUnder(TOVIX_SOURCE_DIR));
  EXPECT_TRUE(breaks.empty()) << lines(breaks);
}

}  // namespace
}  // namespace tovix::layering
