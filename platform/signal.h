#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tovix::platform {

// A subscription to a Signal. disconnect() is idempotent and safe after the
// signal is gone. Copies refer to the same subscription.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect)
      : disconnect_(std::make_shared<std::function<void()>>(std::move(disconnect))) {}
  void disconnect() {
    if (disconnect_ && *disconnect_) std::exchange(*disconnect_, nullptr)();
  }
  bool connected() const { return disconnect_ && *disconnect_; }

 private:
  std::shared_ptr<std::function<void()>> disconnect_;
};

// Disconnects when destroyed.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : connection_(std::move(connection)) {}
  ScopedConnection(ScopedConnection&&) = default;
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.disconnect();
      connection_ = std::move(other.connection_);
      other.connection_ = Connection();
    }
    return *this;
  }
  ~ScopedConnection() { connection_.disconnect(); }
  void disconnect() { connection_.disconnect(); }

 private:
  Connection connection_;
};

// Calls its slots in the order they connected. Confined to one thread. A slot
// may connect or disconnect slots while the signal emits: a slot added during
// emit() is first called by the next emit(), a slot removed is not called again.
template <class... Args>
class Signal {
 public:
  Signal() : slots_(std::make_shared<Slots>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Connection connect(std::function<void(Args...)> slot) {
    const auto id = slots_->nextId++;
    slots_->entries.push_back(Entry{id, std::make_shared<std::function<void(Args...)>>(std::move(slot))});
    std::weak_ptr<Slots> weak = slots_;
    return Connection([weak, id] {
      if (auto slots = weak.lock()) slots->remove(id);
    });
  }

  void emit(const Args&... args) const {
    auto snapshot = slots_->entries;
    for (auto& entry : snapshot) {
      // Skips slots disconnected by an earlier slot of this emission.
      if (*entry.slot && slots_->contains(entry.id)) (*entry.slot)(args...);
    }
  }

  std::size_t slotCount() const { return slots_->entries.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<std::function<void(Args...)>> slot;
  };
  struct Slots {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    void remove(std::uint64_t id) {
      std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    }
    bool contains(std::uint64_t id) const {
      for (const auto& entry : entries)
        if (entry.id == id) return true;
      return false;
    }
  };
  std::shared_ptr<Slots> slots_;
};

// A value that signals its changes; setting an equal value does not signal.
template <class T>
class Observable {
 public:
  explicit Observable(T initial = T()) : value_(std::move(initial)) {}

  const T& get() const { return value_; }
  void set(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    changed_.emit(value_);
  }
  Connection observe(std::function<void(const T&)> onChange) { return changed_.connect(std::move(onChange)); }

 private:
  T value_;
  Signal<T> changed_;
};

}  // namespace tovix::platform
