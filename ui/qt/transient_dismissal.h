#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "platform/pointer_intent_source.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

class QWidget;

namespace tovix::ui {

// Hides a shown window as a menu closes: on a press of any pointer button
// outside it, in other applications' windows too (as `presses` hears them),
// on Escape, and when another window takes the keyboard from it. Unlike a
// popup it holds neither the pointer nor the keyboard, so the press that
// hides the window still reaches the window under the pointer and the
// desktop is never left waiting on it. Presses and keyboard losses where
// `spared` holds leave the window alone, such as those on the control that
// opens and closes it. Main thread only; `window` outlives it.
class TransientDismissal : public QObject {
 public:
  // Takes a point in Qt's global coordinates.
  using Spared = std::function<bool(QPoint)>;

  TransientDismissal(QWidget& window, platform::PointerIntentSource* presses, Spared spared);
  ~TransientDismissal() override;
  TransientDismissal(const TransientDismissal&) = delete;
  TransientDismissal& operator=(const TransientDismissal&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dismissUnlessSpared(QPoint at);

  QWidget& window_;
  Spared spared_;
  platform::ScopedConnection pressed_;
  platform::SequenceChecker sequence_{"TransientDismissal"};
};

}  // namespace tovix::ui
