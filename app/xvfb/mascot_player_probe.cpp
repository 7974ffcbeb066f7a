// Opens a green window and, above it, an overlay panel that plays a one-clip
// mascot: a generated red clip whose left half is opaque and right half
// transparent. Reports the player's events and, once the clip has played for
// a while, its position on standard output. The Xvfb test reads the screen.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <random>

#include "platform/clock.h"
#include "platform/curl_http_client.h"
#include "platform/testing/fake_sound_players.h"
#include "platform/thread_pool.h"
#include "player/download_folder.h"
#include "player/player_surroundings.h"
#include "player/testing/stacked_clip_maker.h"
#include "player/tovix_player.h"
#include "player/view/tovix_player_view.h"
#include "ui/qt/font_library.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/qt_panel_window_factory.h"
#include "ui/qt/view_renderer.h"

namespace {

using namespace tovix;

void report(const player::TovixPlayer::Event& event) {
  if (const auto* clip = std::get_if<player::TovixPlayer::ClipEvent>(&event)) {
    std::cout << "clip " << clip->clip << " " << player::TovixPlayer::name(clip->kind) << std::endl;
  } else if (const auto* error = std::get_if<player::TovixPlayer::ErrorEvent>(&event)) {
    std::cout << "error " << error->code << " " << error->detail.value_or("") << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: tovix_mascot_player_probe <work folder>" << std::endl;
    return 2;
  }
  const std::filesystem::path work = argv[1];
  const auto clip = player::testing::makeStackedClip(
      work, {.width = 200, .pictureHeight = 200, .colour = "0xff0000", .framesPerSecond = 10, .frames = 30});
  if (!clip) {
    std::cout << "skipped: ffmpeg with libaom is not installed" << std::endl;
    return 77;
  }

  QApplication application(argc, argv);
  ui::QtExecutor loop;
  ui::FontLibrary fonts;
  ui::ViewRenderer renderer(fonts);
  ui::QtPanelWindowFactory panels(loop, renderer, [] { return false; });

  QWidget below;
  below.setWindowFlags(Qt::FramelessWindowHint);
  below.setAutoFillBackground(true);
  below.setPalette(QPalette(QColor(0, 255, 0)));
  below.setGeometry(0, 0, 400, 300);
  below.show();

  platform::CurlHttpClient http;
  platform::testing::FakeSoundPlayers soundPlayers;
  std::mt19937_64 random{std::random_device{}()};
  const player::PlayerSurroundings surroundings{
      .main = loop,
      .background = platform::ThreadPool::background(),
      .clock = platform::SystemClock::shared(),
      .http = http,
      .downloads = player::DownloadFolder::claim(work / "downloads"),
      .policy = {.ownFiles = clip->parent_path()},
      .soundPlayers = soundPlayers,
      .makeAudio = player::SilentSlotAudio::factory(),
      .random = [&random] { return random(); },
  };
  const auto mascot =
      player::TovixPlayer::createClipPlayer(*clip, true, player::standardPlayerParts(surroundings), loop);
  mascot->onEvent = report;

  // Frames are in screen points, y up from the bottom of the 400 × 300 screen:
  // the panel spans 100..300 × 50..250 on the X screen.
  const auto panel = panels.makePanel({100, 50, 200, 200});
  const auto view = player::TovixPlayerView::create(mascot, true);
  panel->setContent([view] { return view->body(); });
  const platform::ScopedConnection redraw = view->needsDisplay().connect([&panel] { panel->setNeedsRender(); });
  view->viewWillMoveToWindow();
  panel->orderFront();
  view->viewDidMoveToWindow(player::TovixPlayerView::Window{1});

  QTimer later;
  later.setSingleShot(true);
  QObject::connect(&later, &QTimer::timeout, [&] {
    const auto position = mascot->position();
    std::cout << "position " << position.clip.value_or("none") << " " << position.time << std::endl;
  });
  later.start(1500);

  const int status = application.exec();
  mascot->destroy();
  platform::ThreadPool::background().waitUntilIdle();
  return status;
}
