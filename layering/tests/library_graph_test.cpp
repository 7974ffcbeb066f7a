#include "layering/library_graph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tovix::layering {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const auto isUi = [](const Library& library) { return library.folder == "ui"; };

TEST(LibraryGraphTest, FindsTheShortestChainOfLinksToALibrary) {
  const auto graph = LibraryGraph::parse(
      "tovix_server server tovix_agents tovix_constants\n"
      "tovix_agents agents tovix_platform\n"
      "tovix_constants dashboard/constants tovix_kit\n"
      "tovix_kit dashboard/kit tovix_widgets tovix_ui\n"
      "tovix_widgets dashboard/widgets tovix_ui\n"
      "tovix_ui ui tovix_platform\n"
      "tovix_platform platform\n");
  EXPECT_THAT(graph.chainTo("tovix_server", isUi),
              ElementsAre("tovix_server", "tovix_constants", "tovix_kit", "tovix_ui"));
  EXPECT_THAT(graph.chainTo("tovix_agents", isUi), IsEmpty());
  EXPECT_THAT(graph.chainTo("tovix_ui", isUi), IsEmpty());
}

TEST(LibraryGraphTest, NamesEachCycleOfLinks) {
  const auto graph = LibraryGraph::parse(
      "tovix_a a tovix_b\n"
      "tovix_b b tovix_c Threads\n"
      "tovix_c c tovix_a\n"
      "tovix_d d tovix_d\n"
      "tovix_e e tovix_a\n");
  EXPECT_THAT(graph.cycles(), ElementsAre(ElementsAre("tovix_a", "tovix_b", "tovix_c", "tovix_a"),
                                          ElementsAre("tovix_d", "tovix_d")));
}

TEST(LibraryGraphTest, ADiamondIsNoCycle) {
  const auto graph = LibraryGraph::parse(
      "tovix_top top tovix_left tovix_right\n"
      "tovix_left left tovix_base\n"
      "tovix_right right tovix_base\n"
      "tovix_base base\n");
  EXPECT_THAT(graph.cycles(), IsEmpty());
}

}  // namespace
}  // namespace tovix::layering
