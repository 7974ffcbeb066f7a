#pragma once

#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

#include <string>
#include <vector>

namespace tovix::platform {

// A connection to the desktop's audio server, run on a thread of its own so
// that nobody waits on the server. The connection is made from that thread;
// when it fails, or is given up, everything that waits for it stays silent.
class PulseConnection {
 public:
  // Something that wants a stream once the server is ready. Called on the
  // connection's thread with its lock held.
  class Client {
   public:
    virtual void connect(pa_context* context) = 0;

   protected:
    ~Client() = default;
  };

  // `server` empty: the desktop's default server.
  explicit PulseConnection(const std::string& server);
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  // Holds the connection's lock, which its callbacks also run under.
  class Lock {
   public:
    explicit Lock(const PulseConnection& connection);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  // With the lock held: connects `client` now when the server is ready, later
  // when it becomes ready, or never. forget() before the client goes away.
  void whenReady(Client& client);
  void forget(Client& client);
  // Stops waiting for a server that has not answered yet.
  void giveUpUnlessReady();

 private:
  static void onStart(pa_mainloop_api* api, void* self);
  static void onState(pa_context* context, void* self);
  void fail();

  std::string server_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  bool failed_ = false;
  std::vector<Client*> waiting_;
};

}  // namespace tovix::platform
