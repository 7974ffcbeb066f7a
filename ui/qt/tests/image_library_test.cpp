#include "ui/qt/image_library.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_renderer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

TEST(UiQtImageLibrary, DrawsShippedPicturesFittedToTheirFrames) {
  testing::offscreenApplication();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path root = folder.path().toStdString();
  std::filesystem::create_directories(root / "Images");
  QImage wide(8, 4, QImage::Format_ARGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(QString::fromStdString((root / "Images" / "wide.png").string()), "PNG"));
  std::ofstream(root / "outside.png") << "";

  const ImageLibrary images(root / "Images" / "..");
  EXPECT_NE(images.find("Images/wide.png"), nullptr);
  for (const char* name : {"Images/missing.png", "../outside.png", "Images/../../outside.png", "/etc/hostname",
                           "https://example.com/a.png", ""}) {
    EXPECT_EQ(images.find(name), nullptr) << name;
  }

  FontLibrary fonts;
  const ViewRenderer renderer(fonts, images);
  const QImage drawn = renderer.image(Image("Images/wide.png").frame(FixedFrame{.width = 40, .height = 40}), {40, 40});
  EXPECT_EQ(drawn.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(drawn.pixelColor(20, 5).alpha(), 0) << "above the fitted picture";
}

TEST(UiQtImageLibrary, ReadsVectorPictures) {
  testing::offscreenApplication();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path root = folder.path().toStdString();
  std::ofstream(root / "logo.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                   << R"(<rect width="10" height="10" fill="#0000ff"/></svg>)";
  const ImageLibrary images(root);
  ASSERT_NE(images.find("logo.svg"), nullptr);
  EXPECT_EQ(images.find("logo.svg")->pixelColor(5, 5), QColor(Qt::blue));
}

}  // namespace
}  // namespace tovix::ui
