#include "ui/qt/image_probe.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>

#include "ui/qt/testing/offscreen_application.h"

namespace tovix::ui {
namespace {

TEST(UiQtImageProbe, DecodesOnlyPicturesItCanRead) {
  testing::offscreenApplication();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path root = folder.path().toStdString();
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString((root / "logo.png").string()), "PNG"));
  std::ofstream(root / "text.png") << "not a picture";
  EXPECT_TRUE(canDecodeImage(root / "logo.png"));
  EXPECT_FALSE(canDecodeImage(root / "text.png"));
  EXPECT_FALSE(canDecodeImage(root / "missing.png"));
}

}  // namespace
}  // namespace tovix::ui
