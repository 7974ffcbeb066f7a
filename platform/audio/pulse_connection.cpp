#include "platform/audio/pulse_connection.h"

#include <algorithm>

namespace tovix::platform {

PulseConnection::PulseConnection(const std::string& server) : server_(server), loop_(pa_threaded_mainloop_new()) {
  if (!loop_) {
    failed_ = true;
    return;
  }
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tovix");
  if (!context_ || pa_threaded_mainloop_start(loop_) < 0) {
    failed_ = true;
    return;
  }
  const Lock lock(*this);
  pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &PulseConnection::onStart, this);
}

PulseConnection::~PulseConnection() {
  if (!loop_) return;
  pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_threaded_mainloop_free(loop_);
}

PulseConnection::Lock::Lock(const PulseConnection& connection) : loop_(connection.loop_) {
  if (loop_) pa_threaded_mainloop_lock(loop_);
}

PulseConnection::Lock::~Lock() {
  if (loop_) pa_threaded_mainloop_unlock(loop_);
}

void PulseConnection::onStart(pa_mainloop_api*, void* self) {
  auto& connection = *static_cast<PulseConnection*>(self);
  pa_context_set_state_callback(connection.context_, &PulseConnection::onState, self);
  const char* server = connection.server_.empty() ? nullptr : connection.server_.c_str();
  if (pa_context_connect(connection.context_, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) connection.fail();
}

void PulseConnection::onState(pa_context* context, void* self) {
  auto& connection = *static_cast<PulseConnection*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
      const auto waiting = std::move(connection.waiting_);
      connection.waiting_.clear();
      for (auto* client : waiting) client->connect(context);
      break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      connection.fail();
      break;
    default:
      break;
  }
}

void PulseConnection::fail() {
  failed_ = true;
  waiting_.clear();
}

void PulseConnection::whenReady(Client& client) {
  if (failed_) return;
  if (pa_context_get_state(context_) == PA_CONTEXT_READY) {
    client.connect(context_);
  } else {
    waiting_.push_back(&client);
  }
}

void PulseConnection::forget(Client& client) { std::erase(waiting_, &client); }

void PulseConnection::giveUpUnlessReady() {
  const Lock lock(*this);
  if (failed_ || pa_context_get_state(context_) == PA_CONTEXT_READY) return;
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  fail();
}

}  // namespace tovix::platform
